#include "vannic/framework/Widgets/core/Timer.h"

#include <memory>
#include <vector>

namespace Core {

namespace {

struct TimerList {
    std::vector<std::unique_ptr<Timer>> timers;
    bool ticking = false;
};

TimerList& timerList() {
    static TimerList list;
    return list;
}

TimerAction* orNoOp(TimerAction* action) { return action ? action : TimerAction::defaultInstance(); }

}  // namespace

Timer* Timer::start(TimerAction* action) {
    auto& timers = timerList().timers;
    timers.push_back(std::unique_ptr<Timer>(new Timer(action)));
    return timers.back().get();
}

void Timer::stopAll(TimerAction* action) {
    action = orNoOp(action);
    auto& timers = timerList().timers;
    // By index: releasing an action may start timers.
    for (size_t i = 0; i < timers.size(); ++i)
        if (Timer* timer = timers[i].get(); timer && orNoOp(timer->action_.get()) == action) {
            timer->stopped_ = true;
            timer->action_ = nullptr;
        }
}

void Timer::tickAll(double time) {
    TimerList& list = timerList();
    // A tick from inside a timer's action would walk the list being changed.
    if (list.ticking) return;
    auto& timers = list.timers;
    // Removed timers leave a hole until the end of the walk, also when an action throws.
    struct Sweep {
        TimerList& list;
        ~Sweep() {
            std::erase(list.timers, nullptr);
            list.ticking = false;
        }
    } sweep{list};
    list.ticking = true;
    // The size is read again after each fire, so timers started during the tick fire in it.
    for (size_t i = 0; i < timers.size(); ++i)
        if (timers[i]->fire(time)) {
            // Unlinked before it is destroyed: releasing its action may reach the list.
            std::unique_ptr<Timer> done = std::move(timers[i]);
        }
}

size_t Timer::count() { return timerList().timers.size(); }

bool Timer::fire(double time) {
    time_ = time;
    // The action may stop this timer, which frees the action while it runs; it touches
    // nothing of itself after the call.
    if (TimerAction* action = action_.get()) action->invoke(this);
    return stopped_;
}

}  // namespace Core
