#include "vannic/framework/Animation/Animator.h"

#include <gtest/gtest.h>

#include "tests/vannic/framework/Animation/AnimationTestSupport.h"
#include "vannic/framework/Animation/EasingFunction.h"

namespace {

// Counts the selector's calls and what the layer showed at each.
class AnimatorEndTarget : public Object {
    DECLARE_CLASS(AnimatorEndTarget, Object)
public:
    void ended(const Value& argument) {
        arguments.push_back(argument);
        if (watched) opacityAtCall.push_back(watched->layer()->valueForKeyPath("opacity").doubleValue());
    }
    std::vector<Value> arguments;
    std::vector<double> opacityAtCall;
    UIView* watched = nullptr;
};

}  // namespace

BEGIN_METHODS(AnimatorEndTarget)
METHOD("ended:", &AnimatorEndTarget::ended)
END_METHODS

namespace {

class AnimatorTest : public ViewAnimationTest {};

TEST_F(AnimatorTest, DefaultFillWritesTheEndIntoTheLayerAndLeaves) {
    Ref<UIView> v = view();
    Animator::animator()->durate(0.3).fade(0).animateOn(v.get());
    at(0.15);
    EXPECT_NEAR(shown(v.get(), "opacity"), 0.5, 1e-9);
    EXPECT_EQ(own(v.get(), "opacity"), 1);
    at(0.3);
    EXPECT_EQ(own(v.get(), "opacity"), 0);
    EXPECT_EQ(v->alpha(), 0);
    EXPECT_TRUE(v->layer()->animationKeys().empty());
}

TEST_F(AnimatorTest, FillModesDecideWhatStaysAtTheEnd) {
    struct Case {
        int fill;
        double shownAfter, ownAfter;
        size_t animationsLeft;
    };
    for (const Case& c : {Case{0, 1, 1, 0}, Case{1, 0, 1, 1}, Case{2, 0, 0, 0}, Case{7, 0, 1, 1}}) {
        SCOPED_TRACE(c.fill);
        Ref<UIView> v = view();
        Animator::animator()->durate(0.3).fill(c.fill).fade(0).animateOn(v.get());
        at(0.5);
        EXPECT_NEAR(shown(v.get(), "opacity"), c.shownAfter, 1e-9);
        EXPECT_EQ(own(v.get(), "opacity"), c.ownAfter);
        EXPECT_EQ(v->layer()->animationKeys().size(), c.animationsLeft);
        v->layer()->removeAllAnimations();
        clock_->set(kStart);
    }
}

TEST_F(AnimatorTest, ZeroScaleTargetsAreNudgedExceptForDepth) {
    Ref<Animator> a = Animator::animator();
    a->scale(0).scaleX(0).scaleY(3, 0).scaleZ(0);
    Ref<Animator> b = Animator::animator();
    b->scale(2, 0).scaleZ(1, 0);
    auto to = [](Animator* animator, const char* keyPath) {
        auto* step = dynamic_cast<CABasicAnimation*>(animator->animationMap().at(keyPath).get());
        return step ? step->toValue().doubleValue() : -1;
    };
    EXPECT_EQ(to(a.get(), "transform.scale"), 0.0001);
    EXPECT_EQ(to(a.get(), "transform.scale.x"), 0.0001);
    EXPECT_EQ(to(a.get(), "transform.scale.y"), 0.0001);
    EXPECT_EQ(to(a.get(), "transform.scale.z"), 0);
    EXPECT_EQ(to(b.get(), "transform.scale"), 0);
    EXPECT_EQ(to(b.get(), "transform.scale.z"), 0);
}

TEST_F(AnimatorTest, ALaterStepOnTheSamePropertyChangesTheOneStep) {
    Ref<Animator> a = Animator::animator();
    a->fade(0.5).fade(0.2, 0.8);
    ASSERT_EQ(a->animationMap().size(), 1u);
    auto* step = dynamic_cast<CABasicAnimation*>(a->animationMap().at("opacity").get());
    ASSERT_TRUE(step);
    EXPECT_EQ(step->fromValue().doubleValue(), 0.2);
    EXPECT_EQ(step->toValue().doubleValue(), 0.8);
    // A one-value step keeps the earlier from value; key frames replace a from/to step.
    a->fade(0.1);
    EXPECT_EQ(step->fromValue().doubleValue(), 0.2);
    a->fadeWithSteps({0, 1, 0});
    EXPECT_TRUE(dynamic_cast<CAKeyframeAnimation*>(a->animationMap().at("opacity").get()));
}

TEST_F(AnimatorTest, StepsTakeTheTimingTheAnimatorHadWhenAdded) {
    Ref<Animator> a = Animator::animator();
    a->ease(EasingFunction::inSine()).translateX(50).durate(2).ease(nullptr).translateY(10);
    const CAPropertyAnimation* x = a->animationMap().at("transform.translation.x").get();
    const CAPropertyAnimation* y = a->animationMap().at("transform.translation.y").get();
    EXPECT_EQ(x->duration(), 1.0);
    EXPECT_EQ(x->timingFunction().get(), EasingFunction::inSine());
    EXPECT_EQ(y->duration(), 2.0);
    EXPECT_FALSE(y->timingFunction());
    EXPECT_EQ(a->duration(), 2.0);

    // On a layer: x is done at 1 s while the group runs to 2 s.
    Ref<UIView> v = view();
    a->animateOn(v.get());
    at(1.0);
    EXPECT_NEAR(shown(v.get(), "transform.translation.x"), 50, 1e-9);
    EXPECT_NEAR(shown(v.get(), "transform.translation.y"), 5, 1e-9);
    at(2.0);
    EXPECT_NEAR(own(v.get(), "transform.translation.y"), 10, 1e-9);
}

TEST_F(AnimatorTest, ThenPerformsOnceAfterTheWriteBack) {
    Ref<UIView> v = view();
    auto target = make<AnimatorEndTarget>();
    target->watched = v.get();
    auto argument = make<Object>();
    Animator::animator()->durate(0.3).fade(0).then(AnimatorEndPerformer::performerWith(target.get(), "ended:", argument.get()).get())
        .animateOn(v.get());
    at(0.3);
    at(1.0);
    ASSERT_EQ(target->arguments.size(), 1u);
    EXPECT_EQ(target->arguments[0].object(), argument.get());
    EXPECT_EQ(target->opacityAtCall, std::vector<double>{0});
}

TEST_F(AnimatorTest, ChainedAnimatorsRunOneAfterTheOtherOnTheSameLayer) {
    Ref<UIView> v = view();
    Ref<Animator> second = Animator::animator();
    second->durate(0.5).translateX(0, 100);
    Animator::animator()->durate(0.3).fade(0.5).then(second.get()).animateOn(v.get());
    at(0.2);
    EXPECT_EQ(shown(v.get(), "transform.translation.x"), 0);
    at(0.3);
    EXPECT_EQ(own(v.get(), "opacity"), 0.5);
    at(0.55);
    EXPECT_NEAR(shown(v.get(), "transform.translation.x"), 50, 1e-9);
    at(0.8);
    EXPECT_NEAR(own(v.get(), "transform.translation.x"), 100, 1e-9);
    EXPECT_TRUE(v->layer()->animationKeys().empty());
}

TEST_F(AnimatorTest, TwoAnimatorsOnOneLayerKeepApart) {
    Ref<UIView> v = view();
    // Made and dropped one after the other: the second may reuse the first's memory.
    Animator::animator()->durate(1).fade(0).animateOn(v.get());
    Animator::animator()->durate(1).translateX(40).animateOn(v.get());
    EXPECT_EQ(v->layer()->animationKeys().size(), 2u);
    at(1);
    EXPECT_EQ(own(v.get(), "opacity"), 0);
    EXPECT_EQ(own(v.get(), "transform.translation.x"), 40);
}

TEST_F(AnimatorTest, ChangingOrRerunningAnAnimatorLeavesTheRunInProgressAlone) {
    Ref<UIView> v = view();
    Ref<UIView> w = view();
    Ref<Animator> a = Animator::animator();
    a->durate(0.4).fade(0).scaleWithSteps({1, 2, 1}).animateOn(v.get());
    a->fade(0.5).scaleWithSteps({1, 3});
    at(0.2);
    EXPECT_NEAR(shown(v.get(), "opacity"), 0.5, 1e-9);
    EXPECT_NEAR(shown(v.get(), "transform.scale"), 2, 1e-9);
    a->animateOn(w.get());
    at(0.4);
    EXPECT_EQ(own(v.get(), "opacity"), 0);
    at(0.6);
    EXPECT_EQ(own(w.get(), "opacity"), 0.5);
    EXPECT_EQ(a->animatingLayer().get(), w->layer());
}

TEST_F(AnimatorTest, AnInterruptedAnimatorWritesNothingAndTellsNobody) {
    Ref<UIView> v = view();
    auto target = make<AnimatorEndTarget>();
    Ref<Animator> a = Animator::animator();
    a->durate(0.3).fade(0).then(AnimatorEndPerformer::performerWith(target.get(), "ended:").get()).animateOn(v.get());
    at(0.1);
    v->layer()->removeAnimationForKey(a->animatorName());
    at(1);
    EXPECT_EQ(own(v.get(), "opacity"), 1);
    EXPECT_TRUE(target->arguments.empty());
}

TEST_F(AnimatorTest, ADelayHoldsTheStartValues) {
    Ref<UIView> v = view();
    Animator::animator()->delay(0.5).durate(0.5).scale(0, 1).animateOn(v.get());
    at(0.25);
    EXPECT_NEAR(shown(v.get(), "transform.scale"), 0, 1e-9);
    at(0.75);
    EXPECT_NEAR(shown(v.get(), "transform.scale"), 0.5, 1e-9);
    at(1.0);
    EXPECT_NEAR(own(v.get(), "transform.scale"), 1, 1e-9);
}

TEST_F(AnimatorTest, ApplyToWritesTargetsWithoutAnimating) {
    Ref<UIView> v = view();
    Animator::animator()->fade(0.25).translateY(-7).scaleXWithSteps({1, 2}).applyTo(v.get());
    EXPECT_EQ(own(v.get(), "opacity"), 0.25);
    EXPECT_EQ(own(v.get(), "transform.translation.y"), -7);
    EXPECT_EQ(own(v.get(), "transform.scale.x"), 1);
    EXPECT_TRUE(v->layer()->animationKeys().empty());
}

TEST_F(AnimatorTest, NothingToRunOnChangesNothing) {
    Ref<Animator> a = Animator::animator();
    EXPECT_EQ(&a->fade(0).animateOn(nullptr), a.get());
    EXPECT_EQ(&a->animateOnLayer(nullptr), a.get());
    EXPECT_FALSE(a->animatingLayer());
}

TEST_F(AnimatorTest, AFreedLayerOrTargetGetsNothing) {
    auto target = make<AnimatorEndTarget>();
    {
        Ref<UIView> v = view();
        Animator::animator()->durate(0.3).fade(0).then(AnimatorEndPerformer::performerWith(target.get(), "ended:").get())
            .animateOn(v.get());
        v->removeFromSuperview();
    }
    at(1);
    EXPECT_TRUE(target->arguments.empty());

    // The performer keeps neither its target nor its argument.
    Ref<UIView> v = view();
    auto gone = make<AnimatorEndTarget>();
    WeakRef<AnimatorEndTarget> watch(gone);
    auto argument = make<Object>();
    Animator::animator()->durate(0.3).fade(0).then(AnimatorEndPerformer::performerWith(target.get(), "ended:", argument.get()).get())
        .animateOn(v.get());
    Animator::animator()->durate(0.3).translateX(5).then(AnimatorEndPerformer::performerWith(gone.get(), "ended:").get())
        .animateOn(v.get());
    gone = nullptr;
    argument = nullptr;
    EXPECT_TRUE(watch.expired());
    at(2);
    EXPECT_TRUE(target->arguments.empty());
    EXPECT_EQ(own(v.get(), "opacity"), 0);
}

// Golden values from a Python bisection of each cubic (200 halvings of the curve's x
// parameter, then y at that parameter).
TEST(EasingFunctionTest, SharedCurvesFollowTheirControlPoints) {
    struct Case {
        EasingFunction* f;
        double at25, at50, at75;
    };
    for (const Case& c : {Case{EasingFunction::linear(), 0.25, 0.5, 0.75},
                          Case{EasingFunction::inSine(), 0.070742, 0.29122, 0.642186},
                          Case{EasingFunction::outSine(), 0.383946, 0.735739, 0.943421},
                          Case{EasingFunction::inOutSine(), 0.136633, 0.503224, 0.865977},
                          Case{EasingFunction::inBack(), -0.190781, 0.122838, 0.571033},
                          Case{EasingFunction::outBack(), 0.428967, 0.877162, 1.190781}}) {
        EXPECT_NEAR(c.f->evaluate(0.25), c.at25, 1e-4);
        EXPECT_NEAR(c.f->evaluate(0.5), c.at50, 1e-4);
        EXPECT_NEAR(c.f->evaluate(0.75), c.at75, 1e-4);
    }
    EXPECT_EQ(EasingFunction::inOutSine(), EasingFunction::inOutSine());
    EXPECT_NE(EasingFunction::functionWithControlPoints(0.445, 0.05, 0.55, 0.95).get(), EasingFunction::inOutSine());
}

}  // namespace
