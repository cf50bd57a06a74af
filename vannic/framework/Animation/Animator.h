#pragma once
// A view effect as one chained expression: timing, then steps (one animation per animated
// property, all run together as a group), then what follows, then the run:
//
//   Animator::animator()->durate(0.3).ease(EasingFunction::outBack()).scale(0, 1).fade(0, 1)
//       .then(next).animateOn(view);
//
// A step takes the duration and easing the animator has when the step is added. At the end
// (fill 2, the default) the steps' target values are written into the layer and the group
// leaves it; fill 1 keeps the group showing its end; fill 0 lets it go. A finished animator
// tells its end delegate, which may be another animator: that one then runs on the same
// layer. An interrupted animator writes nothing and tells nobody. Main thread only.

#include <map>
#include <vector>

#include "base/platform/ui/CAAnimation.h"

class Animator;
class CALayer;
class UIColor;
class UIView;

// Told when an animator has finished.
class AnimatorEndDelegate {
public:
    virtual void animatorEnd(Animator* animator) = 0;

protected:
    ~AnimatorEndDelegate() = default;
};

class Animator : public CAAnimationGroup, public CAAnimationDelegate, public AnimatorEndDelegate {
    DECLARE_CLASS(Animator, CAAnimationGroup)
public:
    Animator() : Animator(1.0) {}
    explicit Animator(double duration);
    static Ref<Animator> animator() { return make<Animator>(); }

    // ---- timing ----
    Animator& durate(double seconds);
    // The begin time is fixed now: the current media time plus the delay.
    Animator& delay(double seconds);
    Animator& repeat(double count);
    Animator& reverse(bool autoreverses);
    // 0: removed at the end; 1: kept, showing its end; 2: written into the layer, then
    // removed. Another value keeps it as 1 does.
    Animator& fill(int mode);
    Animator& ease(CAMediaTimingFunction* function);
    // The delegate (an object adopting AnimatorEndDelegate) is kept until the end.
    Animator& then(Object* endDelegate);

    // ---- steps: from the current value, from a value, or through key frames ----
    Animator& fade(double to);
    Animator& fade(double from, double to);
    Animator& fadeWithSteps(const std::vector<double>& values);
    Animator& shift(UIColor* to);
    Animator& shift(UIColor* from, UIColor* to);
    Animator& shiftWithSteps(const std::vector<Ref<UIColor>>& colours);
    Animator& bounds(const Rect& from, const Rect& to);
    // A target scale of 0 becomes 0.0001 in scale(to), scaleX and scaleY.
    Animator& scale(double to);
    Animator& scale(double from, double to);
    Animator& scaleWithSteps(const std::vector<double>& values);
    Animator& scaleX(double to);
    Animator& scaleX(double from, double to);
    Animator& scaleXWithSteps(const std::vector<double>& values);
    Animator& scaleY(double to);
    Animator& scaleY(double from, double to);
    Animator& scaleYWithSteps(const std::vector<double>& values);
    Animator& scaleZ(double to);
    Animator& scaleZ(double from, double to);
    // Both axes by the same amount.
    Animator& translate(double to);
    Animator& translate(double from, double to);
    Animator& translateWithSteps(const std::vector<double>& values);
    Animator& translateX(double to);
    Animator& translateX(double from, double to);
    Animator& translateXWithSteps(const std::vector<double>& values);
    Animator& translateY(double to);
    Animator& translateY(double from, double to);
    Animator& translateYWithSteps(const std::vector<double>& values);
    Animator& rotateX(double to);
    Animator& rotateX(double from, double to);
    Animator& rotateXWithSteps(const std::vector<double>& values);
    Animator& rotateY(double to);
    Animator& rotateY(double from, double to);
    Animator& rotateYWithSteps(const std::vector<double>& values);
    Animator& rotateZ(double to);
    Animator& rotateZ(double from, double to);
    Animator& rotateZWithSteps(const std::vector<double>& values);
    // The general forms: a nil from keeps an earlier step's from value.
    Animator& animateFromTo(const Value& from, const Value& to, const String& keyPath);
    Animator& animateSteps(const std::vector<Value>& values, const String& keyPath);

    // ---- running ----
    // Nothing for nil. The layer holds a copy of the animator under animatorName, so the
    // animator can be changed or run again without touching the run in progress.
    Animator& animateOn(UIView* view);
    Animator& animateOnLayer(CALayer* layer);
    // The target of every from/to step written straight into the view's layer.
    Animator& applyTo(UIView* view);

    // Runs this animator on the finished one's layer.
    void animatorEnd(Animator* finished) override;
    void animationDidStop(CAAnimation* animation, bool finished) override;

    // A serial number, unique for the process: an address could come back for the next
    // animator once a finished one is freed, and its run would replace the other's.
    size_t hash() const override { return serial_; }

    // ---- state ----
    const std::map<String, Ref<CAPropertyAnimation>>& animationMap() const { return animationMap_; }
    // Not kept: a layer that is gone gets nothing.
    Ref<CALayer> animatingLayer() const { return animatingLayer_.lock(); }
    int animatorFillMode() const { return animatorFillMode_; }
    const String& animatorName() const { return animatorName_; }
    const Ref<Object>& animatorEndDelegate() const { return animatorEndDelegate_; }

private:
    Ref<Animator> runCopy() const;

    size_t serial_;
    std::map<String, Ref<CAPropertyAnimation>> animationMap_;
    WeakRef<CALayer> animatingLayer_;
    int animatorFillMode_ = 2;
    String animatorName_;
    Ref<Object> animatorEndDelegate_;
};

// An end delegate that sends a one-argument selector. Neither the target nor the argument
// is kept: when either is gone by the end, nothing is sent.
class AnimatorEndPerformer : public Object, public AnimatorEndDelegate {
    DECLARE_CLASS(AnimatorEndPerformer, Object)
public:
    AnimatorEndPerformer() = default;
    AnimatorEndPerformer(Object* target, const String& selector, Object* argument);
    static Ref<AnimatorEndPerformer> performerWith(Object* target, const String& selector, Object* argument = nullptr);

    void animatorEnd(Animator* animator) override;

    Ref<Object> target() const { return target_.lock(); }
    const String& selector() const { return selector_; }
    Ref<Object> argument() const { return argument_.lock(); }

private:
    WeakRef<Object> target_;
    String selector_;
    WeakRef<Object> argument_;
    bool hasArgument_ = false;
};
