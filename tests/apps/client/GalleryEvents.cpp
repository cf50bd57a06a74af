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
        // looked at in storage, then the second, which passes the valley's entry count: the
        // valley's prize the player now shares follows over the storage, then the notice that
        // the player is in, which leads back to the menu, the valley's prizes open.
        {{"actionButton#3 in ActiveNoticeItemView"}, "dialog: WorldEventMenuDialogView shown", "", ""},
        {{"Info"}, "dialog: WorldEventInfoDialogView shown", "OK", "dialog: WorldEventInfoDialogView closed"},
        {{"\"12\""}, "dialog: WorldEventPrizeUnlockedDialogView shown", "\"View in storage\"", "page: StashViewController"},
        {{"X in StashViewController", "actionButton#3 in ActiveNoticeItemView"}, "dialog: WorldEventMenuDialogView shown", "", ""},
        {{"\"6\""}, "dialog: WorldEventPrizeUnlockedDialogView shown", "\"View in storage\"", "page: StashViewController"},
        {{}, "dialog: WorldEventPrizeUnlockedDialogView shown", "\"View in storage\"", ""},
        {{}, "dialog: WorldEventPrizeEligibilityNoticeDialogView shown", "", ""},
        {{"View progress"}, "dialog: WorldEventMenuDialogView shown", "Close", "dialog: WorldEventMenuDialogView closed"},
        {{"X in StashViewController"}, kBoard, "", ""},
    };
    // A notice's dialog needs the server to send that notice: the base world's log-in sends
    // no mandatory notice, and its only optional notice is the market's sale.
    const std::string noticeFromServer = "needs a notice of its kind from the server (the log-in's mandatory notices or an optional notice); the base world sends ";
    part.unreached = {
        {"AchievementUnlockedDialogView", "the base world's game data define no ranked achievements (\"achievements\"), so no rank is ever raised"},
        {"AnnouncementDialogView", noticeFromServer + "no announcement (Journey's mandatory notices show it, with additions/notices.json)"},
        {"ContestDialogView", noticeFromServer + "no contest (Hud's contest journey shows it, with additions/contest.json)"},
        {"CongratsDialogView", noticeFromServer + "no congratulation notice"},
        {"CreatureDynamicDialogView", noticeFromServer + "no dynamic announcement (Journey's gift notice journey shows it, with additions/giftNotice.json)"},
        {"CreatureDynamicItemDialogView", noticeFromServer + "no dynamic item notice"},
        {"DailyBonusView", "needs a log-in answer that pays a daily bonus (\"bonusCash\" above 0): the base world's pays none"},
        {"DynamicDialogView", noticeFromServer + "no dynamic announcement (Journey's gift notice journey shows it, with additions/giftNotice.json)"},
        {"DynamicDialogViewBase", noticeFromServer + "no dynamic announcement (Journey's gift notice journey shows it, with additions/giftNotice.json)"},
        {"DynamicItemDialogView", noticeFromServer + "no dynamic item notice (Journey's mandatory notices show it, with additions/notices.json)"},
        {"DynamicItemDialogViewBase", noticeFromServer + "no dynamic item notice (Journey's mandatory notices show it, with additions/notices.json)"},
        {"MandatoryDialogView", noticeFromServer + "no mandatory notice without a text (one with a text shows as a message)"},
        {"MasterySetCompleteDialogView", "no part of the game opens it"},
        {"MasterySetPartialDialogView", "no part of the game opens it"},
        {"MasterySetViewController", "the main menu's Collections button shows only when the game context's collection sets (\"ensembles\") are not empty, and nothing fills them; the progress dialog that also leads there is opened by nothing"},
        {"MessageSuccessDialogView", "no part of the game opens it (the success messages are plain message dialogs): only a --debug client's dialog page does"},
        {"NewPromoDialogView", noticeFromServer + "no new-item promotion"},
        {"OfferViewController", "no button opens it: only an action naming its page (\"navigateToViewController:\"), which no notice or quest of the base world carries"},
        {"PromotionAdDialogView", "the base world's promotions fall due only every 2,000,000,000 s (\"crossPromoteInterval\"), so no billboard or promoter stands, and it has no news-icon ad (CreaturePages' billboard journeys show it, with additions/billboardDue.json; Hud's news-icon journey, with additions/newsIcon.json)"},
        {"QuestAlertDialogView", "no quest of the base world has an introduction (\"introView\") and none expires before 2033 (GameRoutes' quest journeys show it, with additions/questCraft.json)"},
        {"QuestIllustrationDialogView", "no quest or tutorial of the base world has illustration pages (\"illustrationViews\")"},
        {"SurveyDialogView", "the base world's game data list no survey (\"surveyIds\")"},
        {"WheelOfFortuneDialogView", "no part of the game opens it: only a --debug client's dialog page does"},
    };
    // clang-format on
    return part;
}

}  // namespace journeys
