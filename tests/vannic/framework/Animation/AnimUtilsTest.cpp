#include "vannic/framework/Animation/AnimUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITextView.h"
#include "tests/vannic/framework/Animation/AnimationTestSupport.h"
#include "vannic/framework/Animation/AnimatedText.h"

namespace {

class FadeOutListener : public Object {
    DECLARE_CLASS(FadeOutListener, Object)
public:
    void faded(const Value& argument) { arguments.push_back(argument); }
    std::vector<Value> arguments;
};

}  // namespace

BEGIN_METHODS(FadeOutListener)
METHOD("faded:", &FadeOutListener::faded)
END_METHODS

namespace {

class AnimUtilsTest : public ViewAnimationTest {
protected:
    void SetUp() override {
        ViewAnimationTest::SetUp();
        savedScaling_ = ConfigManager::instance().C_SCALING_FACTOR();
    }
    void TearDown() override {
        ConfigManager::instance().setC_SCALING_FACTOR(savedScaling_);
        ViewAnimationTest::TearDown();
    }
    float savedScaling_ = 1;
};

using Fill = CAAnimation::FillMode;

// One row of the effects' contract: where the animation goes and how it runs.
struct EffectRow {
    const char* name;
    std::function<void(UIView*)> run;
    const char* key;
    const char* keyPath;
    std::vector<double> values;  // from and to, or the key frames
    double duration;
    double repeat;
    bool autoreverses;
    bool removed;
    Fill fill;
    double beginsAfter;          // seconds after now; -1: when added
    const char* timing;          // the timing function's name, or none
};

bool sameCurve(const CAMediaTimingFunction* f, const char* name) {
    if (!name) return f == nullptr;
    Ref<CAMediaTimingFunction> expected = CAMediaTimingFunction::functionWithName(name);
    return f && f->controlPointAtIndex(1) == expected->controlPointAtIndex(1) &&
           f->controlPointAtIndex(2) == expected->controlPointAtIndex(2);
}

TEST_F(AnimUtilsTest, EveryEffectRunsUnderItsKeyWithItsValuesAndTiming) {
    const double pi = std::numbers::pi;
    const double forever = INFINITY;
    // The view's frame is (10, 10, 100, 40).
    const std::vector<EffectRow> rows = {
        {"pulse", [](UIView* v) { AnimUtils::pulse(v); }, "pulse", "transform.scale", {1.0, 1.25}, 1.0, 2147483647, true, true,
         Fill::Removed, -1, "easeInEaseOut"},
        {"pulse 4", [](UIView* v) { AnimUtils::pulse(v, 1, 2, 0.5, 4); }, "pulse", "transform.scale", {1, 2}, 0.5, 4, true, true,
         Fill::Removed, -1, "easeInEaseOut"},
        {"singlePulse", [](UIView* v) { AnimUtils::singlePulse(v); }, "pulse", "transform.scale", {1.0, 1.25}, 1.0, 1, true, true,
         Fill::Removed, -1, "easeInEaseOut"},
        {"glow", [](UIView* v) { AnimUtils::glow(v); }, "glow", "opacity", {0.5, 1.0}, 0.5, forever, true, true, Fill::Removed, -1,
         "easeInEaseOut"},
        {"spin", [](UIView* v) { AnimUtils::spin(v); }, "spin", "transform.rotation", {0, pi}, 10, forever, false, true,
         Fill::Removed, -1, nullptr},
        {"scalePopIn", [](UIView* v) { AnimUtils::scalePopIn(v, 0.4, 0.5); }, "scalePopIn", "transform.scale",
         {0, 0.4, 0.8, 1.1, 1.0}, 0.4, 0, false, false, Fill::Backwards, 0.5, nullptr},
        {"scalePopOut", [](UIView* v) { AnimUtils::scalePopOut(v, 0.4, 0.25); }, "scalePopOut", "transform.scale",
         {1.0, 1.1, 0.8, 0.4, 0}, 0.4, 0, false, false, Fill::Forwards, 0.25, nullptr},
        {"fadeIn", [](UIView* v) { AnimUtils::fadeIn(v); }, "fadein", "opacity", {0, 1}, 0.2, 0, false, true, Fill::Backwards, 0,
         nullptr},
        {"fadeIn delay", [](UIView* v) { AnimUtils::fadeIn(v, 0.3); }, "fadein", "opacity", {0, 1}, 0.2, 0, false, true,
         Fill::Backwards, 0.3, nullptr},
        {"fadeIn range", [](UIView* v) { AnimUtils::fadeIn(v, 0.2, 0.7, 0.6, 0.1); }, "fadein", "opacity", {0.2, 0.7}, 0.6, 0,
         false, true, Fill::Removed, 0.1, nullptr},
        {"scaleIn", [](UIView* v) { AnimUtils::scaleIn(v); }, "scalein", "transform.scale", {0.25, 1.0}, 0.1, 0, false, true,
         Fill::Forwards, -1, "easeIn"},
        {"spinIn", [](UIView* v) { AnimUtils::spinIn(v); }, "spinin", "transform.rotation", {0, 2 * pi}, 0.2, 0, false, true,
         Fill::Forwards, -1, nullptr},
        {"slideIn", [](UIView* v) { AnimUtils::slideIn(v, 0.2); }, "slide-in", "transform.translation.x", {-100, 10}, 0.2, 0,
         false, true, Fill::Removed, 0.2, "easeOut"},
        {"fadeOut duration", [](UIView* v) { AnimUtils::fadeOut(v, 0.7); }, "fadeoutWithDuration", "opacity", {1, 0}, 0.7, 0,
         false, true, Fill::Removed, -1, nullptr},
        {"fadeOut target", [](UIView* v) { AnimUtils::fadeOut(v, nullptr, "faded:", Value()); }, "fadeout", "opacity", {1, 0},
         0.2, 0, false, true, Fill::Backwards, -1, nullptr},
        {"jiggle", [](UIView* v) { AnimUtils::jiggle(v, 0.6, 0.1); }, "jiggleAnimation", "transform", {}, 0.6, 0, false, true,
         Fill::Forwards, 0.1, nullptr},
    };
    for (const EffectRow& row : rows) {
        SCOPED_TRACE(row.name);
        Ref<UIView> v = view();
        row.run(v.get());
        ASSERT_EQ(v->layer()->animationKeys(), std::vector<String>{String(row.key)});
        Ref<CAAnimation> a = v->layer()->animationForKey(row.key);
        auto* property = dynamic_cast<CAPropertyAnimation*>(a.get());
        ASSERT_TRUE(property);
        EXPECT_EQ(property->keyPath(), row.keyPath);
        std::vector<double> values;
        if (auto* basic = dynamic_cast<CABasicAnimation*>(a.get())) {
            values = {basic->fromValue().doubleValue(), basic->toValue().doubleValue()};
        } else if (auto* frames = dynamic_cast<CAKeyframeAnimation*>(a.get()); frames && !row.values.empty()) {
            for (const Value& f : frames->values()) values.push_back(f.doubleValue());
        }
        EXPECT_EQ(values, row.values);
        EXPECT_EQ(a->duration(), row.duration);
        EXPECT_EQ(a->repeatCount(), row.repeat);
        EXPECT_EQ(a->autoreverses(), row.autoreverses);
        EXPECT_EQ(a->isRemovedOnCompletion(), row.removed);
        EXPECT_EQ(a->fillMode(), row.fill);
        if (row.beginsAfter >= 0) EXPECT_DOUBLE_EQ(a->beginTime(), CACurrentMediaTime() + row.beginsAfter);
        if (row.beginsAfter < 0) EXPECT_EQ(a->beginTime(), 0);
        EXPECT_TRUE(sameCurve(a->timingFunction().get(), row.timing));
        v->removeFromSuperview();
    }
}

TEST_F(AnimUtilsTest, KeyFrameEffectsEaseEachSegmentTheirOwnWay) {
    Ref<UIView> v = view();
    AnimUtils::scalePopIn(v.get(), 0.4, 0);
    AnimUtils::scalePopOut(v.get(), 0.4, 0);
    AnimUtils::jiggle(v.get(), 0.4, 0);
    struct Case {
        const char* key;
        std::vector<const char*> curves;
    };
    for (const Case& c : {Case{"scalePopIn", {"easeOut", "linear", "linear", "easeInEaseOut", "easeIn"}},
                          Case{"scalePopOut", {"easeIn", "easeInEaseOut", "linear", "linear", "easeOut"}},
                          Case{"jiggleAnimation", {"easeOut", "easeInEaseOut", "easeInEaseOut", "easeInEaseOut", "easeInEaseOut"}}}) {
        SCOPED_TRACE(c.key);
        auto frames = cast<CAKeyframeAnimation>(v->layer()->animationForKey(c.key));
        ASSERT_TRUE(frames);
        ASSERT_EQ(frames->timingFunctions().size(), c.curves.size());
        for (size_t i = 0; i < c.curves.size(); ++i) EXPECT_TRUE(sameCurve(frames->timingFunctions()[i].get(), c.curves[i])) << i;
    }
}

TEST_F(AnimUtilsTest, JiggleSquashesAboutTheBottomCentreWithoutMovingTheView) {
    Ref<UIView> v = view(makeRect(10, 10, 100, 40));
    const Rect before = v->layer()->frame();
    AnimUtils::jiggle(v.get(), 0.4, 0);
    EXPECT_EQ(v->layer()->anchorPoint(), (Point{0.5, 1.0}));
    EXPECT_EQ(v->layer()->frame(), before);
    auto frames = cast<CAKeyframeAnimation>(v->layer()->animationForKey("jiggleAnimation"));
    ASSERT_EQ(frames->values().size(), 5u);
    EXPECT_EQ(transformFromValue(frames->values()[1]), AffineTransform::makeScale(0.8, 1.2));
    EXPECT_EQ(transformFromValue(frames->values()[4]), AffineTransform::identity());
}

TEST_F(AnimUtilsTest, ASecondEffectReplacesTheFirst) {
    Ref<UIView> v = view();
    AnimUtils::fadeIn(v.get());
    AnimUtils::fadeIn(v.get(), 0.5, 0.9, 1, 0);
    ASSERT_EQ(v->layer()->animationKeys().size(), 1u);
    auto fade = cast<CABasicAnimation>(v->layer()->animationForKey("fadein"));
    EXPECT_EQ(fade->fromValue().doubleValue(), 0.5);
    at(0.5);
    EXPECT_NEAR(shown(v.get(), "opacity"), 0.7, 1e-9);
}

TEST_F(AnimUtilsTest, PopInWaitsAtZeroThenPopsThroughItsOvershootAndStays) {
    Ref<UIView> v = view();
    AnimUtils::scalePopIn(v.get(), 0.4, 0.5);
    at(0.25);
    EXPECT_NEAR(shown(v.get(), "transform.scale"), 0, 1e-9);
    at(0.5 + 0.3);  // the fourth key time
    EXPECT_NEAR(shown(v.get(), "transform.scale"), 1.1, 1e-9);
    at(2);
    EXPECT_NEAR(shown(v.get(), "transform.scale"), 1.0, 1e-9);
    EXPECT_TRUE(v->layer()->animationForKey("scalePopIn"));
}

TEST_F(AnimUtilsTest, FadeOutTellsItsTargetOnceEvenWhenCutShort) {
    for (bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort);
        Ref<UIView> v = view();
        auto listener = make<FadeOutListener>();
        auto argument = make<Object>();
        AnimUtils::fadeOut(v.get(), listener.get(), "faded:", Value(argument));
        EXPECT_EQ(v->layer()->opacity(), 0);
        at(0.1);
        EXPECT_NEAR(shown(v.get(), "opacity"), 0.5, 1e-9);
        if (cutShort) v->layer()->removeAllAnimations();
        at(1);
        ASSERT_EQ(listener->arguments.size(), 1u);
        EXPECT_EQ(listener->arguments[0].object(), argument.get());
        EXPECT_EQ(shown(v.get(), "opacity"), 0);
        clock_->set(kStart);
    }
}

