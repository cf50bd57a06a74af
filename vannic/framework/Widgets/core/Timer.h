#pragma once
// Per-frame timers: every started timer invokes its action with itself on each tick until it
// is stopped; a stopped timer leaves the list at the next tick.

#include <cstddef>

#include "vannic/framework/Widgets/core/Action.h"

namespace Core {

class Timer;
using TimerAction = Action<void, Timer*>;

// Final, so a tick calls fire directly: the list holds only timers made by start.
class Timer final {
public:
    ~Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Appends a timer to the list; it fires from the next tick on, or later in the current
    // tick when started from inside one.
    static Timer* start(TimerAction* action);
    // Stops every timer whose action is this one (an empty action counts as the no-op one);
    // they invoke nothing more.
    static void stopAll(TimerAction* action);
    // One tick with the frame time in seconds.
    static void tickAll(double time);
    // Timers in the list, stopped ones included until the tick that removes them.
    static size_t count();

    // Records the time and invokes the action; answers whether the timer is now stopped.
    bool fire(double time);

    double time() const { return time_; }
    bool stopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    TimerAction* action() const { return action_.get(); }

    explicit Timer(TimerAction* action) : action_(action) {}

private:
    double time_ = 0;
    bool stopped_ = false;
    attrib<TimerAction> action_;
};

}  // namespace Core
