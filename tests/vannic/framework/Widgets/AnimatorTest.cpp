// The animation builder: settings copied at each step, finish actions and end states.

#include "AnimationHelpers.h"
#include "WidgetsFixture.h"
#include "vannic/framework/Widgets/drawing/Animator.h"

namespace widgets_test {
namespace {

class AnimatorTest : public WidgetsTest {
protected:
    Ref<ProbeLayer> newLayer() {
        Core::AutoreleaseScope scope;
        return Ref<ProbeLayer>(Core::create<ProbeLayer>());
    }
    static void runUntil(double end) {
        for (double now = 10; now <= end + 1e-9; now += 0.25) Core::Timer::tickAll(now);
    }
};

TEST_F(AnimatorTest, SettingsApplyToStepsAddedAfterThem) {
    Drawing::Animator animator(1);
    animator.fade(0, 1).setDelay(0.5f).setRepeatCount(4).setAutoReverse(true).move({0, 0}, {5, 5});
    ASSERT_EQ(animator.animations().size(), 2u);
    const Drawing::Animation& fade = *animator.animations()[0];
    const Drawing::Animation& move = *animator.animations()[1];
    EXPECT_EQ(fade.delay, 0.0f);
    EXPECT_EQ(fade.repeatCount, 1u);
    EXPECT_FALSE(fade.autoReverse);
    EXPECT_EQ(fade.timingFunction, glAnimatorInterpolateEaseInOutQuad);
    EXPECT_EQ(move.delay, 0.5f);
    EXPECT_EQ(move.repeatCount, 4u);
    EXPECT_TRUE(move.autoReverse);
    // Held by the animator alone, scope or no scope.
    EXPECT_EQ(fade.retainCount(), 1u);
}

TEST_F(AnimatorTest, LevelScaleAndKeyframeSteps) {
    Drawing::Animator animator(1);
    animator.setAutoReverse(true).setTimingFunction(glAnimatorInterpolateEaseInQuad).level(2, 5).scale(1, 2);
    Drawing::Keyframe first, last;
    last.frameTime = 1.5f;
    animator.transformKeyframes({first, last}, {10, 20}).transformKeyframes({}, {0, 0});
    ASSERT_EQ(animator.animations().size(), 3u);
    const auto* level = dynamic_cast<const Drawing::LevelAnimation*>(animator.animations()[0].get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->from, 2.000999927520752f);
    EXPECT_EQ(level->to, 5.0f);
    const auto* scale = dynamic_cast<const Drawing::ScaleAnimation*>(animator.animations()[1].get());
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->to.x, 2.0f);
    EXPECT_EQ(scale->to.y, 2.0f);
    const auto* keyed = dynamic_cast<const Drawing::KeyframeAnimation*>(animator.animations()[2].get());
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->duration, 1.5f);
    EXPECT_FALSE(keyed->autoReverse);
    EXPECT_EQ(keyed->timingFunction, glAnimatorInterpolateLinear);
    EXPECT_EQ(keyed->anchor, (Drawing::IntPoint{10, 20}));
}

TEST_F(AnimatorTest, FinishGoesToTheCopyThatEndsLast) {
    struct Case {
        float fadeDelay, moveDelay, moveDuration;
        size_t carrier;
    } cases[] = {
        {0, 0.5f, 1, 1},  // the move ends at 1.5
        {0.5f, 0, 1, 0},  // the fade ends at 1.5
        {0, 0, 1, 1},     // a tie goes to the later step
    };
    for (const Case& c : cases) {
        Ref<ProbeLayer> layer = newLayer();
        auto finish = makeFinish();
        int context = 0;
        Drawing::Animator animator(1);
        animator.setDelay(c.fadeDelay).fade(0, 1).setDelay(c.moveDelay).move({0, 0}, {4, 4});
        animator.setFinishedAction(finish.get(), &context);
        animator.animateOn(layer.get());
        ASSERT_EQ(layer->animations().size(), 2u);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(layer->animations()[i]->finishAction.get() == finish.get(), i == c.carrier) << c.fadeDelay;
        runUntil(12);
        EXPECT_EQ(finish->contexts, std::vector<void*>{&context});
        EXPECT_EQ(Core::Timer::count(), 0u);
    }
}

TEST_F(AnimatorTest, EachAnimateOnGivesOneFinishCall) {
    Ref<ProbeLayer> first = newLayer(), second = newLayer();
    auto finish = makeFinish();
    int context = 0;
    Drawing::Animator animator(0.5f);
    animator.fade(0, 1).setFinishedAction(finish.get(), &context);
    animator.animateOn(first.get()).animateOn(second.get()).animateOn(nullptr);
    runUntil(11);
    EXPECT_EQ(finish->contexts, (std::vector<void*>{&context, &context}));
    EXPECT_EQ(animator.animations()[0]->startTime, 0.0);

    Drawing::Animator empty(1);
    empty.setFinishedAction(finish.get(), &context).animateOn(first.get());
    EXPECT_TRUE(first->animations().empty());
}

TEST_F(AnimatorTest, ApplyToJumpsToTheEndWithoutFinishing) {
    Ref<ProbeLayer> layer = newLayer();
    auto finish = makeFinish();
    Drawing::Animator animator(2);
    animator.fade(0, 1).setFinishedAction(finish.get(), nullptr).applyTo(layer.get());
    layer->alpha = 0.3f;
    Core::Timer::tickAll(10);
    EXPECT_EQ(layer->alpha, 1.0f);
    EXPECT_TRUE(finish->contexts.empty());
    EXPECT_EQ(Core::Timer::count(), 0u);
}

TEST_F(AnimatorTest, AnimatorWithinAScopePlaysOnARealTreeOfLayers) {
    Ref<ProbeLayer> root = newLayer();
    auto finish = makeFinish();
    {
        Core::AutoreleaseScope scope;
        auto* child = Core::create<ProbeLayer>();
        root->addSublayer(child);
        Drawing::Animator animator(1);
        animator.setTimingFunction(glAnimatorInterpolateLinear)
            .frame({0, 0, 10, 10}, {100, 50, 20, 20})
            .rotate(0, 90)
            .setFinishedAction(finish.get(), child)
            .animateOn(child);
    }
    Drawing::Layer* child = root->sublayers()[0].get();
    EXPECT_EQ(child->retainCount(), 1u);
    Core::Timer::tickAll(10);
    Core::Timer::tickAll(10.5);
    EXPECT_EQ(child->position, (Drawing::IntPoint{50, 25}));
    Core::Timer::tickAll(11);
    EXPECT_EQ(child->size, (Drawing::IntSize{20, 20}));
    EXPECT_NEAR(child->transform.data[1], -1.0f, 1e-6);
    EXPECT_EQ(finish->contexts, std::vector<void*>{child});
    root = nullptr;
}

}  // namespace
}  // namespace widgets_test
