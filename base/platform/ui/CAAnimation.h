#pragma once
// Layer animations on the run loop's clock (Clock::current()): basic (from, to, by),
// key-frame, group and transition (fade, push, move in, reveal) animations with timing
// functions, begin times, fill modes, fractional repeat counts and autoreverse. A layer
// shows an animation's value while it runs (its presentation value) and its own value
// otherwise; delegates hear of the start and of the stop (finished or not) once each,
// from the run loop, and only while they live.

#include <optional>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"

class CAAnimation;
struct LayerState;

// The current media time: the run loop's clock, in seconds.
double CACurrentMediaTime();

// A cubic Bézier from (0, 0) to (1, 1) through two control points, mapping the share of
// time gone to the share of the change made.
class CAMediaTimingFunction : public Object {
    DECLARE_CLASS(CAMediaTimingFunction, Object)
public:
    CAMediaTimingFunction() = default;
    CAMediaTimingFunction(double x1, double y1, double x2, double y2);
    // "linear", "easeIn", "easeOut", "easeInEaseOut", "default"; nil for another name.
    static Ref<CAMediaTimingFunction> functionWithName(const String& name);
    static Ref<CAMediaTimingFunction> functionWithControlPoints(double x1, double y1, double x2, double y2);
    // Point 0 is (0, 0), 1 and 2 the control points, 3 is (1, 1).
    Point controlPointAtIndex(size_t index) const;
    virtual double evaluate(double x) const;

private:
    double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
};

// Mix-in for the delegate object; both calls are optional.
class CAAnimationDelegate {
public:
    virtual void animationDidStart(CAAnimation* animation) {}
    virtual void animationDidStop(CAAnimation* animation, bool finished) {}

protected:
    ~CAAnimationDelegate() = default;
};

class CAAnimation : public Object {
    DECLARE_CLASS(CAAnimation, Object)
public:
    enum class FillMode { Removed, Forwards, Backwards, Both };

    static Ref<CAAnimation> animation() { return make<CAAnimation>(); }

    // 0 means the platform's 0.25 seconds.
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    double effectiveDuration() const { return duration_ > 0 ? duration_ : 0.25; }
    // In media time; 0 means when the animation is added. Within a group, relative to it.
    double beginTime() const { return beginTime_; }
    void setBeginTime(double time) { beginTime_ = time; }
    // Passes to play, fractions allowed; 0 plays once; infinity for ever.
    double repeatCount() const { return repeatCount_; }
    void setRepeatCount(double count) { repeatCount_ = count; }
    // When positive, the time to repeat for, in place of the count.
    double repeatDuration() const { return repeatDuration_; }
    void setRepeatDuration(double seconds) { repeatDuration_ = seconds; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool autoreverses) { autoreverses_ = autoreverses; }
    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode mode) { fillMode_ = mode; }
    // "removed", "forwards", "backwards", "both"; another name leaves the mode.
    void setFillModeNamed(const String& name);
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool removed) { removedOnCompletion_ = removed; }
    const Ref<CAMediaTimingFunction>& timingFunction() const { return timingFunction_; }
    void setTimingFunction(const Ref<CAMediaTimingFunction>& function) { timingFunction_ = function; }
    // Not retained: a delegate that is gone hears nothing.
    Ref<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }

    // Seconds from the begin to the end of the last pass (infinite for ever).
    double activeDuration() const;
    // Where the animation stands t seconds after its begin: the eased share of its pass,
    // or nothing when it shows nothing then (before the begin or after the end, unless
    // filled).
    std::optional<double> progressAt(double t) const;
    // Why the animation cannot run (a time or value that is not a number), or empty.
    virtual std::string invalidReason() const;
    // Applies the animation's value at t seconds after its begin.
    virtual void apply(LayerState& state, double t) const {}

private:
    double duration_ = 0;
    double beginTime_ = 0;
    double repeatCount_ = 0;
    double repeatDuration_ = 0;
    bool autoreverses_ = false;
    bool removedOnCompletion_ = true;
    FillMode fillMode_ = FillMode::Removed;
    Ref<CAMediaTimingFunction> timingFunction_;
    WeakRef<Object> delegate_;
};

