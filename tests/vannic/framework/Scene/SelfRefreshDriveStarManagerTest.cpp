// The self-refresh scheduler on a manual clock: cadence, catching up after a pause, drive
// stars that never come due, walks that change the list, and the statistics summary.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "tests/test_support/LogCapture.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"
#include "vannic/framework/Scene/SelfRefreshDriveStarManager.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

namespace {

class Counting : public SelfRefreshDriveStar {
    DECLARE_CLASS(Counting, SelfRefreshDriveStar)
public:
    void selfRefresh() override {
        times.push_back(Clock::current()->now());
        if (onRefresh) onRefresh();
    }
    std::vector<double> times;
    std::function<void()> onRefresh;
};
DEFINE_CLASS(Counting)

class SelfRefreshManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setCurrent(clock_); }
    void TearDown() override {
        for (const Ref<Counting>& s : made_) s->clear();  // their own timers hold them
        Clock::setCurrent(nullptr);
    }
    // Frequencies set without the game loop running the drive star's own timer.
    Ref<Counting> star(int32_t frequency) {
        Ref<Counting> s = make<Counting>();
        s->setRefreshFrequency(frequency);
        made_.push_back(s);
        return s;
    }
    void runUntil(double end, double step = 0.125) {
        while (clock_->now() < end - 1e-9) {
            clock_->advance(step);
            manager_.refreshAll();
        }
    }

    Ref<ManualClock> clock_ = make<ManualClock>(10.0);
    SelfRefreshDriveStarManager manager_;
    std::vector<Ref<Counting>> made_;
};

TEST_F(SelfRefreshManagerTest, KeepsItsCadence) {
    Ref<Counting> four = star(4);
    manager_.registerDriveStar(four.get());
    manager_.registerDriveStar(four.get());  // a second registration keeps one container
    EXPECT_EQ(manager_.driveStarCount(), 1u);
    runUntil(10.75);
    EXPECT_EQ(four->times, (std::vector<double>{10.25, 10.5, 10.75}));
}

TEST_F(SelfRefreshManagerTest, RestartsItsCadenceAfterFallingMoreThanFourIntervalsBehind) {
    Ref<Counting> paused = star(4);
    manager_.registerDriveStar(paused.get());  // due at 10.25
    clock_->set(12.0);
    manager_.refreshAll();
    manager_.refreshAll();  // no burst of catching up
    EXPECT_EQ(paused->times, std::vector<double>{12.0});
    EXPECT_EQ(manager_.driveStars()[0].fireTime, 12.25);

    // Two intervals late keeps the phase.
    clock_->set(12.75);
    manager_.refreshAll();
    EXPECT_EQ(manager_.driveStars()[0].fireTime, 12.5);
}

TEST_F(SelfRefreshManagerTest, FrequencyZeroNeverComesDue) {
    Ref<Counting> never = star(0);
    manager_.registerDriveStar(never.get());
    runUntil(20, 1);
    EXPECT_TRUE(never->times.empty());
    EXPECT_TRUE(manager_.containsDriveStar(never.get()));
    manager_.unregisterDriveStar(never.get());
    EXPECT_FALSE(manager_.containsDriveStar(never.get()));
    EXPECT_EQ(manager_.driveStarCount(), 0u);
}

TEST_F(SelfRefreshManagerTest, AWalkThatChangesTheListCallsNoRemovedDriveStarAndStaysInsideIt) {
    Ref<Counting> first = star(4), second = star(4), third = star(4);
    Ref<Counting> late = star(4);
    for (Counting* s : {first.get(), second.get(), third.get()}) manager_.registerDriveStar(s);
    // The first refresh removes itself and the third, and registers a new one.
    first->onRefresh = [&] {
        manager_.unregisterDriveStar(first.get());
        manager_.unregisterDriveStar(third.get());
        manager_.registerDriveStar(late.get());
    };
    clock_->set(10.25);
    manager_.refreshAll();
    EXPECT_EQ(first->times.size(), 1u);
    EXPECT_TRUE(third->times.empty());
    EXPECT_TRUE(late->times.empty());  // registered during the walk: first due at 10.5
    // The second was shifted to the first place and so skipped for this frame; it is still due.
    clock_->set(10.5);
    manager_.refreshAll();
    EXPECT_EQ(second->times.size(), 1u);
    EXPECT_EQ(late->times.size(), 1u);
}

TEST_F(SelfRefreshManagerTest, ADrivestarThatDiesWithoutUnregisteringIsDropped) {
    {
        Ref<Counting> gone = make<Counting>();
        gone->setRefreshFrequency(4);
        manager_.registerDriveStar(gone.get());
        gone->clear();  // stops its own timer, which held it
    }
    clock_->set(11);
    manager_.refreshAll();
    EXPECT_EQ(manager_.driveStarCount(), 0u);
}

TEST_F(SelfRefreshManagerTest, StatisticsSummariseTheAverageTimePerFrameEvery120Frames) {
    manager_.setShowStatistics(true);
    Ref<Counting> slow = star(120);
    // 5 ms of work in every refresh, measured on the manual clock.
    slow->onRefresh = [&] { clock_->advance(0.005); };
    manager_.registerDriveStar(slow.get());
    LogCapture log;
    for (int frame = 0; frame < 120; ++frame) {
        clock_->advance(1.0 / 120);
        manager_.refreshAll();
    }
    ASSERT_EQ(slow->times.size(), 120u);  // 0.6 s of refreshing over 120 frames
    ASSERT_EQ(log.count(), 2u);
    EXPECT_EQ(log.lines()[0], "Total SelfRefreshDriveStars: 1 (5.000000 milliseconds)\n");
    EXPECT_EQ(log.lines()[1], "    Counting ms: 5.000000\t(1 instances with average frequency 120)\n");
}

}  // namespace
