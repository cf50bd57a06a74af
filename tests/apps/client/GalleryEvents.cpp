#include "tests/apps/client/Gallery.h"

namespace journeys {

// Events, promotions, quests' alerts, mastery, daily prizes and messages.
GalleryPart eventsGallery() {
    GalleryPart part;
    part.name = "events";
    // clang-format off
    part.notYet = {
        "MessageAlertDialogView",
        "MessageFailureDialogView",
        "MessageSuccessDialogView",
        "AchievementUnlockedDialogView",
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
        "WorldEventMenuDialogView",
        "WorldEventInfoDialogView",
        "WorldEventPrizeUnlockedDialogView",
        "WorldEventPrizeEligibilityNoticeDialogView",
        "ContestDialogView",
        "WheelOfFortuneDialogView",
        "StageEventProgressDialogView",
        "StageEventCompleteDialogView",
        "PromotionAdDialogView",
        "SurveyDialogView",
        "OfferViewController",
        "QuestAlertDialogView",
        "QuestIllustrationDialogView",
    };
    // clang-format on
    return part;
}

}  // namespace journeys
