#pragma once
// The game's own stage-event records: the grand prize and the daily prize dialogs.

#include <cstdint>

#include "vannic/framework/Logging/StageEventLogManager.h"

class LumoraStageEventLogManager : public StageEventLogManager {
    DECLARE_CLASS(LumoraStageEventLogManager, StageEventLogManager)
public:
    LumoraStageEventLogManager() = delete;

    static void logStageEventGrandPrizeView();
    static void logStageEventPrizeViewDayIndex(int64_t dayIndex, int64_t challengeIndex);
};
