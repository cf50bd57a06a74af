#include <cmath>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIView.h"
#include "tests/base/platform/ui/UITestSupport.h"

namespace {

double number(const Value& v) { return v.doubleValue(); }

// Records what it hears, in order.
class Listener : public Object, public CAAnimationDelegate {
    DECLARE_CLASS(Listener, Object)
public:
    void animationDidStart(CAAnimation* a) override { events.push_back("start " + name(a)); }
    void animationDidStop(CAAnimation* a, bool finished) override {
        events.push_back("stop " + name(a) + (finished ? " finished" : " unfinished"));
    }
    void finishedSwitching(const String& id, bool finished, const Value& context) {
        events.push_back("did-stop " + id.str() + (finished ? " YES " : " NO ") + context.description().str());
    }
    void willStart(const String& id) { events.push_back("will-start " + id.str()); }
    std::string name(CAAnimation* a) const {
        auto* p = dynamic_cast<CAPropertyAnimation*>(a);
        return p ? p->keyPath().str() : "?";
    }
    std::vector<std::string> events;
};

}  // namespace

BEGIN_METHODS(Listener)
    METHOD("finishedSwitching:finished:context:", &Listener::finishedSwitching)
    METHOD("willStart:", &Listener::willStart)
END_METHODS

namespace {

class AnimationTest : public UITest {
protected:
    // Moves the clock to t seconds after the start and runs what is due.
    void at(double t) {
        clock_->set(1000 + t);
        RunLoop::main().runOnce();
    }
    Ref<CABasicAnimation> move(double from, double to, double duration = 1) {
        auto a = CABasicAnimation::animationWithKeyPath("position.x");
        a->setFromValue(Value(from));
        a->setToValue(Value(to));
        a->setDuration(duration);
        return a;
    }
    double x() const { return number(layer_->presentationValueForKeyPath("position.x")); }

