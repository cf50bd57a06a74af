#include <gtest/gtest.h>

#include <ctime>

#include "base/platform/foundation/Clock.h"

TEST(ClockTest, SystemClockCountsFromTheReferenceDate) {
    Ref<Clock> clock = make<SystemClock>();
    double unixNow = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(clock->now(), unixNow - 978307200.0, 5.0);
    EXPECT_NEAR(clock->serverNow(), unixNow, 5.0);
    EXPECT_TRUE(clock->isRealTime());
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    Ref<ManualClock> clock = make<ManualClock>(100.0);
    EXPECT_EQ(clock->now(), 100.0);
    clock->advance(2.5);
    EXPECT_EQ(clock->now(), 102.5);
    clock->set(-3.0);
    EXPECT_EQ(clock->now(), -3.0);
    EXPECT_EQ(clock->serverNow(), 978307197.0);
    EXPECT_FALSE(clock->isRealTime());
}

TEST(ClockTest, CurrentClockCanBeReplacedAndRestored) {
    Ref<ManualClock> manual = make<ManualClock>(42.0);
    Clock::setCurrent(manual);
    EXPECT_EQ(Clock::current().get(), manual.get());
    EXPECT_EQ(Clock::current()->now(), 42.0);
    Clock::setCurrent(nullptr);
    EXPECT_TRUE(Clock::current()->isRealTime());
    EXPECT_GT(Clock::current()->now(), 6e8);  // some time after 2020
}
