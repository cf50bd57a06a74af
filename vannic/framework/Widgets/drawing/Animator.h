#pragma once
// Collects layer animations with shared settings and plays copies of them on layers; the
// settings in force when a step is added are the ones it keeps.

#include <cstdint>
#include <vector>

#include "vannic/framework/Widgets/drawing/Animation.h"

namespace Drawing {

class Animator {
public:
    explicit Animator(float duration, float delay = 0);

    Animator& frame(IntRect from, IntRect to);
    Animator& move(IntPoint from, IntPoint to);
    // Uniform scaling.
    Animator& scale(float from, float to);
    Animator& rotate(float fromDegrees, float toDegrees);
    Animator& fade(float from, float to);
    // Starts a hair above from so the layer is never drawn level with its neighbour.
    Animator& level(float from, float to);
    // Lasts until the last keyframe, linear and forward only; an empty list adds nothing.
    Animator& transformKeyframes(const std::vector<Keyframe>& keyframes, IntPoint anchor);
    Animator& angle3D(Angles3D from, Angles3D to);

    Animator& setAutoReverse(bool autoReverse);
    Animator& setRepeatCount(uint32_t repeatCount);
    Animator& setDelay(float delay);
    Animator& setTimingFunction(TimingFunction timingFunction);
    Animator& setFinishedAction(FinishAction* action, void* context);

    // Puts every step's end state on the layer at its next frame; no finish action runs.
    Animator& applyTo(Layer* layer);
    // Plays copies of every step; the copy that ends last carries the finish action.
    Animator& animateOn(Layer* layer);

    const std::vector<Core::attrib<Animation>>& animations() const { return animations_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }

private:
    template <class Kind>
    Kind* add();

    float duration_;
    float delay_;
    TimingFunction timingFunction_ = glAnimatorInterpolateEaseInOutQuad;
    bool autoReverse_ = false;
    uint32_t repeatCount_ = 1;
    Core::attrib<FinishAction> finishAction_;
    void* finishContext_ = nullptr;
    std::vector<Core::attrib<Animation>> animations_;
};

}  // namespace Drawing