class CAPropertyAnimation : public CAAnimation {
    DECLARE_CLASS(CAPropertyAnimation, CAAnimation)
public:
    const String& keyPath() const { return keyPath_; }
    void setKeyPath(const String& keyPath) { keyPath_ = keyPath; }

private:
    String keyPath_;
};

class CABasicAnimation : public CAPropertyAnimation {
    DECLARE_CLASS(CABasicAnimation, CAPropertyAnimation)
public:
    static Ref<CABasicAnimation> animationWithKeyPath(const String& keyPath);
    // Unset ends are the layer's own value (or from + by, to - by).
    const Value& fromValue() const { return fromValue_; }
    void setFromValue(const Value& v) { fromValue_ = v; }
    const Value& toValue() const { return toValue_; }
    void setToValue(const Value& v) { toValue_ = v; }
    const Value& byValue() const { return byValue_; }
    void setByValue(const Value& v) { byValue_ = v; }

    std::string invalidReason() const override;
    void apply(LayerState& state, double t) const override;

private:
    Value fromValue_, toValue_, byValue_;
};

class CAKeyframeAnimation : public CAPropertyAnimation {
    DECLARE_CLASS(CAKeyframeAnimation, CAPropertyAnimation)
public:
    static Ref<CAKeyframeAnimation> animationWithKeyPath(const String& keyPath);
    const std::vector<Value>& values() const { return values_; }
    void setValues(std::vector<Value> values) { values_ = std::move(values); }
    // One per value, from 0 to 1, not falling; otherwise the values are spread evenly.
    const std::vector<double>& keyTimes() const { return keyTimes_; }
    void setKeyTimes(std::vector<double> times) { keyTimes_ = std::move(times); }
    // One per segment; missing ones are linear.
    const std::vector<Ref<CAMediaTimingFunction>>& timingFunctions() const { return timingFunctions_; }
    void setTimingFunctions(std::vector<Ref<CAMediaTimingFunction>> functions) { timingFunctions_ = std::move(functions); }
    // "linear" (the default) or "discrete" (each value held until the next key time).
    const String& calculationMode() const { return calculationMode_; }
    void setCalculationMode(const String& mode) { calculationMode_ = mode; }

    std::string invalidReason() const override;
    void apply(LayerState& state, double t) const override;
    // The value at an eased share of the pass; nil without values.
    Value valueAt(double progress) const;

private:
    std::vector<Value> values_;
    std::vector<double> keyTimes_;
    std::vector<Ref<CAMediaTimingFunction>> timingFunctions_;
    String calculationMode_ = "linear";
};

// Plays its animations on its own time line: their begin times count from the group's.
class CAAnimationGroup : public CAAnimation {
    DECLARE_CLASS(CAAnimationGroup, CAAnimation)
public:
    const std::vector<Ref<CAAnimation>>& animations() const { return animations_; }
    void setAnimations(std::vector<Ref<CAAnimation>> animations) { animations_ = std::move(animations); }

    std::string invalidReason() const override;
    void apply(LayerState& state, double t) const override;

private:
    std::vector<Ref<CAAnimation>> animations_;
};

// Changes the layer's whole look from what it showed when the transition was added to
// what it shows now.
class CATransition : public CAAnimation {
    DECLARE_CLASS(CATransition, CAAnimation)
public:
    // "fade" (the default), "push", "moveIn", "reveal".
    const String& type() const { return type_; }
    void setType(const String& type) { type_ = type; }
    // "fromRight" (the default for push), "fromLeft", "fromTop", "fromBottom".
    const String& subtype() const { return subtype_; }
    void setSubtype(const String& subtype) { subtype_ = subtype; }

private:
    String type_ = "fade";
    String subtype_;
};

// Values animations move between: numbers, boxed geometry (points, sizes, rectangles,
// transforms) and colours, component by component; anything else jumps at the middle.
Value interpolateValues(const Value& from, const Value& to, double progress);
Value addValues(const Value& a, const Value& b, double sign);
// False for a value with a component that is not a finite number.
bool isFiniteValue(const Value& v);