    Ref<CALayer> layer_ = CALayer::layer();
};

// Hand computation for the ease-in-out curve (0.42, 0, 0.58, 1) at the Bézier parameter
// s = 0.25: x = 3(0.75^2)(0.25)(0.42) + 3(0.75)(0.25^2)(0.58) + 0.25^3 = 0.274375,
// y = 3(0.75)(0.25^2) + 0.25^3 = 0.15625; at s = 0.5 both are 0.5.
TEST_F(AnimationTest, TimingFunctionsFollowTheirCubicPoints) {
    auto ease = CAMediaTimingFunction::functionWithName("easeInEaseOut");
    ASSERT_TRUE(ease);
    EXPECT_NEAR(ease->evaluate(0.274375), 0.15625, 1e-9);
    EXPECT_NEAR(ease->evaluate(0.5), 0.5, 1e-9);
    EXPECT_NEAR(ease->evaluate(1 - 0.274375), 1 - 0.15625, 1e-9);
    EXPECT_EQ(ease->controlPointAtIndex(1), (Point{0.42, 0}));
    EXPECT_EQ(ease->evaluate(-1), 0);
    EXPECT_EQ(ease->evaluate(2), 1);
    EXPECT_NEAR(CAMediaTimingFunction::functionWithName("linear")->evaluate(0.3), 0.3, 1e-9);
    EXPECT_FALSE(CAMediaTimingFunction::functionWithName("bouncy"));

    layer_->setPosition({7, 0});
    auto a = move(0, 100);
    a->setTimingFunction(ease);
    layer_->addAnimation(a.get(), "move");
    at(0.274375);
    EXPECT_NEAR(x(), 15.625, 1e-6);
    at(0.5);
    EXPECT_NEAR(x(), 50, 1e-6);
    EXPECT_EQ(number(layer_->valueForKeyPath("position.x")), 7);  // its own value stays
    at(1);
    EXPECT_EQ(x(), 7);
}

TEST_F(AnimationTest, BeginTimeAndFillModes) {
    struct Case {
        CAAnimation::FillMode fill;
        bool removed;
        double during, before, after;  // x at 0.75, during the delay, and after the end
    };
    using F = CAAnimation::FillMode;
    for (const Case& c : {Case{F::Removed, true, 25, 7, 7}, Case{F::Backwards, true, 25, 0, 7},
                          Case{F::Forwards, true, 25, 7, 7}, Case{F::Forwards, false, 25, 7, 100},
                          Case{F::Both, false, 25, 0, 100}, Case{F::Removed, false, 25, 7, 7}}) {
        clock_->set(1000);
        auto layer = CALayer::layer();
        layer->setPosition({7, 0});
        auto a = move(0, 100);
        a->setBeginTime(CACurrentMediaTime() + 0.5);
        a->setFillMode(c.fill);
        a->setRemovedOnCompletion(c.removed);
        layer->addAnimation(a.get(), "move");
        auto shown = [&] { return number(layer->presentationValueForKeyPath("position.x")); };
        at(0.25);
        EXPECT_EQ(shown(), c.before) << static_cast<int>(c.fill) << c.removed;
        at(0.75);
        EXPECT_NEAR(shown(), c.during, 1e-9);
        at(2);
        EXPECT_EQ(shown(), c.after) << static_cast<int>(c.fill) << c.removed;
        EXPECT_EQ(layer->animationKeys().size(), c.removed ? 0u : 1u);
    }
}

TEST_F(AnimationTest, FractionalRepeatAndAutoreverse) {
    auto half = move(0, 100);
    half->setRepeatCount(2.5);
    half->setFillMode(CAAnimation::FillMode::Forwards);
    half->setRemovedOnCompletion(false);
    EXPECT_EQ(half->activeDuration(), 2.5);
    layer_->addAnimation(half.get(), "move");
    at(1.25);
    EXPECT_NEAR(x(), 25, 1e-9);
    at(2.4);
    EXPECT_NEAR(x(), 40, 1e-9);
    at(10);
    EXPECT_NEAR(x(), 50, 1e-9);  // ends half-way through its third pass

    auto back = move(0, 100);
    back->setAutoreverses(true);
    back->setRepeatCount(2);
    back->setFillMode(CAAnimation::FillMode::Forwards);
    back->setRemovedOnCompletion(false);
    EXPECT_EQ(back->activeDuration(), 4);
    layer_->addAnimation(back.get(), "move");  // at 10
    at(10.25);
    EXPECT_NEAR(x(), 25, 1e-9);
    at(11.25);
    EXPECT_NEAR(x(), 75, 1e-9);  // on the way back
    at(12.5);
    EXPECT_NEAR(x(), 50, 1e-9);  // second pass
    at(20);
    EXPECT_NEAR(x(), 0, 1e-9);  // ends where it began
}

TEST_F(AnimationTest, KeyFramesGroupsAndTransformKeyPaths) {
    auto frames = CAKeyframeAnimation::animationWithKeyPath("position.x");
    frames->setValues({Value(0.0), Value(100.0), Value(50.0)});
    frames->setKeyTimes({0, 0.8, 1});
    frames->setDuration(1);
    layer_->addAnimation(frames.get(), "frames");
    at(0.4);
    EXPECT_NEAR(x(), 50, 1e-9);
    at(0.9);
    EXPECT_NEAR(x(), 75, 1e-9);
    frames->setCalculationMode("discrete");
    EXPECT_EQ(number(frames->valueAt(0.79)), 0);
    EXPECT_EQ(number(frames->valueAt(0.8)), 100);

    // A group's children count their begin from the group's.
    auto turn = CABasicAnimation::animationWithKeyPath("transform.rotation");
    turn->setFromValue(Value(0.0));
    turn->setToValue(Value(M_PI / 2));
    turn->setBeginTime(1);
    turn->setDuration(1);
    auto group = make<CAAnimationGroup>();
    group->setAnimations({turn});
    group->setDuration(2);
    layer_->addAnimation(group.get(), "group");  // at 0.9
    at(1.4);
    EXPECT_TRUE(layer_->presentationValueForKeyPath("transform").isEqual(Value(make<GeometryValue>(AffineTransform{}))));
    at(2.4);
    const AffineTransform t = transformFromValue(layer_->presentationValueForKeyPath("transform"));
    EXPECT_NEAR(t.a, std::cos(M_PI / 4), 1e-9);
    EXPECT_NEAR(t.b, std::sin(M_PI / 4), 1e-9);
    EXPECT_NEAR(number(layer_->presentationValueForKeyPath("transform.rotation")), M_PI / 4, 1e-9);
}

TEST_F(AnimationTest, DelegatesHearStartAndStopOnceAndReplacementStopsTheOldOne) {
    auto listener = make<Listener>();
    auto first = move(0, 100);
    first->setDelegate(listener.get());
    layer_->addAnimation(first.get(), "move");
    EXPECT_TRUE(listener->events.empty());  // not before the run loop turns
    at(0.1);
    auto second = CABasicAnimation::animationWithKeyPath("opacity");
    second->setDuration(1);
    second->setDelegate(listener.get());
    layer_->addAnimation(second.get(), "move");
    EXPECT_EQ(layer_->animationForKey("move"), second);
    at(0.2);
    at(1.5);
    at(5);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"start position.x", "stop position.x unfinished",
                                                          "start opacity", "stop opacity finished"}));
}

