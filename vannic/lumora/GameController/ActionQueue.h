#pragma once
// The genre's action queue: harvests and waterings wait no time, and no progress is drawn.
// ActionQueue is the game's class, made as the shared queue at start-up.

#include "vannic/framework/GameController/ActionQueueBase.h"

class CreatureActionQueue : public ActionQueueBase {
    DECLARE_CLASS(CreatureActionQueue, ActionQueueBase)
public:
    CreatureActionQueue() = default;
    float currentProgress() const override { return -1; }
    double timeForWrapperCore(const ActionWrapper& action) const override;
};

class ActionQueue : public CreatureActionQueue {
    DECLARE_CLASS(ActionQueue, CreatureActionQueue)
public:
    ActionQueue() = default;
};