TEST_F(AnimUtilsTest, TappingMovesUpAndRightByTheScaledTenWhileShrinking) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    struct Case {
        bool right;
        double dx;
    };
    for (const Case& c : {Case{false, 20}, Case{true, -16}}) {
        Ref<UIView> hand = view(makeRect(0, 0, 30, 60));
        if (c.right) AnimUtils::rightTapping(hand.get(), {200, 100});
        else AnimUtils::tapping(hand.get(), {200, 100});
        EXPECT_EQ(hand->center(), (Point{185, 120}));
        at(0.5);
        EXPECT_NEAR(shown(hand.get(), "transform.scale"), 0.8, 1e-9);
        EXPECT_NEAR(shown(hand.get(), "transform.translation.x"), c.dx, 1e-9);
        EXPECT_NEAR(shown(hand.get(), "transform.translation.y"), -20, 1e-9);
        at(1.0);  // and back
        EXPECT_NEAR(shown(hand.get(), "transform.translation.y"), 0, 1e-9);
        hand->layer()->removeAllAnimations();
        clock_->set(kStart);
    }
}

TEST_F(AnimUtilsTest, ReturnedAnimationsSpreadTheirValuesOverTheirDuration) {
    Ref<CAKeyframeAnimation> twitch = AnimUtils::twitch();
    EXPECT_EQ(twitch->keyPath(), "transform.rotation.z");
    EXPECT_EQ(twitch->duration(), 2);
    ASSERT_EQ(twitch->values().size(), 34u);
    EXPECT_NEAR(twitch->values()[1].doubleValue(), -10 * std::numbers::pi / 180, 1e-7);
    EXPECT_NEAR(twitch->values()[3].doubleValue(), 10 * std::numbers::pi / 180, 1e-7);
    for (size_t i = 4; i < 34; ++i) EXPECT_EQ(twitch->values()[i].doubleValue(), 0);
    // Half-way through the second of 33 segments: half of -10 degrees.
    EXPECT_NEAR(twitch->valueAt(1.5 / 33).doubleValue(), -0.1745329 / 2, 1e-9);

    Ref<CAKeyframeAnimation> jump = AnimUtils::jumpWithHeight(30, 0.6);
    std::vector<double> heights;
    for (const Value& h : jump->values()) heights.push_back(h.doubleValue());
    EXPECT_EQ(heights, (std::vector<double>{-10, -20, -30, -20, -10, 0}));

    Ref<CAKeyframeAnimation> flash = AnimUtils::flashFade();
    EXPECT_EQ(flash->duration(), 1.8);
    EXPECT_EQ(flash->values().size(), 9u);
    for (const Ref<CAKeyframeAnimation>& a : {twitch, jump, flash}) {
        EXPECT_FALSE(a->isRemovedOnCompletion());
        EXPECT_EQ(a->fillMode(), Fill::Forwards);
        EXPECT_EQ(a->beginTime(), CACurrentMediaTime());
    }
}

