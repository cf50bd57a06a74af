#include "vannic/framework/Animation/Animator.h"

#include <atomic>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIView.h"

DEFINE_CLASS(Animator)
DEFINE_CLASS(AnimatorEndPerformer)

namespace {
// A scale of exactly 0 cannot be inverted; the layer would lose its geometry.
double visibleScale(double s) { return s == 0 ? 0.0001 : s; }

std::vector<Value> numbers(const std::vector<double>& values) {
    return std::vector<Value>(values.begin(), values.end());
}

Value colour(UIColor* c) { return c ? Value(Ref<UIColor>(c)) : Value(); }

// A step of its own for a run, so later changes to the animator leave the run alone.
Ref<CAPropertyAnimation> copyStep(const CAPropertyAnimation& step) {
    Ref<CAPropertyAnimation> copy;
    if (auto* basic = dynamic_cast<const CABasicAnimation*>(&step)) {
        Ref<CABasicAnimation> b = CABasicAnimation::animationWithKeyPath(step.keyPath());
        b->setFromValue(basic->fromValue());
        b->setToValue(basic->toValue());
        b->setByValue(basic->byValue());
        copy = b;
    } else {
        // The steps are basic or key-frame animations only.
        const auto& frames = static_cast<const CAKeyframeAnimation&>(step);
        Ref<CAKeyframeAnimation> k = CAKeyframeAnimation::animationWithKeyPath(step.keyPath());
        k->setValues(frames.values());
        k->setKeyTimes(frames.keyTimes());
        k->setTimingFunctions(frames.timingFunctions());
        k->setCalculationMode(frames.calculationMode());
        copy = k;
    }
    copy->setDuration(step.duration());
    copy->setBeginTime(step.beginTime());
    copy->setRepeatCount(step.repeatCount());
    copy->setRepeatDuration(step.repeatDuration());
    copy->setAutoreverses(step.autoreverses());
    copy->setFillMode(step.fillMode());
    copy->setRemovedOnCompletion(step.isRemovedOnCompletion());
    copy->setTimingFunction(step.timingFunction());
    return copy;
}
}  // namespace

Animator::Animator(double duration) {
    static std::atomic<size_t> serials{0};
    serial_ = ++serials;
    setDuration(duration);
    setFillMode(FillMode::Both);
    setRemovedOnCompletion(false);
    animatorName_ = format("%lu", static_cast<unsigned long>(hash()));
}

// ---- timing ----

Animator& Animator::durate(double seconds) {
    setDuration(seconds);
    return *this;
}

Animator& Animator::delay(double seconds) {
    setBeginTime(CACurrentMediaTime() + seconds);
    return *this;
}

Animator& Animator::repeat(double count) {
    setRepeatCount(count);
    return *this;
}

Animator& Animator::reverse(bool autoreverses) {
    setAutoreverses(autoreverses);
    return *this;
}

Animator& Animator::fill(int mode) {
    setRemovedOnCompletion(mode == 0);
    animatorFillMode_ = mode;
    return *this;
}

Animator& Animator::ease(CAMediaTimingFunction* function) {
    setTimingFunction(Ref<CAMediaTimingFunction>(function));
    return *this;
}

Animator& Animator::then(Object* endDelegate) {
    animatorEndDelegate_ = Ref<Object>(endDelegate);
    return *this;
}

// ---- steps ----

Animator& Animator::animateFromTo(const Value& from, const Value& to, const String& keyPath) {
    Ref<CAPropertyAnimation>& entry = animationMap_[keyPath];
    auto* basic = dynamic_cast<CABasicAnimation*>(entry.get());
    if (!basic) {
        Ref<CABasicAnimation> made = CABasicAnimation::animationWithKeyPath(keyPath);
        made->setFillMode(FillMode::Both);
        made->setRemovedOnCompletion(false);
        basic = made.get();
        entry = made;
    }
    basic->setDuration(duration());
    basic->setTimingFunction(timingFunction());
    if (!from.isNil()) basic->setFromValue(from);
    basic->setToValue(to);
    return *this;
}

Animator& Animator::animateSteps(const std::vector<Value>& values, const String& keyPath) {
    Ref<CAPropertyAnimation>& entry = animationMap_[keyPath];
    auto* frames = dynamic_cast<CAKeyframeAnimation*>(entry.get());
    if (!frames) {
        Ref<CAKeyframeAnimation> made = CAKeyframeAnimation::animationWithKeyPath(keyPath);
        made->setFillMode(FillMode::Both);
        made->setRemovedOnCompletion(false);
        frames = made.get();
        entry = made;
    }
    frames->setDuration(duration());
    frames->setTimingFunction(timingFunction());
    frames->setValues(values);
    return *this;
}

