#include "vannic/framework/Animation/Q7Action.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/platform/foundation/Clock.h"

namespace {

// The run loop reads the process clock; each test steps a manual one.
class Q7ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(clock_);
        Q7ActionRunLoop::mainLoop().reset();
        Q7ActionRunLoop::mainLoop().update();  // the first tick only starts the clock
    }
    void TearDown() override {
        Q7ActionRunLoop::mainLoop().reset();
        Clock::setCurrent(nullptr);
    }
    void tick(double seconds) {
        clock_->advance(seconds);
        Q7ActionRunLoop::mainLoop().update();
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
};

struct Recorder : Q7ActionDelegate {
    std::vector<Q7Action*> completed;
    void handleActionComplete(Q7Action& action) override { completed.push_back(&action); }
};

Ref<Q7ActionBlock> blockAction(double delay, double duration, std::vector<double>* progress = nullptr) {
    Ref<Q7ActionBlock> action = make<Q7ActionBlock>();
    action->setDelay(delay);
    action->setDuration(duration);
    if (progress) action->updateBlock = [progress](double p) { progress->push_back(p); };
    return action;
}

TEST(Q7ActionEasing, TypesOutsideOneToThreeAreLinear) {
    struct Case { int type; float p; float expected; } cases[] = {
        {0, 0.3f, 0.3f}, {1, 0.5f, 0.25f}, {2, 0.5f, 0.75f}, {3, 0.5f, 0.5f}, {3, 0.25f, 0.125f},
        {3, 0.75f, 0.875f}, {7, 0.4f, 0.4f}, {-1, 0.4f, 0.4f},
    };
    for (const Case& c : cases) {
        Q7Action action;
        action.setEasingType(c.type);
        EXPECT_FLOAT_EQ(action.easingFunction()(c.p), c.expected) << c.type << " at " << c.p;
    }
}

TEST_F(Q7ActionTest, ADelayHoldsProgressAtZeroAndTheCycleEndsOnTheFirstTickPastTheDuration) {
    std::vector<double> progress;
    Recorder recorder;
    Ref<Q7ActionBlock> action = blockAction(0.5, 1.0, &progress);
    action->setDelegate(&recorder);
    action->startAction();
    for (int i = 0; i < 7; ++i) tick(0.25);
    EXPECT_EQ(progress, (std::vector<double>{0, 0, 0.25, 0.5, 0.75, 1, 1}));
    EXPECT_EQ(recorder.completed, (std::vector<Q7Action*>{action.get()}));
    tick(0.25);
    EXPECT_EQ(progress.size(), 7u) << "a completed action is no longer ticked";
    EXPECT_TRUE(Q7ActionRunLoop::mainLoop().timedActions().empty());
}

TEST_F(Q7ActionTest, CyclesRestartFromTheirDelayAndEndlessOnesNeverComplete) {
    Recorder recorder;
    Ref<Q7Action> three = make<Q7Action>();
    three->setDuration(1);
    three->setCycle(3);
    three->setDelegate(&recorder);
    Ref<Q7Action> endless = make<Q7Action>();
    endless->setDuration(1);
    endless->setCycle(0);
    endless->setDelegate(&recorder);
    EXPECT_DOUBLE_EQ(endless->totalDuration(), 31536000.0);
    EXPECT_DOUBLE_EQ(three->totalDuration(), 3.0);
    three->startAction();
    endless->startAction();
    std::vector<int> cycles;
    for (int i = 0; i < 16 && recorder.completed.empty(); ++i) {
        tick(0.3);
        cycles.push_back(three->currentCycle());
    }
    EXPECT_EQ(cycles.front(), 1);
    EXPECT_EQ(cycles.back(), 3);
    EXPECT_EQ(recorder.completed, (std::vector<Q7Action*>{three.get()}));
    for (int i = 0; i < 20; ++i) tick(0.3);
    EXPECT_EQ(recorder.completed.size(), 1u);
    EXPECT_GT(endless->currentCycle(), 3);
}

TEST_F(Q7ActionTest, ADurationOfZeroCompletesOnceTimeHasPassed) {
    Recorder recorder;
    std::vector<double> progress;
    Ref<Q7ActionBlock> action = blockAction(0, 0, &progress);
    action->setDelegate(&recorder);
    action->startAction();
    tick(0.01);
    EXPECT_EQ(progress, (std::vector<double>{0}));
    EXPECT_EQ(recorder.completed.size(), 1u);
}

TEST_F(Q7ActionTest, InReverseProgressFallsFromOneAndTheDelayIsWaitedOutAfterwards) {
    Recorder recorder;
    std::vector<double> progress;
    Ref<Q7ActionBlock> action = blockAction(0.5, 1.0, &progress);
    action->setReversed(true);
    action->setDelegate(&recorder);
    action->startAction();
    for (int i = 0; i < 6; ++i) tick(0.25);
    EXPECT_EQ(progress, (std::vector<double>{0.75, 0.5, 0.25, 0, 0, 0}));
    EXPECT_EQ(recorder.completed.size(), 0u) << "elapsed -0.5 is not below -delay";
    tick(0.25);
    EXPECT_EQ(recorder.completed.size(), 1u);
}

