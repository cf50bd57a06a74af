#pragma once
// Finish actions that record their calls, and animations built by hand.

#include <functional>
#include <vector>

#include "vannic/framework/Widgets/drawing/Animation.h"

namespace widgets_test {

struct RecordingFinish : Drawing::FinishAction {
    explicit RecordingFinish(std::function<void(void*)> body = {}) : body(std::move(body)) {}
    void invoke(void* context) override {
        contexts.push_back(context);
        if (body) body(context);
    }
    std::function<void(void*)> body;
    std::vector<void*> contexts;
};

inline Core::attrib<RecordingFinish> makeFinish(std::function<void(void*)> body = {}) {
    Core::AutoreleaseScope scope;
    return Core::attrib<RecordingFinish>(Core::create<RecordingFinish>(std::move(body)));
}

// A linear animation of one kind, held only by the answer.
template <class Kind>
Ref<Kind> makeAnimation(float duration, float delay = 0, uint32_t repeatCount = 1, bool autoReverse = false) {
    Core::AutoreleaseScope scope;
    Ref<Kind> animation(Core::create<Kind>());
    animation->duration = duration;
    animation->delay = delay;
    animation->repeatCount = repeatCount;
    animation->autoReverse = autoReverse;
    animation->timingFunction = glAnimatorInterpolateLinear;
    return animation;
}

inline Ref<Drawing::AlphaAnimation> makeFade(float from, float to, float duration, float delay = 0) {
    auto fade = makeAnimation<Drawing::AlphaAnimation>(duration, delay);
    fade->from = from;
    fade->to = to;
    return fade;
}

}  // namespace widgets_test
