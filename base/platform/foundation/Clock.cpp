#include "base/platform/foundation/Clock.h"

#include <mutex>
#include <time.h>

#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/RunLoop.h"

// Named, not anonymous: the library builds in unity batches.
namespace ClockInternal {
double seconds(clockid_t id) {
    timespec ts;
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct CurrentClock {
    std::mutex mutex;
    Ref<Clock> clock = make<SystemClock>();
};

std::atomic<int> heldWork{0};

CurrentClock& currentClock() {
    // Never destroyed: timers and logging may ask for the time during exit.
    static CurrentClock* current = new CurrentClock;
    return *current;
}
}  // namespace ClockInternal

double Clock::serverNow() const { return now() + kAbsoluteTimeIntervalSince1970; }

Ref<Clock> Clock::current() {
    ClockInternal::CurrentClock& c = ClockInternal::currentClock();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.clock;
}

void Clock::setCurrent(Ref<Clock> clock) {
    ClockInternal::CurrentClock& c = ClockInternal::currentClock();
    if (!clock) clock = make<SystemClock>();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        c.clock.swap(clock);
    }
    // A waiting loop computed its sleep from the old clock.
    RunLoop::main().wakeUp();
}

double Clock::monotonicNow() { return ClockInternal::seconds(CLOCK_MONOTONIC); }

double SystemClock::now() const { return ClockInternal::seconds(CLOCK_REALTIME) - kAbsoluteTimeIntervalSince1970; }

void ManualClock::set(double t) {
    t_.store(t, std::memory_order_release);
    RunLoop::main().wakeUp();
}

void ManualClock::advance(double dt) {
    t_.fetch_add(dt, std::memory_order_acq_rel);
    RunLoop::main().wakeUp();
}

void ClockHold::begin() { ClockInternal::heldWork.fetch_add(1, std::memory_order_acq_rel); }

void ClockHold::end() {
    if (ClockInternal::heldWork.fetch_sub(1, std::memory_order_acq_rel) == 1) RunLoop::main().wakeUp();
}

int ClockHold::outstanding() { return ClockInternal::heldWork.load(std::memory_order_acquire); }
