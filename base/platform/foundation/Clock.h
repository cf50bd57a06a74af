#pragma once
// Client time: seconds since 2001-01-01 00:00:00 UTC, the platform's reference date
// (kAbsoluteTimeIntervalSince1970 in Date.h is the offset to 1970). One process-wide
// current clock, the system clock unless a test installs a ManualClock.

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
