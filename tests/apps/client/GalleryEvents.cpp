#include "tests/apps/client/Gallery.h"

namespace journeys {

// Events, promotions, quests' alerts, mastery, daily prizes and messages.
GalleryPart eventsGallery() {
    GalleryPart part;
    part.name = "events";
    // clang-format off
    part.stops = {
        // The festival started from its stage: the book, once its chapter's banner has played;
        // an act skipped for its gems, its prize, and the book on the next act.
        {{"cell Festival Stage", "Start now"}, "dialog: StageEventProgressDialogView shown", "", ""},
        {{"\"2\""}, "dialog: StageEventCompleteDialogView shown", "", ""},
        {{"Collect"}, "dialog: StageEventProgressDialogView shown", "X", "dialog: StageEventProgressDialogView closed"},
        // A kind the album sells that storage cannot keep: the player is told why nothing was bought.
        {{"Menu", "Catalogue", "itemButton#3", "Buy (coins)"}, "dialog: MessageFailureDialogView shown", "OK", "dialog: MessageFailureDialogView closed"},
        // The world event's notice: its menu, its rules, a personal prize bought with gems and
        // looked at in storage, then the second, which passes the valley's entry count.
        {{"actionButton#3 in ActiveNoticeItemView"}, "dialog: WorldEventMenuDialogView shown", "", ""},
        {{"Info"}, "dialog: WorldEventInfoDialogView shown", "OK", "dialog: WorldEventInfoDialogView closed"},
        {{"\"12\""}, "dialog: WorldEventPrizeUnlockedDialogView shown", "\"View in storage\"", "page: StashViewController"},
        {{"X in StashViewController", "actionButton#3 in ActiveNoticeItemView"}, "dialog: WorldEventMenuDialogView shown", "", ""},
        {{"\"6\""}, "dialog: WorldEventPrizeUnlockedDialogView shown", "\"View in storage\"", "page: StashViewController"},
        {{}, "dialog: WorldEventPrizeUnlockedDialogView shown", "\"View in storage\"", ""},
        {{}, "dialog: WorldEventPrizeEligibilityNoticeDialogView shown", "View progress", "dialog: WorldEventMenuDialogView shown"},
        {{"Close"}, "dialog: WorldEventMenuDialogView closed", "X in StashViewController", kBoard},
    };
    part.unreached = {
        {"AchievementUnlockedDialogView", "the base world's game data define no ranked achievements (\"achievements\"), so no rank is ever raised"},
        {"SurveyDialogView", "the base world's game data list no survey (\"surveyIds\")"},
        {"WheelOfFortuneDialogView", "no part of the game opens it: only a --debug client's dialog page does"},
    };
    part.notYet = {
        "MessageSuccessDialogView",
        "MasterySetViewController",
        "MasterySetCompleteDialogView",
        "MasterySetPartialDialogView",
        "MandatoryDialogView",
        "AnnouncementDialogView",
        "DailyBonusView",
        "DynamicDialogViewBase",
        "DynamicItemDialogViewBase",
        "CreatureDynamicItemDialogView",
        "DynamicItemDialogView",
        "CongratsDialogView",
        "NewPromoDialogView",
        "CreatureDynamicDialogView",
        "DynamicDialogView",
        "ContestDialogView",
        "PromotionAdDialogView",
        "OfferViewController",
        "QuestAlertDialogView",
        "QuestIllustrationDialogView",
    };
    // clang-format on
    return part;
}

}  // namespace journeys
