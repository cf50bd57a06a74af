// The widget animator front: settings per step, truncation, key frames from dictionaries,
// and the finished action sent by selector to a weakly held target.

#include <climits>
#include <cmath>

#include "ViewsFixture.h"
#include "vannic/framework/Widgets/wrappers/GLAnimator.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"
#include "tests/test_support/UnansweredCalls.h"

namespace widgets_test {
namespace {

class GLAnimatorDoneTarget : public Object {
    DECLARE_CLASS(GLAnimatorDoneTarget, Object)
public:
    void done(Object* context) {
        calls.push_back(context);
        times.push_back(clock);
    }
    void bare() { calls.push_back(nullptr); }
    std::vector<Object*> calls;
    std::vector<double> times;
    double clock = 0;
};
BEGIN_METHODS(GLAnimatorDoneTarget)
METHOD("done:", &GLAnimatorDoneTarget::done)
METHOD("bare", &GLAnimatorDoneTarget::bare)
END_METHODS

class GLAnimatorTest : public ViewsTest {
protected:
    static Ref<GLView> newWidget() {
        Ref<GLView> view = GLView::create();
        view->layer()->size = {100, 100};
        return view;
    }
    // Ticks every 0.05 s from 10 through end, telling the target the time first.
    static void runUntil(double end, GLAnimatorDoneTarget* target = nullptr) {
        for (int i = 0; 10 + i * 0.05 <= end + 1e-9; ++i) {
            if (target) target->clock = 10 + i * 0.05;
            Core::Timer::tickAll(10 + i * 0.05);
        }
    }
    static Ref<Dictionary> frameDict(std::initializer_list<std::pair<const char*, double>> members) {
        Ref<Dictionary> d = Dictionary::mutableDictionary();
        for (const auto& [key, value] : members) d->setObject(Value(value), Value(key));
        return d;
    }
};

TEST_F(GLAnimatorTest, ShortFadeUsesEaseInOutQuad) {
    Ref<GLView> view = newWidget();
    GLAnimator::animatorWithDuration(0.1f)->fade(0, 0.5f).animateOn(view.get());
    Core::Timer::tickAll(10);     // starts the fade
    Core::Timer::tickAll(10.025);  // a quarter of the way: 0.5 * 2 * 0.25^2
    EXPECT_NEAR(view->alpha(), 0.0625f, 1e-4);
    Core::Timer::tickAll(10.075);  // three quarters: 0.5 * (1 - 2 * 0.25^2)
    EXPECT_NEAR(view->alpha(), 0.4375f, 1e-4);
    Core::Timer::tickAll(10.2);
    EXPECT_FLOAT_EQ(view->alpha(), 0.5f);
}

TEST_F(GLAnimatorTest, SettingsApplyOnlyToLaterSteps) {
    Ref<GLAnimator> animator = GLAnimator::animator();
    animator->fade(0, 1).delaySeconds(0.5f).repeatCount(3).timingFunc(3).scale(1, 2).timingFunc(7).rotate(0, 90);
    const auto& steps = animator->handle()->animations();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0]->delay, 0.0f);
    EXPECT_EQ(steps[0]->duration, 1.0f);
    EXPECT_EQ(steps[0]->repeatCount, 1u);
    EXPECT_EQ(steps[0]->timingFunction, glAnimatorInterpolateEaseInOutQuad);
    EXPECT_EQ(steps[1]->delay, 0.5f);
    EXPECT_EQ(steps[1]->repeatCount, 3u);
    EXPECT_EQ(steps[1]->timingFunction, glAnimatorInterpolateLinear);
    // An index outside the table leaves linear in force.
    EXPECT_EQ(steps[2]->timingFunction, glAnimatorInterpolateLinear);
}

TEST_F(GLAnimatorTest, TimingIndexTable) {
    const struct {
        int index;
        Drawing::TimingFunction expected;
    } cases[] = {{0, glAnimatorInterpolateEaseInQuad},   {1, glAnimatorInterpolateEaseOutQuad},
                 {2, glAnimatorInterpolateEaseInOutQuad}, {3, glAnimatorInterpolateLinear},
                 {-1, glAnimatorInterpolateEaseOutQuad},  {4, glAnimatorInterpolateEaseOutQuad}};
    for (const auto& c : cases) {
        Ref<GLAnimator> animator = GLAnimator::animator();
        animator->timingFunc(1).timingFunc(c.index).scale(1, 2);
        EXPECT_EQ(animator->handle()->animations()[0]->timingFunction, c.expected) << c.index;
    }
}

