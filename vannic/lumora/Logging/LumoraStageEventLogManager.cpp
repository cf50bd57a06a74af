#include "vannic/lumora/Logging/LumoraStageEventLogManager.h"

DEFINE_CLASS(LumoraStageEventLogManager)

void LumoraStageEventLogManager::logStageEventGrandPrizeView() { logStageEventLocation("grand_prize", "", "View", 0, 0); }

void LumoraStageEventLogManager::logStageEventPrizeViewDayIndex(int64_t dayIndex, int64_t challengeIndex) {
    logStageEventLocation("prize_dialog", "", "View", dayIndex, challengeIndex);
}