Animator& Animator::fade(double to) { return animateFromTo(Value(), Value(to), "opacity"); }
Animator& Animator::fade(double from, double to) { return animateFromTo(Value(from), Value(to), "opacity"); }
Animator& Animator::fadeWithSteps(const std::vector<double>& values) { return animateSteps(numbers(values), "opacity"); }

Animator& Animator::shift(UIColor* to) { return animateFromTo(Value(), colour(to), "backgroundColor"); }
Animator& Animator::shift(UIColor* from, UIColor* to) { return animateFromTo(colour(from), colour(to), "backgroundColor"); }
Animator& Animator::shiftWithSteps(const std::vector<Ref<UIColor>>& colours) {
    std::vector<Value> values;
    for (const Ref<UIColor>& c : colours) values.push_back(colour(c.get()));
    return animateSteps(values, "backgroundColor");
}

Animator& Animator::bounds(const Rect& from, const Rect& to) {
    return animateFromTo(Value(make<GeometryValue>(from)), Value(make<GeometryValue>(to)), "bounds");
}

Animator& Animator::scale(double to) { return animateFromTo(Value(), Value(visibleScale(to)), "transform.scale"); }
Animator& Animator::scale(double from, double to) { return animateFromTo(Value(from), Value(to), "transform.scale"); }
Animator& Animator::scaleWithSteps(const std::vector<double>& values) { return animateSteps(numbers(values), "transform.scale"); }
Animator& Animator::scaleX(double to) { return animateFromTo(Value(), Value(visibleScale(to)), "transform.scale.x"); }
Animator& Animator::scaleX(double from, double to) {
    return animateFromTo(Value(from), Value(visibleScale(to)), "transform.scale.x");
}
Animator& Animator::scaleXWithSteps(const std::vector<double>& values) { return animateSteps(numbers(values), "transform.scale.x"); }
Animator& Animator::scaleY(double to) { return animateFromTo(Value(), Value(visibleScale(to)), "transform.scale.y"); }
Animator& Animator::scaleY(double from, double to) {
    return animateFromTo(Value(from), Value(visibleScale(to)), "transform.scale.y");
}
Animator& Animator::scaleYWithSteps(const std::vector<double>& values) { return animateSteps(numbers(values), "transform.scale.y"); }
Animator& Animator::scaleZ(double to) { return animateFromTo(Value(), Value(to), "transform.scale.z"); }
Animator& Animator::scaleZ(double from, double to) { return animateFromTo(Value(from), Value(to), "transform.scale.z"); }

Animator& Animator::translate(double to) { return translateX(to).translateY(to); }
// "transform.translation" is a size: a number moves both axes alike.
Animator& Animator::translate(double from, double to) {
    return animateFromTo(Value(make<GeometryValue>(Size{from, from})), Value(make<GeometryValue>(Size{to, to})),
                         "transform.translation");
}
Animator& Animator::translateWithSteps(const std::vector<double>& values) {
    std::vector<Value> sizes;
    for (double v : values) sizes.emplace_back(make<GeometryValue>(Size{v, v}));
    return animateSteps(sizes, "transform.translation");
}
Animator& Animator::translateX(double to) { return animateFromTo(Value(), Value(to), "transform.translation.x"); }
Animator& Animator::translateX(double from, double to) { return animateFromTo(Value(from), Value(to), "transform.translation.x"); }
Animator& Animator::translateXWithSteps(const std::vector<double>& values) {
    return animateSteps(numbers(values), "transform.translation.x");
}
Animator& Animator::translateY(double to) { return animateFromTo(Value(), Value(to), "transform.translation.y"); }
Animator& Animator::translateY(double from, double to) { return animateFromTo(Value(from), Value(to), "transform.translation.y"); }
Animator& Animator::translateYWithSteps(const std::vector<double>& values) {
    return animateSteps(numbers(values), "transform.translation.y");
}

Animator& Animator::rotateX(double to) { return animateFromTo(Value(), Value(to), "transform.rotation.x"); }
Animator& Animator::rotateX(double from, double to) { return animateFromTo(Value(from), Value(to), "transform.rotation.x"); }
Animator& Animator::rotateXWithSteps(const std::vector<double>& values) { return animateSteps(numbers(values), "transform.rotation.x"); }
Animator& Animator::rotateY(double to) { return animateFromTo(Value(), Value(to), "transform.rotation.y"); }
Animator& Animator::rotateY(double from, double to) { return animateFromTo(Value(from), Value(to), "transform.rotation.y"); }
Animator& Animator::rotateYWithSteps(const std::vector<double>& values) { return animateSteps(numbers(values), "transform.rotation.y"); }
Animator& Animator::rotateZ(double to) { return animateFromTo(Value(), Value(to), "transform.rotation.z"); }
Animator& Animator::rotateZ(double from, double to) { return animateFromTo(Value(from), Value(to), "transform.rotation.z"); }
Animator& Animator::rotateZWithSteps(const std::vector<double>& values) { return animateSteps(numbers(values), "transform.rotation.z"); }

