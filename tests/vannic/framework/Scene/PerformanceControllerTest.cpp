// Level of detail from the frame rate: the adjustment step's floor and ceiling rules, the
// priority groups, and the membership of categories. Golden statistics by hand.
#include <gtest/gtest.h>

#include <vector>

#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/PerformanceController.h"
#include "vannic/framework/Scene/PerformanceTracker.h"

namespace {

class LevelRecorder : public DriveStar {
public:
    void updateLevelOfDetail(int32_t level) override { levels.push_back(level); }
    std::vector<int32_t> levels;
};

TEST(PerformanceControllerTest, TheFrameRateTrackerKeepsTheNewestTenSamples) {
    PerformanceController controller;
    for (int fps = 1; fps <= 12; ++fps) controller.recordFrameRateSample(fps);
    const PerformanceTracker& tracker = controller.fpsTracker();
    EXPECT_EQ(tracker.sampleCount(), 10u);
    EXPECT_EQ(tracker.lowest(), 3);
    EXPECT_EQ(tracker.highest(), 12);
    EXPECT_FLOAT_EQ(tracker.average(), 7.5f);
    EXPECT_NEAR(tracker.standardDeviation(), 2.8723f, 1e-4);  // sqrt(82.5 / 10)
}

// Each row: the mean rate fed before one adjustment, and the level after it.
TEST(PerformanceControllerTest, DetailFallsAtTheFloorOnlyWhileTheRateDoesNotRecoverAndRisesAtTheCeiling) {
    PerformanceController controller;
    controller.setFrameRateFloor(20);
    controller.setFrameRateCeiling(30);
    PerformanceCategory* category = controller.categoryForName("trees");
    struct Step { int fps; int level; float lastAdjustment; } steps[] = {
        {25, 3, 25},  // between floor and ceiling: only re-based
        {19, 2, 19},  // at or below the floor and no better than before: lowers
        {18, 1, 18},
        {19, 1, 19},  // recovering: re-based, no change
        {31, 2, 31},  // at the ceiling: raises
        {31, 3, 31},
        {31, 3, 31},  // already at the top
    };
    for (const Step& step : steps) {
        for (int i = 0; i < 10; ++i) controller.recordFrameRateSample(step.fps);
        controller.adjustLevelOfDetail();
        EXPECT_EQ(category->currentLOD(), step.level) << step.fps;
        EXPECT_EQ(controller.fpsAtLastAdjustment(), step.lastAdjustment) << step.fps;
    }
    EXPECT_FALSE(controller.inPoorPerformance());
    for (int i = 0; i < 10; ++i) controller.recordFrameRateSample(12);
    controller.adjustLevelOfDetail();
    EXPECT_TRUE(controller.inPoorPerformance());
}

TEST(PerformanceControllerTest, TheHighestPriorityGroupLosesDetailFirstAndTogether) {
    PerformanceController controller;
    controller.setFrameRateFloor(20);
    controller.setFrameRateCeiling(30);
    PerformanceCategory* a = controller.categoryForName("a");
    PerformanceCategory* low = controller.categoryForName("low");
    PerformanceCategory* b = controller.categoryForName("b");
    a->setPriority(2);
    b->setPriority(2);
    low->setPriority(1);
    for (int i = 0; i < 10; ++i) controller.recordFrameRateSample(10);
    std::vector<std::vector<int>> seen;
    for (int step = 0; step < 5; ++step) {
        controller.adjustLevelOfDetail();
        seen.push_back({a->currentLOD(), b->currentLOD(), low->currentLOD()});
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{2, 2, 3}, {1, 1, 3}, {0, 0, 3}, {0, 0, 2}, {0, 0, 1}}));
    // Raising brings the lowest priority back first.
    for (int i = 0; i < 10; ++i) controller.recordFrameRateSample(60);
    controller.adjustLevelOfDetail();
    EXPECT_EQ((std::vector<int>{a->currentLOD(), b->currentLOD(), low->currentLOD()}), (std::vector<int>{0, 0, 2}));
}

TEST(PerformanceControllerTest, MembersAreToldTheirLevelOnceAndDeadMembersDropOut) {
    PerformanceController controller;
    EXPECT_EQ(controller.categoryForName(String()), nullptr);
    Ref<LevelRecorder> star = make<LevelRecorder>();
    controller.registerDriveStar(star.get(), "houses");
    controller.registerDriveStar(star.get(), "houses");  // a member already: nothing sent
    EXPECT_EQ(star->levels, std::vector<int32_t>{3});
    PerformanceCategory* houses = controller.categoryForName("houses");
    houses->setMaxLOD(5);
    houses->setMaxLOD(5);
    EXPECT_EQ(star->levels, (std::vector<int32_t>{3, 5}));
    {
        Ref<LevelRecorder> gone = make<LevelRecorder>();
        houses->addDriveStar(gone.get());
    }
    houses->updateLevelOfDetail();  // the dead member is skipped, not called
    EXPECT_EQ(star->levels, (std::vector<int32_t>{3, 5, 5}));
    controller.unregisterDriveStar(star.get(), "houses");
    houses->updateLevelOfDetail();
    EXPECT_EQ(star->levels.size(), 3u);
    EXPECT_FALSE(houses->containsDriveStar(star.get()));
}

TEST(PerformanceControllerTest, ADriveStarMovesBetweenCategoriesByName) {
    SingletonSlot<PerformanceController>::reset();
    PerformanceController& controller = PerformanceController::instance();
    Ref<LevelRecorder> star = make<LevelRecorder>();
    star->setPerformanceCategoryName("houses");
    star->setPerformanceCategoryName("houses");  // the same name: nothing sent
    EXPECT_EQ(star->levels, std::vector<int32_t>{3});
    PerformanceCategory* houses = controller.categoryForName("houses");
    EXPECT_TRUE(houses->containsDriveStar(star.get()));

    PerformanceCategory* trees = controller.categoryForName("trees");
    trees->setMaxLOD(1);
    star->setPerformanceCategoryName("trees");
    EXPECT_FALSE(houses->containsDriveStar(star.get()));
    EXPECT_TRUE(trees->containsDriveStar(star.get()));
    EXPECT_EQ(star->levels, (std::vector<int32_t>{3, 1}));

    star->setPerformanceCategoryName(String());
    EXPECT_FALSE(trees->containsDriveStar(star.get()));
    trees->setMaxLOD(2);
    EXPECT_EQ(star->levels.size(), 2u);
    SingletonSlot<PerformanceController>::reset();
}

// The level bookkeeping of a single object: bounds and the changed flag.
TEST(PerformanceAttributesTest, LevelsStayWithinZeroAndTheMaximum) {
    PerformanceAttributes attributes(2);
    EXPECT_EQ(attributes.currentLOD(), 2);
    EXPECT_FALSE(attributes.increaseLOD());
    EXPECT_FALSE(attributes.hasLODChanged());
    EXPECT_TRUE(attributes.decreaseLOD());
    EXPECT_TRUE(attributes.decreaseLOD());
    EXPECT_FALSE(attributes.decreaseLOD());
    EXPECT_EQ(attributes.currentLOD(), 0);
    EXPECT_TRUE(attributes.hasLODChanged());
    attributes.setMaxLOD(4);
    EXPECT_EQ(attributes.currentLOD(), 4);
    EXPECT_EQ(PerformanceAttributes().maxLOD(), 3);
}

}  // namespace
