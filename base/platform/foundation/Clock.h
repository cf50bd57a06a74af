#pragma once
// Client time: seconds since 2001-01-01 00:00:00 UTC, the platform's reference date
// (kAbsoluteTimeIntervalSince1970 in Date.h is the offset to 1970). One process-wide
// current clock: the system clock, unless a test installs a ManualClock or a scripted
// player plays in game time (GameClock).

#include <atomic>

#include "base/platform/foundation/Object.h"

class Clock : public Object {
public:
    virtual double now() const = 0;
    // Seconds since 1970, the form the server speaks.
    double serverNow() const;
    // False for clocks that move only when told: the run loop never waits in real time for them.
    virtual bool isRealTime() const { return true; }

    static Ref<Clock> current();
    // nullptr restores the system clock.
    static void setCurrent(Ref<Clock> clock);
    // Seconds on a monotonic clock with an arbitrary origin, for measuring elapsed real time.
    static double monotonicNow();
};

class SystemClock : public Clock {
public:
    double now() const override;
};

// Time that moves only through set() and advance(); safe to move from any thread.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 0) : t_(start) {}
    double now() const override { return t_.load(std::memory_order_acquire); }
    bool isRealTime() const override { return false; }
    void set(double t);
    void advance(double dt);

private:
    std::atomic<double> t_;
};

// Game time: the main run loop moves it itself, one frame's step a pass at most and from
// timer to timer, without sleeping; while work the game waits for is outstanding
// (ClockHold) it holds, so that work's answer arrives at the same game time however fast or
// loaded the machine is.
class GameClock : public ManualClock {
public:
    static constexpr double kStep = 1.0 / 60;
    using ManualClock::ManualClock;
};

// Work a game clock waits for: a server call, a download, an operation on a queue. Counted
// from any thread; the end wakes the main loop.
class ClockHold {
public:
    static void begin();
    static void end();
    static int outstanding();
};