TEST_F(AnimUtilsTest, MenuItemsFlyInFromBelowTheCentre) {
    Ref<UIView> menu = view(makeRect(0, 0, 300, 200));
    Ref<UIView> item = addView(menu.get(), makeRect(20, 30, 60, 40));
    AnimUtils::animateMenu(menu.get());
    auto slide = cast<CABasicAnimation>(item->layer()->animationForKey("slide-in"));
    ASSERT_TRUE(slide);
    EXPECT_EQ(sizeFromValue(slide->fromValue()), (Size{150 - 30 - 20, 130}));
    EXPECT_TRUE(item->layer()->animationForKey("scale-in"));
    EXPECT_TRUE(item->layer()->animationForKey("fade-in"));
    at(0.2);
    EXPECT_TRUE(item->layer()->animationKeys().empty());
}

TEST_F(AnimUtilsTest, RockingSwingsBetweenMinusAndPlusTheAngle) {
    Ref<UIView> v = view();
    AnimUtils::rockBackAndForth(v.get(), 10, 0.5, 0.2);
    const double angle = 10 * std::numbers::pi / 180;
    at(0.1);
    EXPECT_NEAR(shown(v.get(), "transform.rotation"), -angle, 1e-9);
    at(0.7);
    EXPECT_NEAR(shown(v.get(), "transform.rotation"), angle, 1e-9);
    at(1.2);
    EXPECT_NEAR(shown(v.get(), "transform.rotation"), -angle, 1e-9);
}