TEST_F(GLAnimatorTest, LinearScaleIsHalfWayAtHalfTime) {
    Ref<GLView> view = newWidget();
    GLAnimator::animator()->timingFunc(3).scale(1, 2).animateOn(view.get());
    Core::Timer::tickAll(10);
    Core::Timer::tickAll(10.5);
    EXPECT_NEAR(view->layer()->transform.data[0], 1.5f, 1e-4);
    EXPECT_NEAR(view->layer()->transform.data[5], 1.5f, 1e-4);
    runUntil(12);
}

TEST_F(GLAnimatorTest, FrameAndMoveTruncate) {
    Ref<GLAnimator> animator = GLAnimator::animator();
    animator->frame(makeRect(10.7, 0, 100.9, 50), makeRect(-3.9, 2.2, 7.5, 8.99)).move(Point{1.9, -1.9});
    const auto* frame = dynamic_cast<const Drawing::FrameAnimation*>(animator->handle()->animations()[0].get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->from.x, 10);
    EXPECT_EQ(frame->from.y, 0);
    EXPECT_EQ(frame->from.width, 100);
    EXPECT_EQ(frame->from.height, 50);
    EXPECT_EQ(frame->to.x, -3);
    EXPECT_EQ(frame->to.height, 8);
    const auto* move = dynamic_cast<const Drawing::TranslateAnimation*>(animator->handle()->animations()[1].get());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->from, (Drawing::IntPoint{1, -1}));
    EXPECT_EQ(move->to, (Drawing::IntPoint{1, -1}));

    // Out of the integer range: held at its ends.
    animator->move(Point{9.2e20, -9.2e20});
    const auto* far = dynamic_cast<const Drawing::TranslateAnimation*>(animator->handle()->animations()[2].get());
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->to, (Drawing::IntPoint{INT_MAX, INT_MIN}));
}

TEST_F(GLAnimatorTest, FinishedActionFiresOnceWithTheLastStep) {
    Ref<GLView> view = newWidget();
    Ref<GLAnimatorDoneTarget> target = make<GLAnimatorDoneTarget>();
    Ref<Object> context = make<Object>();
    GLAnimator::animator()
        ->fade(0, 1)
        .delaySeconds(0.5f)
        .scale(1, 2)
        .finishedTarget(target.get(), "done:", context.get())
        .animateOn(view.get());
    runUntil(13, target.get());
    ASSERT_EQ(target->calls.size(), 1u);
    EXPECT_EQ(target->calls[0], context.get());
    EXPECT_NEAR(target->times[0], 11.5, 0.051);
}

TEST_F(GLAnimatorTest, FinishedActionSkipsWhatIsGone) {
    // A freed target is never messaged; a freed context arrives as nil; a selector without
    // an argument is sent bare; one the target lacks is skipped.
    for (int which = 0; which < 4; ++which) {
        Ref<GLView> view = newWidget();
        Ref<GLAnimatorDoneTarget> target = make<GLAnimatorDoneTarget>();
        WeakRef<GLAnimatorDoneTarget> watch(target);
        Ref<Object> context = make<Object>();
        GLAnimator::animatorWithDuration(0.2f)
            ->fade(0, 1)
            .finishedTarget(target.get(), which == 2 ? "bare" : which == 3 ? "missing:" : "done:", context.get())
            .animateOn(view.get());
        if (which == 0) target = nullptr;
        if (which == 1) context = nullptr;
        ExpectUnansweredCalls unanswered;
        runUntil(11);
        EXPECT_EQ(unanswered.reported("missing:"), which == 3) << which;
        if (which == 0) {
            EXPECT_EQ(watch.lock(), nullptr);
            continue;
        }
        ASSERT_EQ(target->calls.size(), which == 3 ? 0u : 1u) << which;
        if (which != 3) {
            EXPECT_EQ(target->calls[0], nullptr) << which;
        }
    }
}