TEST_F(AnimationTest, ADelegateThatIsGoneHearsNothing) {
    auto listener = make<Listener>();
    auto a = move(0, 100);
    a->setDelegate(listener.get());
    layer_->addAnimation(a.get(), "move");
    listener = nullptr;
    at(0.5);
    at(2);  // nothing to call, nothing breaks
    EXPECT_FALSE(a->delegate());
}

TEST_F(AnimationTest, NonFiniteAnimationsAreRefused) {
    auto bad = move(0, NAN);
    layer_->addAnimation(bad.get(), "bad");
    auto slow = move(0, 1);
    slow->setDuration(INFINITY);
    layer_->addAnimation(slow.get(), "slow");
    auto frames = CAKeyframeAnimation::animationWithKeyPath("position");
    frames->setValues({Value(make<GeometryValue>(Point{0, INFINITY}))});
    layer_->addAnimation(frames.get(), "frames");
    EXPECT_TRUE(layer_->animationKeys().empty());
    // For ever is a number of repeats.
    auto forever = move(0, 1);
    forever->setRepeatCount(INFINITY);
    layer_->addAnimation(forever.get(), "forever");
    EXPECT_EQ(layer_->animationKeys().size(), 1u);
}

// ---- view animations ----

TEST_F(AnimationTest, ViewAnimationBlockWithDelayCurveAndDidStopSelector) {
    auto view = addView(window_.get(), makeRect(0, 0, 20, 20));  // centre (10, 10)
    auto listener = make<Listener>();
    UIView::beginAnimations("slide", Value("ctx"));
    UIView::setAnimationDuration(1);
    UIView::setAnimationDelay(0.5);
    UIView::setAnimationCurve(UIView::AnimationCurveLinear);
    UIView::setAnimationDelegate(listener.get());
    UIView::setAnimationWillStartSelector("willStart:");
    UIView::setAnimationDidStopSelector("finishedSwitching:finished:context:");
    view->setCenter({110, 10});
    view->setAlpha(1);  // no change, no animation
    UIView::commitAnimations();
    EXPECT_EQ(view->center(), (Point{110, 10}));  // the model moves at once
    CALayer* layer = view->layer();
    EXPECT_EQ(layer->animationKeys(), std::vector<String>{"position"});
    at(0.25);
    EXPECT_EQ(pointFromValue(layer->presentationValueForKeyPath("position")), (Point{10, 10}));
    at(1);
    EXPECT_EQ(pointFromValue(layer->presentationValueForKeyPath("position")), (Point{60, 10}));
    at(1.6);
    at(3);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"will-start slide", "did-stop slide YES ctx"}));
}

TEST_F(AnimationTest, BlockAnimationsCompleteOnceAndAReplacedOneUnfinished) {
    auto view = addView(window_.get(), makeRect(0, 0, 20, 20));
    std::vector<std::string> done;
    UIView::animateWithDuration(1, [&] { view->setAlpha(0); }, [&](bool f) { done.push_back(f ? "first YES" : "first NO"); });
    at(0.5);
    EXPECT_NEAR(number(view->layer()->presentationValueForKeyPath("opacity")), 0.5, 0.01);  // ease-in-out at half
    UIView::animateWithDuration(1, 0, UIView::AnimationOptionBeginFromCurrentState, [&] { view->setAlpha(1); },
                                [&](bool f) { done.push_back(f ? "second YES" : "second NO"); });
    // From where it stood, not from the model's 0.
    EXPECT_NEAR(number(view->layer()->presentationValueForKeyPath("opacity")), 0.5, 0.01);
    at(0.6);
    EXPECT_EQ(done, std::vector<std::string>{"first NO"});
    at(2);
    EXPECT_EQ(done, (std::vector<std::string>{"first NO", "second YES"}));

    // Nothing animated still completes, on the next pass.
    bool empty = false;
    UIView::animateWithDuration(1, [] {}, [&](bool f) { empty = f; });
    EXPECT_FALSE(empty);
    RunLoop::main().runOnce();
    EXPECT_TRUE(empty);
}

