#include <gtest/gtest.h>

#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

namespace {

// A target that records each call it gets by selector text.
class Ticker : public Object {
    DECLARE_CLASS(Ticker, Object)
public:
    std::vector<std::string> calls;
    Ref<GameLoopTimerSelector> cancelOnFire;

    void tick() {
        calls.push_back("tick");
        if (cancelOnFire) cancelOnFire->setIsValid(false);
    }
    void take(const String& a, int32_t b) { calls.push_back(a.str() + ":" + std::to_string(b)); }
    void first() { calls.push_back("first"); }
    void second() { calls.push_back("second"); }
    void third() { calls.push_back("third"); }
};
}  // namespace

BEGIN_METHODS(Ticker)
METHOD("tick", &Ticker::tick)
METHOD("take:and:", &Ticker::take)
METHOD("first", &Ticker::first)
METHOD("second", &Ticker::second)
METHOD("third", &Ticker::third)
END_METHODS

namespace {

class GameLoopTimerTest : public ShellTest {
protected:
    // One frame of the game loop at the time: the timer is offered it while valid.
    void frame(GameLoopTimerSelector& timer, double time) {
        clock_->set(time);
        if (timer.isValid()) timer.fireIfReadyAtTime(time);
    }
    size_t ticks() const { return ticker_->calls.size(); }
    Ref<Ticker> ticker_ = make<Ticker>();
};

TEST_F(GameLoopTimerTest, AOneShotTimerFiresOnceAtTheFirstDueFrame) {
    clock_->set(0);
    Ref<GameLoopTimerSelector> timer = GameLoopTimerSelector::timerSelectorWithTarget(ticker_.get(), "tick", 0);
    EXPECT_FALSE(timer->isRepeating());
    frame(*timer, 0);
    EXPECT_EQ(ticks(), 1u);
    EXPECT_FALSE(timer->isValid());
    frame(*timer, 5);
    EXPECT_EQ(ticks(), 1u);
}

TEST_F(GameLoopTimerTest, ALateRepeatingTimerCatchesUpOneFiringPerFrame) {
    clock_->set(0);
    Ref<GameLoopTimerSelector> timer =
        GameLoopTimerSelector::timerSelectorWithTarget(ticker_.get(), "tick", 1, Array::array(), 1);
    frame(*timer, 0.5);
    EXPECT_EQ(ticks(), 0u);
    frame(*timer, 1.0);
    EXPECT_EQ(ticks(), 1u);
    EXPECT_DOUBLE_EQ(timer->fireTime(), 2.0);
    frame(*timer, 1.2);
    EXPECT_EQ(ticks(), 1u);

    // 3.5 s behind: within four intervals, so the schedule is kept.
    frame(*timer, 5.5);
    EXPECT_DOUBLE_EQ(timer->fireTime(), 3.0);
    frame(*timer, 5.52);
    EXPECT_DOUBLE_EQ(timer->fireTime(), 4.0);
    frame(*timer, 5.54);
    EXPECT_DOUBLE_EQ(timer->fireTime(), 5.0);
    frame(*timer, 5.56);
    EXPECT_DOUBLE_EQ(timer->fireTime(), 6.0);
    EXPECT_EQ(ticks(), 5u);
    frame(*timer, 5.58);  // caught up
    EXPECT_EQ(ticks(), 5u);
}

TEST_F(GameLoopTimerTest, TwoSecondsLateFiresInThreeConsecutiveFrames) {
    clock_->set(0);
    Ref<GameLoopTimerSelector> timer =
        GameLoopTimerSelector::timerSelectorWithTarget(ticker_.get(), "tick", 1, Array::array(), 1);
    frame(*timer, 3.0);  // due at 1.0
    frame(*timer, 3.016);
    frame(*timer, 3.033);
    EXPECT_EQ(ticks(), 3u);
    frame(*timer, 3.05);
    EXPECT_EQ(ticks(), 3u);
    EXPECT_DOUBLE_EQ(timer->fireTime(), 4.0);
}

TEST_F(GameLoopTimerTest, MoreThanFourIntervalsLateFiresOnceAndSkipsAhead) {
    clock_->set(0);
    Ref<GameLoopTimerSelector> timer =
        GameLoopTimerSelector::timerSelectorWithTarget(ticker_.get(), "tick", 3, Array::array(), 1);
    frame(*timer, 10.0);  // due at 3.0: seven intervals behind
    EXPECT_EQ(ticks(), 1u);
    EXPECT_DOUBLE_EQ(timer->fireTime(), 12.0);
    frame(*timer, 10.02);
    frame(*timer, 11.99);
    EXPECT_EQ(ticks(), 1u);
    frame(*timer, 12.0);
    EXPECT_EQ(ticks(), 2u);
}

TEST_F(GameLoopTimerTest, ATimerCancelledByItsOwnOperationIsNotRearmed) {
    clock_->set(0);
    Ref<GameLoopTimerSelector> timer =
        GameLoopTimerSelector::timerSelectorWithTarget(ticker_.get(), "tick", 0, Array::array(), 1);
    ticker_->cancelOnFire = timer;
    frame(*timer, 0);
    EXPECT_FALSE(timer->isValid());
    frame(*timer, 1);
    EXPECT_EQ(ticks(), 1u);
    ticker_->cancelOnFire = nullptr;
}

TEST_F(GameLoopTimerTest, ArgumentObjectsReachTheOperationAndCanBeReplaced) {
    clock_->set(0);
    Ref<GameLoopTimerSelector> timer =
        GameLoopTimerSelector::timerSelectorWithTarget(ticker_.get(), "take:and:", 0, Array::with({"a", 1}), 1);
    frame(*timer, 0);
    timer->updateWithObjects(Array::with({"b"}));  // the second argument keeps its value
    frame(*timer, 1);
    EXPECT_EQ(ticker_->calls, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_EQ(timer->withObjects()->count(), 1u);
}

TEST_F(GameLoopTimerTest, RepeatingFromNowRearmsFromTheTime) {
    clock_->set(0);
    Ref<GameLoopTimerSelector> timer =
        GameLoopTimerSelector::timerSelectorWithTarget(ticker_.get(), "tick", 1, Array::array(), 2);
    timer->setIsValid(false);
    timer->repeatSelectorAtTime(0.5);
    EXPECT_TRUE(timer->isValid());
    EXPECT_DOUBLE_EQ(timer->fireTime(), 3.0);
}

TEST_F(GameLoopTimerTest, RenderCallbacksFireByPriorityAndChangesWaitForTheNextFrame) {
    RenderLoopSelectorManager manager;
    Ref<RenderLoopSelector> third = RenderLoopSelector::renderLoopSelectorWithTarget(ticker_.get(), "third", 5);
    manager.addRenderLoopSelector(third);
    manager.addRenderLoopSelector(RenderLoopSelector::renderLoopSelectorWithTarget(ticker_.get(), "first", -1));
    manager.addRenderLoopSelector(RenderLoopSelector::renderLoopSelectorWithTarget(ticker_.get(), "second"));
    manager.addRenderLoopSelector(nullptr);
    manager.fireSelectors();
    EXPECT_EQ(ticker_->calls, (std::vector<std::string>{"first", "second", "third"}));

    ticker_->calls.clear();
    manager.removeRenderLoopSelector(third);
    Ref<RenderLoopSelector> brief = RenderLoopSelector::renderLoopSelectorWithTarget(ticker_.get(), "tick", 0);
    manager.addRenderLoopSelector(brief);
    manager.removeRenderLoopSelector(brief);  // added and removed before a frame: never fires
    manager.fireSelectors();
    EXPECT_EQ(ticker_->calls, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
