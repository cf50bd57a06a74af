#include "vannic/lumora/Logging/LumoraStageEventLogManager.h"

BEGIN_METHODS(LumoraStageEventLogManager)
CLASS_METHOD("logStageEventGrandPrizeView", &LumoraStageEventLogManager::logStageEventGrandPrizeView)
CLASS_METHOD("logStageEventPrizeViewDayIndex:challengeIndex:", &LumoraStageEventLogManager::logStageEventPrizeViewDayIndex)
END_METHODS

void LumoraStageEventLogManager::logStageEventGrandPrizeView() { logStageEventLocation("grand_prize", "", "View", 0, 0); }

void LumoraStageEventLogManager::logStageEventPrizeViewDayIndex(int64_t dayIndex, int64_t challengeIndex) {
    logStageEventLocation("prize_dialog", "", "View", dayIndex, challengeIndex);
}