TEST_F(AnimUtilsTest, NilViewsChangeNothing) {
    for (const auto& run : std::vector<std::function<void()>>{
             [] { AnimUtils::pulse(nullptr); }, [] { AnimUtils::glow(nullptr); }, [] { AnimUtils::spin(nullptr); },
             [] { AnimUtils::scalePopIn(nullptr, 1, 0); }, [] { AnimUtils::scalePopOut(nullptr, 1, 0); },
             [] { AnimUtils::fadeIn(nullptr); }, [] { AnimUtils::scaleIn(nullptr); }, [] { AnimUtils::spinIn(nullptr); },
             [] { AnimUtils::slideIn(nullptr); }, [] { AnimUtils::fadeOut(nullptr, 1); }, [] { AnimUtils::gleam(nullptr); },
             [] { AnimUtils::animateMenu(nullptr); }, [] { AnimUtils::rockBackAndForth(nullptr, 5, 1, 0); },
             [] { AnimUtils::tapping(nullptr, {}); }, [] { AnimUtils::jiggle(nullptr, 1, 0); },
             [] { AnimUtils::animateLabel(nullptr, "x"); }}) {
        run();
    }
    EXPECT_FALSE(AnimUtils::animateTextView(nullptr, "x"));
    at(1);
}

// ---- typewriter ----

