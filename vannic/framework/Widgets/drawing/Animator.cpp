#include "vannic/framework/Widgets/drawing/Animator.h"

namespace Drawing {

Animator::Animator(float duration, float delay) : duration_(duration), delay_(delay) {}

template <class Kind>
Kind* Animator::add() {
    // Kept by the list alone, whether or not the caller has a scope open.
    Core::AutoreleaseScope scope;
    Kind* animation = Core::create<Kind>();
    animation->duration = duration_;
    animation->delay = delay_;
    animation->timingFunction = timingFunction_;
    animation->autoReverse = autoReverse_;
    animation->repeatCount = repeatCount_;
    animations_.emplace_back(animation);
    return animation;
}

Animator& Animator::frame(IntRect from, IntRect to) {
    auto* a = add<FrameAnimation>();
    a->from = from, a->to = to;
    return *this;
}

Animator& Animator::move(IntPoint from, IntPoint to) {
    auto* a = add<TranslateAnimation>();
    a->from = from, a->to = to;
    return *this;
}

Animator& Animator::scale(float from, float to) {
    auto* a = add<ScaleAnimation>();
    a->from = {from, from}, a->to = {to, to};
    return *this;
}

Animator& Animator::rotate(float fromDegrees, float toDegrees) {
    auto* a = add<RotateAnimation>();
    a->from = fromDegrees, a->to = toDegrees;
    return *this;
}

Animator& Animator::fade(float from, float to) {
    auto* a = add<AlphaAnimation>();
    a->from = from, a->to = to;
    return *this;
}

Animator& Animator::level(float from, float to) {
    auto* a = add<LevelAnimation>();
    a->from = static_cast<float>(static_cast<double>(from) + 0.001);
    a->to = to;
    return *this;
}

Animator& Animator::transformKeyframes(const std::vector<Keyframe>& keyframes, IntPoint anchor) {
    if (keyframes.empty()) return *this;
    auto* a = add<KeyframeAnimation>();
    a->duration = keyframes.back().frameTime;
    a->timingFunction = glAnimatorInterpolateLinear;
    a->autoReverse = false;
    a->anchor = anchor;
    a->keyframes = keyframes;
    return *this;
}

Animator& Animator::angle3D(Angles3D from, Angles3D to) {
    auto* a = add<Rotate3DAnimation>();
    a->from = from, a->to = to;
    return *this;
}

Animator& Animator::setAutoReverse(bool autoReverse) {
    autoReverse_ = autoReverse;
    return *this;
}

Animator& Animator::setRepeatCount(uint32_t repeatCount) {
    repeatCount_ = repeatCount;
    return *this;
}

Animator& Animator::setDelay(float delay) {
    delay_ = delay;
    return *this;
}

Animator& Animator::setTimingFunction(TimingFunction timingFunction) {
    timingFunction_ = timingFunction;
    return *this;
}

Animator& Animator::setFinishedAction(FinishAction* action, void* context) {
    finishAction_ = action;
    finishContext_ = context;
    return *this;
}

Animator& Animator::applyTo(Layer* layer) {
    if (!layer) return *this;
    for (const Core::attrib<Animation>& step : animations_) {
        const Ref<Animation> copy = cast<Animation>(step->clone());
        copy->duration = 0;
        layer->addAnimation(copy.get());
    }
    return *this;
}

Animator& Animator::animateOn(Layer* layer) {
    if (!layer || animations_.empty()) return *this;
    size_t last = 0;
    for (size_t i = 1; i < animations_.size(); ++i)
        if (animations_[i]->delay + animations_[i]->duration >= animations_[last]->delay + animations_[last]->duration) last = i;
    for (size_t i = 0; i < animations_.size(); ++i) {
        const Ref<Animation> copy = cast<Animation>(animations_[i]->clone());
        if (i == last) {
            copy->finishAction = finishAction_.get() ? finishAction_.get() : FinishAction::defaultInstance();
            copy->finishContext = finishContext_;
        }
        layer->addAnimation(copy.get());
    }
    return *this;
}

}  // namespace Drawing
