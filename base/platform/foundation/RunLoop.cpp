#include "base/platform/foundation/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"

struct RunLoop::State {
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    // Shortest repeat interval; keeps a repeating timer's next grid point above "now".
    static constexpr double kMinimumInterval = 1e-4;
    // Longest single sleep; the loop simply looks again after it.
    static constexpr double kLongestWait = 3600;

    struct PendingPerform {
        uint64_t seq = 0;
        Ref<Object> target;
        std::function<void()> fn;
    };
    // Callbacks and targets leave the tables under the mutex but are destroyed after
    // it is released: their destructors may call back into the loop.
    struct Released {
        std::vector<Ref<Timer>> timers;
        std::vector<std::function<void()>> fns;
        std::vector<Ref<Object>> targets;
        std::deque<PendingPerform> performs;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<PendingPerform> performs;
    uint64_t nextPerformSeq = 1;
    std::map<std::pair<double, uint64_t>, Ref<Timer>> timers;  // by (fire date, seq)
    uint64_t nextTimerSeq = 1;
    uint64_t passes = 0;
    bool signaled = false;
    bool stopRequested = false;
    std::atomic<std::thread::id> mainThread{};
};

RunLoop::RunLoop() : state_(*new State) {}

RunLoop& RunLoop::main() {
    // Never destroyed: other threads may still hand work over while the process exits.
    static RunLoop* loop = new RunLoop;
    return *loop;
}

void RunLoop::setMainThread() { main().state_.mainThread.store(std::this_thread::get_id()); }

bool RunLoop::isMainThread() { return main().state_.mainThread.load() == std::this_thread::get_id(); }

bool RunLoop::claimMainThread(const char* operation) {
    std::thread::id none;
    std::thread::id self = std::this_thread::get_id();
    if (state_.mainThread.compare_exchange_strong(none, self) || none == self) return true;
    LOG_DIAG("RunLoop: %s called off the main thread; ignored", operation);
    return false;
}

void RunLoop::perform(std::function<void()> fn) { perform(nullptr, std::move(fn), 0); }

bool RunLoop::performAndWait(std::function<void()> fn) {
    if (!fn) return false;
    if (isMainThread()) {
        fn();
        return true;
    }
    struct Waiter {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool ran = false;
    };
    // Signals when the queued block is destroyed, so a block dropped unrun cannot
    // leave this thread waiting forever.
    struct Signal {
        explicit Signal(std::shared_ptr<Waiter> w) : waiter(std::move(w)) {}
        Signal(const Signal&) = delete;
        Signal& operator=(const Signal&) = delete;
        ~Signal() {
            std::lock_guard<std::mutex> lock(waiter->mutex);
            waiter->finished = true;
            waiter->done.notify_all();
        }
        std::shared_ptr<Waiter> waiter;
    };
    auto waiter = std::make_shared<Waiter>();
    auto signal = std::make_shared<Signal>(waiter);
    perform([fn = std::move(fn), signal = std::move(signal)] {
        fn();
        signal->waiter->ran = true;
    });
    std::unique_lock<std::mutex> lock(waiter->mutex);
    waiter->done.wait(lock, [&] { return waiter->finished; });
    return waiter->ran;
}

void RunLoop::perform(Object* target, std::function<void()> fn, double delay) {
    if (!fn) {
        LOG_DIAG("RunLoop: perform without a block; ignored");
        return;
    }
    if (delay > 0) {
        addTimer(delay, 0, std::move(fn), target, true);
        return;
    }
    State::PendingPerform p{0, Ref<Object>(target), std::move(fn)};
    std::lock_guard<std::mutex> lock(state_.mutex);
    p.seq = state_.nextPerformSeq++;
    state_.performs.push_back(std::move(p));
    state_.signaled = true;
    state_.wake.notify_all();
}

void RunLoop::cancelPerforms(const Object* target) {
    if (!target) return;
    State::Released released;
    std::lock_guard<std::mutex> lock(state_.mutex);
    auto& performs = state_.performs;
    auto kept = std::stable_partition(performs.begin(), performs.end(),
                                      [&](const State::PendingPerform& p) { return p.target.get() != target; });
    std::move(kept, performs.end(), std::back_inserter(released.performs));
    performs.erase(kept, performs.end());
    for (auto it = state_.timers.begin(); it != state_.timers.end();) {
        Timer& t = *it->second;
        if (!t.isPerform_ || t.target_.get() != target) {
            ++it;
            continue;
        }
        t.valid_ = false;
        t.scheduled_ = false;
        if (t.firing_ == 0) {
            released.fns.push_back(std::move(t.fn_));
            released.targets.push_back(std::move(t.target_));
        }
        released.timers.push_back(std::move(it->second));
        it = state_.timers.erase(it);
    }
}

Ref<Timer> RunLoop::scheduleTimer(double delay, double repeatInterval, std::function<void()> fn, Object* target) {
    if (!fn) {
        LOG_DIAG("RunLoop: timer without a callback; not scheduled");
        return nullptr;
    }
    return addTimer(delay, repeatInterval, std::move(fn), target, false);
}

Ref<Timer> RunLoop::addTimer(double delay, double interval, std::function<void()> fn, Object* target, bool isPerform) {
    if (!(delay > 0)) delay = 0;  // also NaN
    interval = interval > 0 ? std::max(interval, State::kMinimumInterval) : 0;
    double fireDate = Clock::current()->now() + delay;
    std::lock_guard<std::mutex> lock(state_.mutex);
    uint64_t seq = state_.nextTimerSeq++;
    Ref<Timer> timer = Ref<Timer>::adopt(new Timer(fireDate, interval, std::move(fn), target, isPerform, seq));
    state_.timers.emplace(std::make_pair(fireDate, seq), timer);
    state_.signaled = true;
    state_.wake.notify_all();
    return timer;
}

void RunLoop::invalidate(Timer& timer) {
    State::Released released;
    std::lock_guard<std::mutex> lock(state_.mutex);
    if (!timer.valid_) return;
    timer.valid_ = false;
    if (timer.scheduled_) {
        auto it = state_.timers.find(std::make_pair(timer.fireDate_, timer.seq_));
        released.timers.push_back(std::move(it->second));
        state_.timers.erase(it);
        timer.scheduled_ = false;
    }
    if (timer.firing_ == 0) {
        released.fns.push_back(std::move(timer.fn_));
        released.targets.push_back(std::move(timer.target_));
    }
}

void Timer::invalidate() { RunLoop::main().invalidate(*this); }

bool Timer::isValid() const {
    std::lock_guard<std::mutex> lock(RunLoop::main().state_.mutex);
    return valid_;
}

double Timer::fireDate() const {
    std::lock_guard<std::mutex> lock(RunLoop::main().state_.mutex);
    return fireDate_;
}

size_t RunLoop::runOnce() {
    if (!claimMainThread("runOnce")) return 0;
    State& s = state_;
    uint64_t performLimit, timerLimit, pass;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        performLimit = s.nextPerformSeq;
        timerLimit = s.nextTimerSeq;
        pass = ++s.passes;
    }
    size_t ran = 0;
    for (;;) {
        State::PendingPerform p;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.performs.empty() || s.performs.front().seq >= performLimit) break;
            p = std::move(s.performs.front());
            s.performs.pop_front();
        }
        p.fn();
        ++ran;
    }

    const double now = Clock::current()->now();
    for (;;) {
        Ref<Timer> timer;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            for (auto it = s.timers.begin(); it != s.timers.end() && it->first.first <= now; ++it) {
                Timer& t = *it->second;
                if (t.seq_ >= timerLimit || t.lastPass_ == pass) continue;  // new in this pass, or already fired
                timer = std::move(it->second);
                s.timers.erase(it);
                t.lastPass_ = pass;
                ++t.firing_;
                if (t.interval_ > 0) {
                    // Next point of the original grid after now: missed points are skipped.
                    t.tick_ = std::max(t.tick_ + 1, std::floor((now - t.start_) / t.interval_) + 1);
                    while (t.start_ + t.tick_ * t.interval_ <= now) ++t.tick_;
                    t.fireDate_ = t.start_ + t.tick_ * t.interval_;
                    s.timers.emplace(std::make_pair(t.fireDate_, t.seq_), timer);
                } else {
                    t.scheduled_ = false;
                }
                break;
            }
        }
        if (!timer) break;
        timer->fn_();
        ++ran;
        State::Released released;
        std::lock_guard<std::mutex> lock(s.mutex);
        --timer->firing_;
        if (timer->interval_ == 0) timer->valid_ = false;
        if (!timer->valid_ && timer->firing_ == 0) {
            released.fns.push_back(std::move(timer->fn_));
            released.targets.push_back(std::move(timer->target_));
        }
    }
    return ran;
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    return run(condition, Clock::monotonicNow() + timeoutSeconds, State::kForever);
}

