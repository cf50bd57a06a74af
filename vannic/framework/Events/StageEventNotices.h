#pragma once
// The stage event's notices: the HUD notice that leads to the event, the completion notice
// that queues the reward dialog of each finished challenge among the mandatory notices, and
// the notice the server sends when it started an event for the player by itself.

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Notices/DisplayNotice.h"

class StageEventNotice : public ActiveNotice {
    DECLARE_SHELL_MODEL(StageEventNotice, ActiveNotice, NO_NOTICE_FIELDS)
public:
    StageEventNotice() = default;
    // Hidden while no event is on offer or the run of the offered event is finished.
    bool readyToShow() override;
};

// The reward dialog's parameters ("challenge", "dayIndex", "challengeIndex", "stageEvent").
#define STAGE_EVENT_COMPLETION_NOTICE_FIELDS(F, G, S, A) F(Ref<Dictionary>, params, setParams)

class StageEventCompletionNotice : public DisplayNotice {
    DECLARE_SHELL_MODEL(StageEventCompletionNotice, DisplayNotice, STAGE_EVENT_COMPLETION_NOTICE_FIELDS)
public:
    StageEventCompletionNotice() = default;
    // The dictionary is the parameters, not notice fields.
    static Ref<StageEventCompletionNotice> initWithDictionary(const Ref<Dictionary>& params);
};

class StageEventAutoStartMandatoryNotice : public MandatoryNotice {
    DECLARE_SHELL_MODEL(StageEventAutoStartMandatoryNotice, MandatoryNotice, NO_NOTICE_FIELDS)
public:
    StageEventAutoStartMandatoryNotice() = default;
    void wasViewed() override;
};