TEST_F(Q7ActionTest, AGroupCompletesWhenEveryChildHasAndAnEndlessChildKeepsItRunning) {
    Recorder recorder;
    Ref<Q7ActionGroup> group = make<Q7ActionGroup>();
    group->addAction(blockAction(0, 0.5));
    group->addAction(blockAction(0.25, 0.5));
    group->setDelegate(&recorder);
    group->startAction();
    EXPECT_DOUBLE_EQ(group->duration(), 0.75);
    for (int i = 0; i < 12 && recorder.completed.empty(); ++i) tick(0.1);
    ASSERT_EQ(recorder.completed.size(), 1u);
    EXPECT_EQ(group->completedActions(), 2u);
    EXPECT_GT(group->totalTimeElapsed(), 0.75);

    Ref<Q7ActionGroup> forever = make<Q7ActionGroup>();
    Ref<Q7Action> endless = blockAction(0, 1);
    endless->setCycle(-1);
    forever->addAction(endless);
    forever->addAction(blockAction(0, 0.1));
    forever->setDelegate(&recorder);
    forever->startAction();
    EXPECT_DOUBLE_EQ(forever->duration(), 31536000.0);
    for (int i = 0; i < 30; ++i) tick(0.5);
    EXPECT_EQ(recorder.completed.size(), 1u);
    EXPECT_EQ(forever->completedActions(), 1u);
}

TEST_F(Q7ActionTest, ASequenceStartsTheNextChildOnTheUpdateAfterTheLastOneCompleted) {
    Recorder recorder;
    std::vector<double> a, b;
    Ref<Q7ActionSequence> sequence = make<Q7ActionSequence>();
    sequence->addAction(blockAction(0, 0.5, &a));
    sequence->addAction(blockAction(0, 0.5, &b));
    sequence->setDelegate(&recorder);
    sequence->startAction();
    EXPECT_DOUBLE_EQ(sequence->duration(), 1.0);
    tick(0.2);  // the sequence's first update starts A
    tick(0.2);  // A's first update
    EXPECT_EQ(a.size(), 1u);
    tick(0.2);
    tick(0.2);  // A passes 0.5 and completes; the sequence asks for B
    EXPECT_EQ(sequence->currentActionIndex(), 1u);
    EXPECT_TRUE(b.empty());
    tick(0.2);  // the sequence starts B
    EXPECT_TRUE(b.empty());
    tick(0.2);  // B's first update
    EXPECT_EQ(b.size(), 1u);
    for (int i = 0; i < 10 && recorder.completed.empty(); ++i) tick(0.2);
    EXPECT_EQ(recorder.completed.size(), 1u);
    EXPECT_GT(sequence->totalTimeElapsed(), 1.0);
}

TEST_F(Q7ActionTest, APingPongAppendsItsChildrenReversedInReverseOrder) {
    Ref<Q7ActionPingPong> pingPong = make<Q7ActionPingPong>();
    Ref<Q7Action> a = blockAction(0, 1);
    Ref<Q7Action> b = blockAction(0, 2);
    pingPong->addActions({a, b});
    pingPong->startAction();
    const std::vector<Ref<Q7Action>>& children = pingPong->actions();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0], a);
    EXPECT_EQ(children[1], b);
    EXPECT_DOUBLE_EQ(children[2]->duration(), 2);
    EXPECT_TRUE(children[2]->reversed());
    EXPECT_DOUBLE_EQ(children[3]->duration(), 1);
    EXPECT_TRUE(children[3]->reversed());
    EXPECT_EQ(children[3]->parent(), pingPong.get());
    EXPECT_DOUBLE_EQ(pingPong->duration(), 6);
}

TEST_F(Q7ActionTest, TheRunLoopsSpeedScaleAndPendingListsApplyFromTheNextTick) {
    std::vector<double> progress;
    Ref<Q7ActionBlock> action = blockAction(0, 10, &progress);
    Q7ActionRunLoop::mainLoop().setSpeedScale(0.5f);
    action->startAction();
    tick(1);
    EXPECT_FLOAT_EQ(progress.back(), 0.05f);
    // Stopped and started again before the next tick: adds go first, so it ends up removed.
    action->stopAction();
    action->resumeAction();
    tick(1);
    tick(1);
    EXPECT_EQ(progress.size(), 1u);
}

TEST_F(Q7ActionTest, ACopyKeepsTheClockAndTargetButNotTheKeyOrParent) {
    Ref<Q7ActionSequence> sequence = make<Q7ActionSequence>();
    Ref<Object> target = make<Object>();
    Ref<Q7Action> child = blockAction(0.5, 2);
    child->setCycle(4);
    child->setEasingType(2);
    child->setKey("fade");
    sequence->addAction(child);
    sequence->setTarget(target);
    const Ref<Q7Action> copy = child->copy();
    EXPECT_TRUE(dynamic_cast<Q7ActionBlock*>(copy.get()));
    EXPECT_DOUBLE_EQ(copy->delay(), 0.5);
    EXPECT_EQ(copy->cycle(), 4);
    EXPECT_EQ(copy->easingFunction(), actionEaseOutQuad);
    EXPECT_EQ(copy->target(), target);
    EXPECT_TRUE(copy->key().isNil());
    EXPECT_EQ(copy->parent(), nullptr);
    const Ref<Q7ActionSequence> sequenceCopy = cast<Q7ActionSequence>(sequence->copyWithZone());
    ASSERT_EQ(sequenceCopy->actions().size(), 1u);
    EXPECT_NE(sequenceCopy->actions()[0], child);
    EXPECT_EQ(sequenceCopy->actions()[0]->parent(), sequenceCopy.get());
    // The target is not kept alive by its actions.
    target = nullptr;
    EXPECT_EQ(copy->target(), nullptr);
}

}  // namespace
