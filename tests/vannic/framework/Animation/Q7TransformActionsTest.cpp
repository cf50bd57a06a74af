#include "vannic/framework/Animation/Q7TransformActions.h"

#include <gtest/gtest.h>

#include "base/platform/foundation/Clock.h"

namespace {

class TransformTarget : public Object, public Q7AProperties, public Q7ATransformable {
public:
    float alphaMultiplier() const override { return alpha; }
    void setAlphaMultiplier(float value) override { alpha = value; }
    const ColorF& color() const override { return tint; }
    void setColor(const ColorF& value) override { tint = value; }
    const Vertex& position() const override { return at; }
    void setPosition(const Vertex& value) override { at = value; }
    const Vertex& scale() const override { return size; }
    void setScale(const Vertex& value) override { size = value; }

    float alpha = 1;
    ColorF tint{0.2f, 0.4f, 0.6f, 0.8f};
    Vertex at{5, 5, 5};
    Vertex size{1, 1, 1};
};

class Q7TransformActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(clock_);
        Q7ActionRunLoop::mainLoop().reset();
        Q7ActionRunLoop::mainLoop().update();
    }
    void TearDown() override {
        Q7ActionRunLoop::mainLoop().reset();
        Clock::setCurrent(nullptr);
    }
    void tick(double seconds) {
        clock_->advance(seconds);
        Q7ActionRunLoop::mainLoop().update();
    }
    // Started, then one tick to let the run loop take it.
    template <class A>
    Ref<A> started(Ref<A> action) {
        action->setDuration(1);
        action->setTarget(target_);
        action->startAction();
        tick(0);
        return action;
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    Ref<TransformTarget> target_ = make<TransformTarget>();
};

TEST_F(Q7TransformActionsTest, AnAlphaTargetFadesOnlyTheAlpha) {
    Ref<Q7ActionProperties> fade = make<Q7ActionProperties>();
    fade->setTargetAlphaMultiplier(0);
    started(fade);
    tick(0.5);
    EXPECT_FLOAT_EQ(target_->tint.r, 0.2f);
    EXPECT_FLOAT_EQ(target_->tint.b, 0.6f);
    EXPECT_FLOAT_EQ(target_->tint.a, 0.4f);
    tick(0.5);
    EXPECT_FLOAT_EQ(target_->tint.a, 0.0f);
}

TEST_F(Q7TransformActionsTest, ATargetWithoutTheProtocolGetsNothing) {
    Ref<Q7ActionProperties> fade = make<Q7ActionProperties>();
    fade->setTarget(make<Object>());
    EXPECT_EQ(fade->propertiesTarget(), nullptr);
    fade->setTargetAlphaMultiplier(0);
    fade->setDuration(1);
    fade->startAction();
    tick(0);
    tick(0.5);  // nothing to write to, and no crash
    EXPECT_FLOAT_EQ(fade->currentLerp(), 0.5);
}

TEST_F(Q7TransformActionsTest, AScaleGrowsFromTheCurrentScaleOrHoldsIt) {
    Ref<Q7ActionScale> grow = make<Q7ActionScale>();
    grow->setTargetScale({2, 2, 2});
    target_->size = {1, 1, 1};
    started(grow);
    tick(0.25);
    EXPECT_FLOAT_EQ(target_->size.x, 1.25f);

    Ref<TransformTarget> other = make<TransformTarget>();
    other->size = {3, 3, 3};
    Ref<Q7ActionScale> hold = make<Q7ActionScale>();
    hold->setDuration(1);
    hold->setTarget(other);
    hold->startAction();
    tick(0.5);
    EXPECT_FLOAT_EQ(other->size.y, 3.0f);
}

TEST_F(Q7TransformActionsTest, ATranslationGoesStraightOrAlongItsCurve) {
    // In-out easing: halfway in time is halfway in space.
    Ref<Q7ActionTranslate> straight = make<Q7ActionTranslate>();
    straight->setTargetPosition({10, 0, 0});
    straight->setEasingType(3);
    straight->setControlPoint1({0, 50, 0});  // one control point alone: still straight
    started(straight);
    tick(0.5);
    EXPECT_FLOAT_EQ(target_->at.x, 5.0f);
    EXPECT_FLOAT_EQ(target_->at.y, 0.0f);  // starts at the origin, not where the target stood

    Ref<Q7ActionTranslate> curved = make<Q7ActionTranslate>();
    curved->setStartPosition({0, 0, 0});
    curved->setTargetPosition({10, 0, 0});
    curved->setControlPoint1({0, 8, 0});
    curved->setControlPoint2({10, 8, 0});
    EXPECT_FLOAT_EQ(curved->bezierCurveValue(0).x, 0.0f);
    EXPECT_FLOAT_EQ(curved->bezierCurveValue(1).x, 10.0f);
    // (3/8)·8 + (3/8)·8
    EXPECT_FLOAT_EQ(curved->bezierCurveValue(0.5f).y, 6.0f);
    const Ref<Q7ActionTranslate> copy = cast<Q7ActionTranslate>(curved->copyWithZone());
    EXPECT_FLOAT_EQ(copy->bezierCurveValue(0.5f).y, 6.0f);
}

}  // namespace
