#pragma once
// The stage-event records: their two trackers' set-up, one general log operation that
// adds the event's id, stage, days remaining and auto-activation from the stage-event
// service ("StageEventProtocol" of the class factory), and the shortcuts the event's
// screens call.

#include <cstdint>

#include "vannic/framework/Logging/VannicLogManager.h"

class StageEventLogManager : public VannicLogManager {
    DECLARE_CLASS(StageEventLogManager, VannicLogManager)
public:
    static constexpr const char* kEventCategory = "com.tavrel.prod.stageEvent.event";
    static constexpr const char* kFunnelCategory = "com.tavrel.prod.stageEvent.funnel";
    static constexpr int32_t kSecondsPerDay = 86400;

    StageEventLogManager() = delete;

    static void setupQ7LogStageEventTrackers();
    static void logStageEventCat(const String& category, const String& feature, const String& location, const String& focus,
                                 const String& action, int64_t targetId, int64_t amount, bool isFunnelStart);

    // From the stage-event service; 0 (NO) when there is no service or no event.
    static int64_t getStageEventEventId();
    static int64_t getStageEventStageId();
    static int64_t getStageEventDaysRemaining();
    static bool getStageEventAutoActivated();

    // Shortcuts: feature "stage"; the event category unless the name says funnel.
    static void logStageEventLocation(const String& location, const String& focus, const String& action, int64_t targetId,
                                      int64_t amount);
    static void logStageEventFunnelLocation(const String& location, const String& focus, const String& action, int64_t targetId,
                                            int64_t amount, bool isFunnelStart);
    static void logStageEventPromoAction(const String& action, bool isFunnelStart);
    static void logStageEventActivationAction(const String& action, bool isFunnelStart);
    static void logStageEventAutoStartView();
    static void logStageEventMiniTutorialView();
    static void logStageEventMainMenuFocus(const String& focus, const String& action, int64_t itemId, int64_t cost);
    static void logStageEventMainMenuView();
    static void logStageEventMainMenuFocus(const String& focus, const String& action);
    static void logStageEventMainMenuFocusCost(const String& focus, int64_t cost);
    static void logStageEventMainMenuAction(const String& action, int64_t itemId);
    static void logStageEventBoostAction(const String& action);
    static void logStageEventBoostAction(const String& action, int64_t amount);
    static void logStageEventFinalOfferAction(const String& action);
    static void logStageEventFinalOfferAction(const String& action, int64_t cost);
};
