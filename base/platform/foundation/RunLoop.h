#pragma once
// The main run loop. All game logic runs on one thread, the main thread: other threads
// hand work to it with perform(). Timers and delayed performs run on client time from
// Clock::current(); with a ManualClock nothing waits in real time for them, so tests
// drive them by moving the clock and calling runOnce(). A GameClock the loop moves itself:
// once a pass leaves nothing to run at the current time and no awaited work (ClockHold) is
// outstanding, to the next timer or one frame's step on, whichever is sooner.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "base/platform/foundation/Object.h"

// A callback that fires on the main loop once, or repeatedly on a fixed grid. The loop
// keeps a scheduled timer (and its target) alive until it is invalidated; a one-shot
// timer invalidates itself after firing.
class Timer : public Object {
public:
    void invalidate();
    bool isValid() const;
    // The next time it fires, in client time (the last one once invalidated).
    double fireDate() const;
    double timeInterval() const { return interval_; }  // 0 for a one-shot timer

private:
    friend class RunLoop;
    Timer(double fireDate, double interval, std::function<void()> fn, Object* target, bool isPerform, uint64_t seq)
        : start_(fireDate), fireDate_(fireDate), interval_(interval), fn_(std::move(fn)), target_(target), isPerform_(isPerform),
          seq_(seq) {}

    // Mutable fields are guarded by the loop's mutex. Fire dates are start_ + tick_ *
    // interval_, computed afresh each time so the grid never drifts.
    const double start_;
    double tick_ = 0;
    double fireDate_;
    const double interval_;
    std::function<void()> fn_;
    Ref<Object> target_;
    const bool isPerform_;  // made by perform(target, fn, delay): cancelPerforms reaches it
    const uint64_t seq_;    // scheduling order; breaks ties between equal fire dates
    uint64_t lastPass_ = 0;
    int firing_ = 0;        // fn_ must outlive a call in progress
    bool valid_ = true;
    bool scheduled_ = true;  // present in the loop's timer table
};

class RunLoop {
public:
    static RunLoop& main();
    // The thread that first runs the main loop is the main thread, unless one was set.
    static void setMainThread();
    static bool isMainThread();

    // Queued from any thread; runs in order on the main loop.
    void perform(std::function<void()> fn);
    // Runs fn on the main thread and returns once it ran (at once when already there).
    // False when it was dropped without running (cancelAll).
    bool performAndWait(std::function<void()> fn);
    // A perform tied to a target, which is kept alive until it runs; cancelPerforms(target)
    // withdraws it. A target may be nullptr; a positive delay is in client seconds.
    void perform(Object* target, std::function<void()> fn, double delay = 0);
    void cancelPerforms(const Object* target);

    // repeatInterval 0 makes a one-shot timer. A repeating timer fires on the grid
    // start + i * interval; after a stall it fires once and skips the missed points.
    Ref<Timer> scheduleTimer(double delay, double repeatInterval, std::function<void()> fn, Object* target = nullptr);

    // Main thread only. Runs what is queued now and every timer due now, once each;
    // work they add waits for the next pass. Returns how many callbacks ran.
    size_t runOnce();
    // Runs passes until condition() holds after one (true), or stop() or the timeout in
    // real seconds ends the wait (false). Sleeps until a perform, a timer or wakeUp().
    bool runUntil(const std::function<bool()>& condition, double timeoutSeconds);
    // Runs until the clock reaches clientTime (true) or stop() (false). A clock that is not
    // real time is moved forward from timer to timer instead: no real time passes.
    bool runUntilDate(double clientTime);
    // Ends the innermost runUntil/runUntilDate, or the next one when none is running.
    void stop();
    // Makes a waiting loop look again at its condition and its timers.
    void wakeUp();
    // Drops every queued perform and invalidates every timer; for tests.
    void cancelAll();

private:
    friend class Timer;
    struct State;
    RunLoop();
    bool claimMainThread(const char* operation);
    bool run(const std::function<bool()>& condition, double realDeadline, double untilDate);
    Ref<Timer> addTimer(double delay, double interval, std::function<void()> fn, Object* target, bool isPerform);
    void invalidate(Timer& timer);

    State& state_;
};
