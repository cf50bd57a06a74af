#include "vannic/framework/Animation/AnimatedLabelAnimation.h"

#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Clock.h"

namespace {

// A board seen from above: 100 points to a grid unit, shifted left as the camera moves right.
class TopDownLayer : public LabelSceneLayer {
public:
    Vertex camera;
    Point screenPointOf(const Vertex& v) override { return Point{(v.x - camera.x) * 100.0, v.z * 100.0}; }
    Vertex worldPointOf(const Point& p) override { return Vertex{static_cast<float>(p.x / 100 + camera.x), 0, static_cast<float>(p.y / 100)}; }
    Vertex cameraPosition() override { return camera; }
};

class BillboardAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(clock_);
        savedScaling_ = ConfigManager::instance().C_SCALING_FACTOR();
    }
    void TearDown() override {
        ConfigManager::instance().setC_SCALING_FACTOR(savedScaling_);
        Clock::setCurrent(nullptr);
    }
    // Frames of 0.1 s until the animation ends; the time it took.
    double runToEnd(BillboardAnimation& animation) {
        double elapsed = 0;
        while (!animation.hasEnded() && elapsed < 100) {
            clock_->advance(0.1);
            elapsed += 0.1;
            animation.update();
        }
        return elapsed;
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    float savedScaling_ = 1;
};

TEST_F(BillboardAnimationTest, AnAcceleratingAnimationEndsWhenItsSpeedHasCarriedItThrough) {
    struct Case {
        double acceleration, maxSpeed, duration;
        double endsAt;
    };
    // By hand, frames of 0.1 s: the first frame moves by time (0.1 / duration); then the
    // speed grows 0.2 a frame and carries t by speed x 0.1.
    const Case cases[] = {
        // 0.01, then +0.02 +0.04 +0.06 +0.08 (0.21), then +0.1 a frame at the cap: 1 after 8 more.
        {2, 1, 10, 1.3},
        // No cap: 0.01 + 0.02 + 0.04 + ... + 0.02k reaches 1 once k(k+1) >= 99, k = 10.
        {2, 0, 10, 1.1},
        // The duration still ends it.
        {0.1, 0, 0.5, 0.5},
        // Without acceleration the duration alone sets the pace.
        {0, 0, 2, 2.0},
    };
    for (const Case& c : cases) {
        BillboardAnimation animation;
        animation.setAcceleration(c.acceleration);
        animation.setMaxSpeed(c.maxSpeed);
        animation.setDuration(c.duration);
        animation.startWith(BillboardAnimationState{});
        EXPECT_NEAR(runToEnd(animation), c.endsAt, 1e-9) << c.acceleration << " " << c.maxSpeed;
        if (c.maxSpeed > 0) { EXPECT_DOUBLE_EQ(animation.speed(), c.maxSpeed); }
    }
}

TEST_F(BillboardAnimationTest, AFloatingLabelRisesItsScaledOffsetAndFades) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<TopDownLayer> layer = make<TopDownLayer>();
    AnimatedLabelAnimation label(layer);
    label.setEndPointOffset(Point{0, -40});
    label.setTargetAlpha(0);
    label.setDuration(1);
    label.startWith(BillboardAnimationState{Vertex{1, 0, 3}, {}, 1, 1, 255});
    EXPECT_FLOAT_EQ(label.position().x, 1) << "where its billboard stands until it moves";
    clock_->advance(0.5);
    label.update();
    EXPECT_EQ(label.endPointPixelOffset(), (Point{0, -80}));
    EXPECT_EQ(label.startScreenPoint(), (Point{100, 300}));
    EXPECT_EQ(label.screenPoint(), (Point{100, 260}));
    EXPECT_FLOAT_EQ(label.position().z, 2.6f);
    EXPECT_FLOAT_EQ(label.alpha(), 127.5f);

    // The view moves: a label that stays on the screen and one that follows the board.
    AnimatedLabelAnimation following(layer);
    following.setMoveWithCamera(true);
    following.setDuration(1);
    following.startWith(BillboardAnimationState{Vertex{1, 0, 3}, Vertex{}});
    clock_->advance(0.1);
    following.update();
    label.update();
    layer->camera = Vertex{0.5f, 0, 0};
    clock_->advance(0.1);
    following.update();
    label.update();
    EXPECT_EQ(following.startScreenPoint(), (Point{50, 300})) << "over the billboard's world point again";
    EXPECT_EQ(label.startScreenPoint(), (Point{100, 300}));
}

}  // namespace