TEST_F(AnimationTest, ABlockChangingOneKeyTwiceStillFinishes) {
    auto view = addView(window_.get(), makeRect(0, 0, 20, 20));
    std::vector<bool> done;
    UIView::animateWithDuration(1, [&] {
        view->setFrame(makeRect(50, 0, 20, 20));
        view->setCenter({100, 100});
    }, [&](bool f) { done.push_back(f); });
    at(2);
    EXPECT_EQ(done, std::vector<bool>{true});
}

// A block started by another's completion on the same view, due at once, still ends.
TEST_F(AnimationTest, ABlockStartedFromACompletionOnTheSameViewEnds) {
    auto view = addView(window_.get(), makeRect(0, 0, 20, 20));
    std::vector<int> done;
    UIView::animateWithDuration(0.35, [&] { view->setAlpha(0.5); }, [&](bool) {
        done.push_back(1);
        UIView::animateWithDuration(0.15, [&] { view->setAlpha(0.2); }, [&](bool) { done.push_back(2); });
    });
    // Timer by timer, so the first block ends exactly when its timer is due.
    RunLoop::main().runUntilDate(1000.4);
    EXPECT_EQ(done, std::vector<int>{1});
    RunLoop::main().runUntilDate(1001);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    EXPECT_TRUE(view->layer()->animationKeys().empty());
}

TEST_F(AnimationTest, ADeadViewAnimationDelegateIsNotCalled) {
    auto view = addView(window_.get(), makeRect(0, 0, 20, 20));
    auto listener = make<Listener>();
    UIView::beginAnimations("gone", Value());
    UIView::setAnimationDelegate(listener.get());
    UIView::setAnimationDidStopSelector("finishedSwitching:finished:context:");
    view->setAlpha(0.5);
    UIView::commitAnimations();
    listener = nullptr;
    at(5);
    EXPECT_TRUE(view->layer()->animationKeys().empty());
}

}  // namespace

namespace {

// A view fading out takes no touch, nor one an animation keeps faded out; a view fading in
// (a dialog's backdrop, which must keep touches from the board under it) takes them, as
// does one whose fade-out is removed at its end (it shows again).
TEST_F(AnimationTest, TouchesFollowTheOpacityAViewSettlesAt) {
    struct Case {
        const char* name;
        double alpha;       // the view's own
        double from, to;    // the opacity animation's; none when equal
        bool removedAtEnd;
        double delay;
        bool takesTouch;
    };
    const Case cases[] = {
        {"plain", 1, 0, 0, true, 0, true},
        {"faded out by its alpha", 0, 1, 0, true, 0, false},
        {"fading in, still at 0", 1, 0, 1, true, 0.5, true},
        {"faded out by an animation that stays", 1, 1, 0, false, 0, false},
        {"blinks out and comes back", 1, 1, 0, true, 0, true},
        {"faded in by an animation that stays", 0, 0, 1, false, 0, true},
    };
    double base = 0;
    for (const Case& c : cases) {
        base += 10;
        at(base);
        auto root = addView(window_.get(), makeRect(0, 0, 200, 200));
        auto backdrop = addView(root.get(), makeRect(0, 0, 200, 200));
        backdrop->setAlpha(c.alpha);
        if (c.from != c.to) {
            auto fade = CABasicAnimation::animationWithKeyPath("opacity");
            fade->setFromValue(Value(c.from));
            fade->setToValue(Value(c.to));
            fade->setDuration(1);
            fade->setBeginTime(CACurrentMediaTime() + c.delay);
            fade->setFillMode(CAAnimation::FillMode::Both);
            fade->setRemovedOnCompletion(c.removedAtEnd);
            backdrop->layer()->addAnimation(fade.get(), "fade");
        }
        for (double t : {0.1, 0.6, 2.0}) {
            at(base + t);
            EXPECT_EQ(root->hitTest({50, 50}, nullptr), c.takesTouch ? backdrop.get() : root.get()) << c.name << " at " << t;
        }
        root->removeFromSuperview();
    }
}

}  // namespace