class TypewriterTest : public AnimUtilsTest {
protected:
    // The label's text after each tick of the given interval.
    std::vector<std::string> ticks(UILabel* label, int count, double interval) {
        std::vector<std::string> texts;
        for (int i = 1; i <= count; ++i) {
            at(startedAt_ + i * interval);
            texts.push_back(label->text().str());
        }
        return texts;
    }
    double startedAt_ = 0;
};

TEST_F(TypewriterTest, ALabelTypesOutOneCharacterPerTickThenStops) {
    auto label = make<UILabel>(makeRect(0, 0, 100, 20));
    label->setText("old");
    AnimUtils::animateLabel(label.get(), "abc");
    EXPECT_EQ(ticks(label.get(), 4, 0.05), (std::vector<std::string>{"", "a", "ab", "abc"}));
    WeakRef<UILabel> watch(label);
    at(0.25);  // the fifth tick ends it and lets go of the label
    at(1);
    label->setText("changed");
    at(2);
    EXPECT_EQ(label->text(), "changed");
    label = nullptr;
    EXPECT_TRUE(watch.expired());
}

TEST_F(TypewriterTest, ASecondCallStopsTheFirstAndStartsEmpty) {
    auto label = make<UILabel>(makeRect(0, 0, 100, 20));
    AnimUtils::animateLabel(label.get(), "hello");
    at(0.15);
    EXPECT_EQ(label->text(), "he");
    AnimUtils::animateLabel(label.get(), "xyz");
    startedAt_ = 0.15;
    EXPECT_EQ(ticks(label.get(), 5, 0.05), (std::vector<std::string>{"", "x", "xy", "xyz", "xyz"}));
    // The same text again changes nothing.
    AnimUtils::animateLabel(label.get(), "xyz");
    at(1);
    EXPECT_EQ(label->text(), "xyz");
}

TEST_F(TypewriterTest, CharactersOutsideTheBasicPlaneCountTwiceAndAreNeverCut) {
    auto label = make<UILabel>(makeRect(0, 0, 100, 20));
    AnimUtils::animateLabel(label.get(), "a\xF0\x9F\x90\xB2" "b");  // a, a dragon (two units), b
    EXPECT_EQ(ticks(label.get(), 5, 0.05),
              (std::vector<std::string>{"", "a", "a", "a\xF0\x9F\x90\xB2", "a\xF0\x9F\x90\xB2" "b"}));
}

TEST_F(TypewriterTest, ATextViewTypesTwiceAsFastAndAnswersWhetherItRuns) {
    auto textView = make<UITextView>(makeRect(0, 0, 100, 60));
    Ref<AnimatedTextViewText> typing = AnimUtils::animateTextView(textView.get(), "ab");
    ASSERT_TRUE(typing);
    std::vector<std::string> texts;
    for (int i = 1; i <= 3; ++i) {
        at(i * 0.025);
        texts.push_back(textView->text().str());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"", "a", "ab"}));
    EXPECT_FALSE(typing->isAnimating());
    at(0.1);
    EXPECT_FALSE(typing->timer());
    EXPECT_FALSE(AnimUtils::animateTextView(textView.get(), "ab"));

    // A second one stops the first.
    Ref<AnimatedTextViewText> first = AnimUtils::animateTextView(textView.get(), "first");
    Ref<AnimatedTextViewText> second = AnimUtils::animateTextView(textView.get(), "second");
    EXPECT_FALSE(first->timer());
    at(1);
    EXPECT_EQ(textView->text(), "second");
}

}  // namespace
