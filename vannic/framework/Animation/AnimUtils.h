#pragma once
// Named effects on views: pulses, glows, spins, pops, fades, slides, a shine sweep, tap
// hints, a jiggle, typewriter texts, and the animated switch between two pages of the
// root controller. Each effect is added under a fixed layer key, so repeating an effect
// replaces the one running. A nil view changes nothing. Main thread only.

#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/Animation/AnimUtilsBase.h"

class AnimatedTextViewText;
class UILabel;
class UITextView;
class UIView;
class UIViewController;

// Sends a one-argument selector to its target when the animation it serves stops, whether
// or not it finished. The effect keeps it with the animation.
class AnimationDelegate : public Object, public CAAnimationDelegate {
    DECLARE_CLASS(AnimationDelegate, Object)
public:
    AnimationDelegate() = default;
    AnimationDelegate(Object* target, const String& selector, const Value& argument);
    static Ref<AnimationDelegate> delegateWithTarget(Object* target, const String& selector, const Value& argument);

    void animationDidStop(CAAnimation* animation, bool finished) override;

    // Not kept: the target may hold the animated view, which holds the animation.
    Ref<Object> target() const { return target_.lock(); }
    const String& selector() const { return selector_; }
    const Value& argument() const { return argument_; }

private:
    WeakRef<Object> target_;
    String selector_;
    Value argument_;
};

class AnimUtils : public AnimUtilsBase {
public:
    using Super = AnimUtilsBase;
    static const ClassInfo& staticClassInfo();

    // ---- building blocks: linear, no timing function ----
    static Ref<CABasicAnimation> animWithKeyPath(const String& keyPath, double from, double to, double duration);
    static Ref<CABasicAnimation> animWithKeyPath(const String& keyPath, double from, double to, double duration,
                                                 double repeatCount);

    // ---- effects on a view's layer ----
    // 1.0 -> 1.25 and back, 1 s each way, for ever ("pulse").
    static void pulse(UIView* view);
    static void pulse(UIView* view, double from, double to, double duration);
    static void pulse(UIView* view, double from, double to, double duration, long repeatCount);
    static void singlePulse(UIView* view);
    static void singlePulse(UIView* view, double from, double to, double duration);
    static void glow(UIView* view);
    static void spin(UIView* view);
    // Key frames 0, 0.4, 0.8, 1.1, 1.0 after the delay, held at 0 until then; stays on the layer.
    static void scalePopIn(UIView* view, double duration, double delay);
    static void scalePopOut(UIView* view, double duration, double delay);
    static void fadeIn(UIView* view) { fadeIn(view, 0.0); }
    static void fadeIn(UIView* view, double delay);
    static void fadeIn(UIView* view, double from, double to, double duration, double delay);
    static void scaleIn(UIView* view);
    static void spinIn(UIView* view);
    static void slideIn(UIView* view) { slideIn(view, 0.0); }
    static void slideIn(UIView* view, double delay);
    // The layer's own opacity is 0 at once; the selector is sent with the argument once
    // the fade stops, finished or not.
    static void fadeOut(UIView* view, Object* target, const String& selector, const Value& argument);
    static void fadeOut(UIView* view, double duration);
    // A shine picture sweeps across the view (which clips to its bounds from then on).
    static void gleam(UIView* view);
    // Each subview flies in from below the menu's horizontal centre, growing and fading in.
    static void animateMenu(UIView* menu);
    // Between -angle and +angle degrees until its animations are removed.
    static void rockBackAndForth(UIView* view, double angleDegrees, double duration, double delay);
    // A hand picture tapping at a point of its superview.
    static void tapping(UIView* view, const Point& position);
    static void rightTapping(UIView* view, const Point& position);
    static void jiggle(UIView* view, double duration, double delay);
    // Flies the view from its centre to the target along a cubic curve whose control points
    // both lie at (target x, start y), paced by length and eased in and out, starting after
    // the delay; held at the end (key "curveAnimation"). Unhides the view.
    static void curveFlight(UIView* view, const Point& target, double delay, double duration);
    // The same flight along the cubic curve of the given control points, paced by length,
    // eased in and out or at an even pace, under the given key.
    static void curveFlight(UIView* view, const Point& control1, const Point& control2, const Point& target, double delay,
                            double duration, const String& key, bool eased);

    // ---- animations for the caller to add ----
    static Ref<CAKeyframeAnimation> flashFade();
    static Ref<CAKeyframeAnimation> twitch();
    static Ref<CAKeyframeAnimation> jumpWithHeight(double height, double duration);

    // ---- texts ----
    static void animateLabel(UILabel* label, const String& text);
    static Ref<AnimatedTextViewText> animateTextView(UITextView* textView, const String& text);

    // ---- page switches of the root controller ("MasterViewController") ----
    // YES when an animation started: the root controller's finalizeAnimation:finished:context:
    // ends the switch with the old controller. NO (nothing changed) for nil controllers or
    // a code without an animation: the caller ends the switch itself.
    static bool animateOldViewController(UIViewController* oldController, UIViewController* newController,
                                         unsigned animation);
    // Codes 18 to 23 by pairs: (480, 0), (0, 320), (-480, 0); (0, 0) otherwise.
    static Point translationForSlideAnimation(unsigned animation);
    // The flattening style: 1, 3, 9 switch on; 2, 4, 10 switch off; 5, 6 slide.
    static bool animateOldViewControllerCorvane(UIViewController* oldController, UIViewController* newController,
                                                unsigned animation);
    // The second halves of that style, as view-animation did-stop calls.
    static void slideOutAnimationDidStop(const String& animationID, bool finished, const Value& context);
    static void slideInAnimationDidStop(const String& animationID, bool finished, const Value& context);
};
