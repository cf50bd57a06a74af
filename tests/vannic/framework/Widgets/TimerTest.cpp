// Per-frame timers and method actions.

#include <functional>

#include "WidgetsFixture.h"

namespace widgets_test {
namespace {

class TimerTest : public WidgetsTest {};

// Counts its calls and runs a step the test chooses.
struct CallbackAction : Core::TimerAction {
    explicit CallbackAction(std::function<void(Core::Timer*)> body = {}) : body(std::move(body)) {}
    void invoke(Core::Timer* timer) override {
        ++calls;
        if (body) body(timer);
    }
    std::function<void(Core::Timer*)> body;
    int calls = 0;
};

Core::attrib<CallbackAction> makeCallback(std::function<void(Core::Timer*)> body = {}) {
    Core::AutoreleaseScope scope;
    return Core::attrib<CallbackAction>(Core::create<CallbackAction>(std::move(body)));
}

TEST_F(TimerTest, TimerThatStopsItselfFiresOnceAndLeavesInThatTick) {
    auto action = makeCallback([](Core::Timer* timer) { timer->setStopped(true); });
    Core::Timer* timer = Core::Timer::start(action.get());
    EXPECT_EQ(timer->time(), 0.0);
    Core::Timer::tickAll(3.5);
    EXPECT_EQ(action->calls, 1);
    EXPECT_EQ(Core::Timer::count(), 0u);
    EXPECT_EQ(action->retainCount(), 1u);
    Core::Timer::tickAll(4.0);
    EXPECT_EQ(action->calls, 1);
}

TEST_F(TimerTest, TimerStartedDuringATickFiresInIt) {
    auto late = makeCallback([](Core::Timer* timer) { timer->setStopped(true); });
    double seen = 0;
    auto first = makeCallback([&](Core::Timer* timer) {
        Core::Timer::start(late.get());
        seen = timer->time();
        timer->setStopped(true);
    });
    Core::Timer::start(first.get());
    Core::Timer::tickAll(2.0);
    EXPECT_EQ(seen, 2.0);
    EXPECT_EQ(late->calls, 1);
    EXPECT_EQ(Core::Timer::count(), 0u);
}

TEST_F(TimerTest, StopAllStopsEveryUserOfTheActionAndOnlyThem) {
    auto shared = makeCallback();
    auto other = makeCallback([](Core::Timer* timer) { timer->setStopped(true); });
    Core::Timer* a = Core::Timer::start(shared.get());
    Core::Timer* b = Core::Timer::start(shared.get());
    Core::Timer::start(other.get());
    auto unused = makeCallback();
    Core::Timer::stopAll(unused.get());
    EXPECT_FALSE(a->stopped());

    Core::Timer::stopAll(shared.get());
    EXPECT_TRUE(a->stopped() && b->stopped());
    EXPECT_EQ(a->action(), nullptr);
    EXPECT_EQ(shared->retainCount(), 1u);
    EXPECT_EQ(Core::Timer::count(), 3u);
    Core::Timer::tickAll(1.0);
    EXPECT_EQ(shared->calls, 0);
    EXPECT_EQ(other->calls, 1);
    EXPECT_EQ(Core::Timer::count(), 0u);
}

TEST_F(TimerTest, EmptyActionsCompareAsTheNoOpAction) {
    Core::Timer* timer = Core::Timer::start(nullptr);
    Core::Timer::stopAll(Core::TimerAction::defaultInstance());
    EXPECT_TRUE(timer->stopped());
    Core::Timer::tickAll(1.0);
    EXPECT_EQ(Core::Timer::count(), 0u);
}

struct Ticker : Core::Object {
    virtual void onTick(Core::Timer*) { ++baseTicks; }
    int baseTicks = 0;
};
struct FastTicker : Ticker {
    void onTick(Core::Timer* timer) override {
        ++ownTicks;
        timer->setStopped(true);
    }
    int ownTicks = 0;
};

TEST_F(TimerTest, MethodActionCallsTheTargetsOwnOverride) {
    Core::AutoreleaseScope scope;
    auto* target = Core::create<FastTicker>();
    auto* action = Core::create<Core::MethodAction<Ticker, Core::Timer*>>(target, &Ticker::onTick);
    Core::Timer::start(action);
    Core::Timer::tickAll(1.0);
    EXPECT_EQ(target->ownTicks, 1);
    EXPECT_EQ(target->baseTicks, 0);

    auto* noTarget = Core::create<Core::MethodAction<Ticker, Core::Timer*>>(nullptr, &Ticker::onTick);
    Core::Timer::start(noTarget)->setStopped(true);
    Core::Timer::tickAll(2.0);
}

}  // namespace
}  // namespace widgets_test
