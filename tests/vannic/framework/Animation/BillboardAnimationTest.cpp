#include "vannic/framework/Animation/AnimatedLabelAnimation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Clock.h"

namespace {

// A board seen from above: 100 points to a grid unit, shifted left as the camera moves right.
class TopDownLayer : public BillboardSceneLayer {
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

TEST_F(BillboardAnimationTest, HeldZeroLengthStoppedAndUnstartedAnimations) {
    struct Case {
        const char* what;
        double delay, duration;
        bool startIt;
        double endsAt;  // -1: never, within 100 s
    };
    const Case cases[] = {
        {"a negative delay holds it at its start", -1, 2, true, -1},
        {"an animation never started holds", 0, 2, false, -1},
        // Waiting for ever would never release its billboard.
        {"no length ends once the delay has passed", 0.95, 0, true, 1.0},
        {"nor a negative one", 0, -3, true, 0.1},
    };
    for (const Case& c : cases) {
        BillboardAnimation animation;
        animation.setDelay(c.delay);
        animation.setDuration(c.duration);
        if (c.startIt) animation.startWith(BillboardAnimationState{});
        const double elapsed = runToEnd(animation);
        if (c.endsAt < 0) {
            EXPECT_FALSE(animation.hasStarted()) << c.what;
            EXPECT_FALSE(animation.hasEnded()) << c.what;
        } else {
            EXPECT_NEAR(elapsed, c.endsAt, 1e-9) << c.what;
        }
    }

    BillboardAnimation stopped;
    stopped.setDuration(1);
    stopped.startWith(BillboardAnimationState{});
    clock_->advance(0.5);
    stopped.update();
    EXPECT_DOUBLE_EQ(stopped.interpolate(), 0.5);
    stopped.stop();
    stopped.update();
    EXPECT_FALSE(stopped.hasStarted()) << "stopped returns to its start";
    stopped.start();
    clock_->advance(0.25);
    stopped.update();
    EXPECT_DOUBLE_EQ(stopped.interpolate(), 0.25) << "a new start counts from now";
}

std::array<float, 3> components(const Vertex& v) { return {v.x, v.y, v.z}; }

class SpreadAnimation : public BillboardAnimation {
protected:
    bool shouldHaveRandomDelay() const override { return true; }
};

TEST_F(BillboardAnimationTest, ARepeatingAnimationRestartsWithoutItsFirstDelay) {
    BillboardAnimation plain;
    plain.setRepeat(true);
    plain.setDelay(2);
    plain.setDuration(1);
    plain.setTargetAlpha(0);
    plain.startWith(BillboardAnimationState{});
    clock_->advance(3);
    plain.update();
    EXPECT_FALSE(plain.hasEnded()) << "a repeating animation never ends";
    EXPECT_DOUBLE_EQ(plain.startTime(), clock_->now());
    EXPECT_DOUBLE_EQ(plain.delay(), 0);
    clock_->advance(0.5);
    plain.update();
    EXPECT_DOUBLE_EQ(plain.interpolate(), 0.5);
    EXPECT_FLOAT_EQ(plain.alpha(), 127.5f);

    // Spread cycles start 1 to 10 whole seconds after the end.
    std::set<double> waits;
    for (int i = 0; i < 200; ++i) {
        SpreadAnimation spread;
        spread.setRepeat(true);
        spread.setDuration(1);
        spread.startWith(BillboardAnimationState{});
        clock_->advance(1);
        spread.update();
        const double wait = spread.startTime() - clock_->now();
        EXPECT_EQ(wait, std::floor(wait));
        waits.insert(wait);
    }
    EXPECT_EQ(*waits.begin(), 1);
    EXPECT_EQ(*waits.rbegin(), 10);
}

TEST_F(BillboardAnimationTest, OnlyTargetsAtOrAboveZeroAreAnimated) {
    BillboardAnimation animation;
    animation.setDuration(2);
    animation.setTargetAlpha(0);
    animation.setTargetOffset(Vertex{0, 4, 2});
    animation.setTargetWorldPoint(Vertex{-6, 0, 10});
    const BillboardAnimationState start{Vertex{2, 0, 2}, Vertex{1, 1, 1}, 8, 6, 200};
    animation.startWith(start);
    clock_->advance(0.5);
    animation.update();
    EXPECT_FLOAT_EQ(animation.alpha(), 150);
    EXPECT_EQ(components(animation.offset()), (std::array<float, 3>{0.75f, 1.75f, 1.25f}));
    EXPECT_EQ(components(animation.position()), (std::array<float, 3>{0, 0, 4})) << "a world point is used when its y is 0 or more, whatever x";
    EXPECT_FLOAT_EQ(animation.width(), 8);
    EXPECT_FLOAT_EQ(animation.height(), 6);

    BillboardAnimation unset;
    unset.setDuration(2);
    unset.setTargetWorldPoint(Vertex{5, -1, 5});
    unset.setTargetScreenPoint(Point{100, -1});
    unset.startWith(start);
    clock_->advance(0.5);
    unset.update();
    EXPECT_EQ(components(unset.position()), components(start.position));
    EXPECT_EQ(components(unset.offset()), components(start.offset));
}

}  // namespace
