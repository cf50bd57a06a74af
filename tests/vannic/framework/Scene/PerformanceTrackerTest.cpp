// Sample statistics kept over the newest samples only; the golden figures are computed by
// hand (population deviation).

#include <gtest/gtest.h>

#include <cmath>

#include "base/PAL/AppConstants.h"
#include "vannic/framework/Scene/PerformanceTracker.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

TEST(PerformanceTrackerTest, StatisticsCoverTheNewestSamplesOnly) {
    PerformanceTracker tracker(4);
    EXPECT_EQ(tracker.average(), 0);
    EXPECT_EQ(tracker.standardDeviation(), 0);
    EXPECT_EQ(tracker.lowest(), 0);
    EXPECT_EQ(tracker.last(), 0);
    for (float sample : {100.0f, 2.0f, 4.0f, 4.0f, 4.0f, 5.0f}) tracker.addSample(sample);  // 100 and 2 drop out
    EXPECT_EQ(tracker.sampleCount(), 4u);
    EXPECT_FLOAT_EQ(tracker.average(), 4.25f);
    EXPECT_FLOAT_EQ(tracker.highest(), 5.0f);
    EXPECT_FLOAT_EQ(tracker.lowest(), 4.0f);
    EXPECT_FLOAT_EQ(tracker.last(), 5.0f);
    // deviations -0.25 x3 and 0.75: (3 * 0.0625 + 0.5625) / 4 = 0.1875
    EXPECT_FLOAT_EQ(tracker.standardDeviation(), std::sqrt(0.1875f));
}

TEST(PerformanceTrackerTest, TheDefaultSizeComesFromTheServerConstantsOrIsThirty) {
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    EXPECT_EQ(PerformanceTracker().maxSamples(), 30);
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setPerformanceStatsSamples(12);
    GameContextBase::instance().setAppConstants(constants);
    EXPECT_EQ(PerformanceTracker().maxSamples(), 12);
    PerformanceTracker none(0);
    none.addSample(1);
    EXPECT_EQ(none.sampleCount(), 0u);
    SingletonSlot<RootGameContext>::reset();
}

}  // namespace