// ---- running ----

Ref<Animator> Animator::runCopy() const {
    auto copy = make<Animator>(duration());
    copy->setBeginTime(beginTime());
    copy->setRepeatCount(repeatCount());
    copy->setRepeatDuration(repeatDuration());
    copy->setAutoreverses(autoreverses());
    copy->setFillMode(fillMode());
    copy->setRemovedOnCompletion(isRemovedOnCompletion());
    copy->setTimingFunction(timingFunction());
    std::vector<Ref<CAAnimation>> steps;
    for (const auto& [keyPath, step] : animationMap_) {
        Ref<CAPropertyAnimation> own = copyStep(*step);
        copy->animationMap_[keyPath] = own;
        steps.emplace_back(own);
    }
    copy->setAnimations(std::move(steps));
    copy->animatingLayer_ = animatingLayer_;
    copy->animatorFillMode_ = animatorFillMode_;
    copy->animatorName_ = animatorName_;
    copy->animatorEndDelegate_ = animatorEndDelegate_;
    return copy;
}

Animator& Animator::animateOn(UIView* view) { return view ? animateOnLayer(view->layer()) : *this; }

Animator& Animator::animateOnLayer(CALayer* layer) {
    if (!layer) return *this;
    std::vector<Ref<CAAnimation>> steps;
    steps.reserve(animationMap_.size());
    for (const auto& [keyPath, step] : animationMap_) steps.emplace_back(step);
    setAnimations(std::move(steps));
    animatingLayer_ = WeakRef<CALayer>(layer);
    // The layer keeps the copy, and the copy hears its own end, so the run needs nobody
    // else to keep the animator alive.
    Ref<Animator> running = runCopy();
    running->setDelegate(running.get());
    layer->addAnimation(running.get(), animatorName_);
    return *this;
}

Animator& Animator::applyTo(UIView* view) {
    if (!view) return *this;
    CALayer* layer = view->layer();
    for (const auto& [keyPath, step] : animationMap_) {
        if (auto* basic = dynamic_cast<CABasicAnimation*>(step.get())) layer->setValueForKeyPath(basic->toValue(), keyPath.view());
    }
    return *this;
}

void Animator::animatorEnd(Animator* finished) {
    if (!finished) return;
    if (Ref<CALayer> layer = finished->animatingLayer()) animateOnLayer(layer.get());
}

void Animator::animationDidStop(CAAnimation* animation, bool finished) {
    auto* stopped = dynamic_cast<Animator*>(animation);
    if (!finished || !stopped) return;
    Ref<Animator> keep(stopped);
    Ref<CALayer> layer = stopped->animatingLayer();
    if (stopped->animatorFillMode_ == 2 && layer) {
        for (const auto& [keyPath, step] : stopped->animationMap_) {
            if (auto* basic = dynamic_cast<CABasicAnimation*>(step.get())) {
                layer->setValueForKeyPath(basic->toValue(), keyPath.view());
            }
        }
        // A later run of the same animator under the name stays.
        if (layer->animationForKey(stopped->animatorName_) == keep) layer->removeAnimationForKey(stopped->animatorName_);
    }
    if (auto* next = dynamic_cast<AnimatorEndDelegate*>(stopped->animatorEndDelegate_.get())) {
        Ref<Object> keepNext = stopped->animatorEndDelegate_;
        next->animatorEnd(stopped);
    }
    stopped->setDelegate(nullptr);
}

// ---- performer ----

AnimatorEndPerformer::AnimatorEndPerformer(Object* target, const String& selector, Object* argument)
    : target_(target), selector_(selector), argument_(argument), hasArgument_(argument != nullptr) {}

Ref<AnimatorEndPerformer> AnimatorEndPerformer::performerWith(Object* target, const String& selector, Object* argument) {
    return make<AnimatorEndPerformer>(target, selector, argument);
}

void AnimatorEndPerformer::animatorEnd(Animator*) {
    Ref<Object> target = target_.lock();
    Ref<Object> argument = argument_.lock();
    if (!target || (hasArgument_ && !argument)) return;
    performSelector(target.get(), selector_.view(), {Value(argument)});
}