TEST_F(GLAnimatorTest, KeyframesLastUntilTheLastFrameAndTakeTheRepeatSetBefore) {
    Ref<Array> frames = Array::mutableArray();
    for (double t : {0.0, 0.5, 2.0}) frames->addObject(frameDict({{"sx", 1}, {"sy", 1}, {"alpha", 1}, {"frameTime", t}}));
    Ref<GLAnimator> animator = GLAnimator::animator();
    animator->repeatCount(4).delaySeconds(0.25f).timingFunc(0).transformKeyframes(frames.get(), Point{50.9, 10.2});
    animator->repeatCount(9).transformKeyframes(frames.get(), Point{0, 0});
    const auto* first = dynamic_cast<const Drawing::KeyframeAnimation*>(animator->handle()->animations()[0].get());
    const auto* second = dynamic_cast<const Drawing::KeyframeAnimation*>(animator->handle()->animations()[1].get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->duration, 2.0f);
    EXPECT_EQ(first->repeatCount, 4u);
    EXPECT_EQ(first->delay, 0.25f);
    EXPECT_EQ(first->timingFunction, glAnimatorInterpolateLinear);
    EXPECT_EQ(first->anchor, (Drawing::IntPoint{50, 10}));
    EXPECT_EQ(second->repeatCount, 9u);
}

TEST_F(GLAnimatorTest, SkewedFrameIsDrawnWithoutItsRotation) {
    Ref<GLView> view = newWidget();
    Ref<Array> frames = Array::mutableArray();
    // Missing members read 0: no scale would flatten the view, so both are given.
    frames->addObject(frameDict({{"sx", 1}, {"sy", 1}, {"qx", 0.2}, {"rz", 1.0}, {"alpha", 1}}));
    GLAnimator::animator()->transformKeyframes(frames.get(), Point{50, 50}).animateOn(view.get());
    Core::Timer::tickAll(10);
    const float* m = view->layer()->transform.data;
    EXPECT_NEAR(m[0], 1.0f, 1e-6);  // cos 1 would show here
    EXPECT_NEAR(m[1], 0.0f, 1e-6);
    EXPECT_NEAR(m[4], std::tan(0.2f), 1e-6);
    EXPECT_NEAR(m[5], 1.0f, 1e-6);
}

TEST_F(GLAnimatorTest, ApplyToSetsEndValuesWithoutFinishing) {
    Ref<GLView> view = newWidget();
    Ref<GLAnimatorDoneTarget> target = make<GLAnimatorDoneTarget>();
    Ref<GLAnimator> animator = GLAnimator::animatorWithDuration(5);
    animator->fade(1, 0.25f).finishedTarget(target.get(), "done:", nullptr).applyTo(view.get());
    Core::Timer::tickAll(10);
    EXPECT_FLOAT_EQ(view->alpha(), 0.25f);
    runUntil(10.2);
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(GLAnimatorTest, NothingRunsWithoutAViewOrSteps) {
    Ref<GLAnimatorDoneTarget> target = make<GLAnimatorDoneTarget>();
    Ref<GLView> view = newWidget();
    GLAnimator::animator()->finishedTarget(target.get(), "done:", nullptr).animateOn(view.get());
    GLAnimator::animator()->fade(0, 1).animateOn(nullptr).applyTo(nullptr);
    EXPECT_TRUE(view->layer()->animations().empty());
    runUntil(11);
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(GLAnimatorTest, DictionaryGetterAnswersOnlyAnimators) {
    Ref<Dictionary> d = Dictionary::mutableDictionary();
    Ref<GLAnimator> animator = GLAnimator::animator();
    d->setObject(Value(animator), Value("a"));
    d->setObject(Value("text"), Value("b"));
    EXPECT_EQ(glanimatorForKey(d.get(), Value("a")), animator);
    EXPECT_EQ(glanimatorForKey(d.get(), Value("b")), nullptr);
    EXPECT_EQ(glanimatorForKey(d.get(), Value("c")), nullptr);
    EXPECT_EQ(glanimatorForKey(nullptr, Value("a")), nullptr);
}

}  // namespace
}  // namespace widgets_test