bool RunLoop::runUntilDate(double clientTime) { return run(nullptr, State::kForever, clientTime); }

bool RunLoop::run(const std::function<bool()>& condition, double realDeadline, double untilDate) {
    if (!claimMainThread("run")) return false;
    State& s = state_;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.signaled = false;
        }
        size_t ran = runOnce();
        Ref<Clock> clock = Clock::current();
        if (condition ? condition() : clock->now() >= untilDate) return true;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.stopRequested) {
                s.stopRequested = false;
                return false;
            }
        }
        // Checked before going round again: a loop that always has work still ends in time.
        double realLeft = realDeadline - Clock::monotonicNow();
        if (realLeft <= 0) return false;
        // Game time moves only once the pass left nothing to do at this time.
        auto* game = dynamic_cast<GameClock*>(clock.get());
        if (ran > 0 && !game) continue;

        std::unique_lock<std::mutex> lock(s.mutex);
        if (s.signaled || s.stopRequested) continue;
        double now = clock->now();
        double nextTimer = s.timers.empty() ? State::kForever : s.timers.begin()->first.first;
        if (nextTimer <= now) continue;
        double target = std::min(nextTimer, untilDate);
        if (!clock->isRealTime()) {
            // Held while awaited work is outstanding: its end wakes the wait below.
            if (game && ClockHold::outstanding() == 0) {
                lock.unlock();
                game->set(std::min(target, now + GameClock::kStep));
                continue;
            }
            auto* manual = game ? nullptr : dynamic_cast<ManualClock*>(clock.get());
            if (manual && untilDate < State::kForever) {
                lock.unlock();
                manual->set(std::max(target, now));
                continue;
            }
            target = State::kForever;  // only someone moving the clock can make a timer due
        }
        double wait = std::min({target - now, realLeft, State::kLongestWait});
        s.wake.wait_for(lock, std::chrono::duration<double>(wait), [&] { return s.signaled || s.stopRequested; });
    }
}

void RunLoop::stop() {
    std::lock_guard<std::mutex> lock(state_.mutex);
    state_.stopRequested = true;
    state_.wake.notify_all();
}

void RunLoop::wakeUp() {
    std::lock_guard<std::mutex> lock(state_.mutex);
    state_.signaled = true;
    state_.wake.notify_all();
}

void RunLoop::cancelAll() {
    State::Released released;
    std::lock_guard<std::mutex> lock(state_.mutex);
    released.performs.swap(state_.performs);
    for (auto& [key, timer] : state_.timers) {
        timer->valid_ = false;
        timer->scheduled_ = false;
        if (timer->firing_ == 0) {
            released.fns.push_back(std::move(timer->fn_));
            released.targets.push_back(std::move(timer->target_));
        }
        released.timers.push_back(std::move(timer));
    }
    state_.timers.clear();
    state_.stopRequested = false;
}
