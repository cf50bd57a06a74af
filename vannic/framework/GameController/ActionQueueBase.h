#pragma once
// The player's actions wait here, first in first out, for a duration that depends on the
// action, while their cell shows itself as queued; a game-loop timer checks the head every
// 0.2 s and has the selection manager perform it once its time is up. Only the first action
// starts the clock: the ones behind it are performed at later ticks as soon as the time
// since that same start reaches their own durations, one per tick.
//
// The shared queue is made as the class the game installs (useClass at start-up). It is a
// scene model, so the game screen may draw its progress. Main thread only.

#include <cstdint>
#include <deque>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/GameController/ActionWrapper.h"
#include "vannic/framework/Scene/DriveModel.h"

class ActionQueueBase : public DriveModel {
    DECLARE_CLASS(ActionQueueBase, DriveModel)
    DECLARE_SINGLETON(ActionQueueBase)
public:
    ActionQueueBase() = default;

    // Empties the queue and forgets the start.
    void reset();
    // Ignored for action 0 or when an action already waits at the point.
    void enqueueWrapper(const Ref<ActionWrapper>& action);
    // The 0.2-second tick.
    void handleFrame();
    void performCurrentWrapper();
    // Drops invalid heads, then performs everything now.
    void instantlyCompleteQueue();
    // Drops heads that are no longer valid, restarting the clock for each.
    void removeInvalidActions();
    // Drops every action with the code; the clock restarts when the head went.
    void removeActions(int32_t action);
    void removeCurrentWrapper();

    // Whether a queued action's point, snapped to the half grid, is this point.
    bool isQueued(const Vertex& point) const;
    Ref<ActionWrapper> currentWrapper() const { return queue_.empty() ? Ref<ActionWrapper>() : queue_.front(); }
    // The head's share of its wait, at most 1; -1 when there is nothing to show.
    virtual float currentProgress() const;
    // The item id a tap on an existing cell gives its action.
    int32_t queuedItemIdAtPoint(const Vertex& point) const;
    // The item an action will create on the board, or -1.
    int32_t potentialItemIdForWrapper(const ActionWrapper& action) const;
    void setQueued(bool queued, ActionWrapper& action);
    // Seconds: the record's own time when positive, else the action's default.
    double timeForWrapper(const ActionWrapper& action) const;
    virtual double timeForWrapperCore(const ActionWrapper& action) const;

    const std::deque<Ref<ActionWrapper>>& queue() const { return queue_; }
    // Application-clock seconds; 0 when nothing was started.
    double startTime() const { return startTime_; }
    void setStartTime(double time) { startTime_ = time; }

private:
    static double now();

    std::deque<Ref<ActionWrapper>> queue_;
    double startTime_ = 0;
};
