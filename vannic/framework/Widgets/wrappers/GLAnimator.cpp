#include "vannic/framework/Widgets/wrappers/GLAnimator.h"

#include <climits>
#include <cmath>
#include <vector>

#include "vannic/framework/Widgets/wrappers/GLView.h"
#include "vannic/framework/Widgets/wrappers/SelectorAction.h"

namespace {

// Calls the selector action with the context, which is held weakly like the target.
class GLAnimatorFinish : public Drawing::FinishAction {
public:
    GLAnimatorFinish(Object* target, const std::string& selector, Object* context)
        : call_(Core::create<Q7UI::SelectorAction<void, Object*>>(target, selector)), context_(context) {}

    void invoke(void*) override {
        const Ref<Object> context = context_.lock();
        call_->invoke(context.get());
    }

private:
    Core::attrib<Q7UI::SelectorAction<void, Object*>> call_;
    WeakRef<Object> context_;
};

// Toward zero; values past the integer range (from designer files) stop at its ends, NaN is 0.
int truncated(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

Drawing::IntRect truncated(const Rect& r) {
    return {truncated(r.origin.x), truncated(r.origin.y), truncated(r.size.width), truncated(r.size.height)};
}

Drawing::IntPoint truncated(const Point& p) { return {truncated(p.x), truncated(p.y)}; }

float member(const Dictionary* d, const char* key) { return d ? d->objectForKey(Value(key)).floatValue() : 0.0f; }

Drawing::Layer* layerOf(GLView* view) { return view && view->handle() ? view->layer() : nullptr; }

}  // namespace

BEGIN_METHODS(GLAnimator)
CLASS_METHOD("animator", &GLAnimator::animator)
END_METHODS

GLAnimator::GLAnimator(float duration, float delay) : handle_(std::make_unique<Drawing::Animator>(duration, delay)) {}

GLAnimator::~GLAnimator() = default;

Ref<GLAnimator> GLAnimator::animator() { return make<GLAnimator>(); }

Ref<GLAnimator> GLAnimator::animatorWithDuration(float duration) { return make<GLAnimator>(duration, 0.0f); }

Ref<GLAnimator> GLAnimator::animatorWithDuration(float duration, float delay) { return make<GLAnimator>(duration, delay); }

GLAnimator& GLAnimator::autoReverse(bool autoReverse) {
    handle_->setAutoReverse(autoReverse);
    return *this;
}

GLAnimator& GLAnimator::repeatCount(uint32_t count) {
    handle_->setRepeatCount(count);
    return *this;
}

GLAnimator& GLAnimator::delaySeconds(float delay) {
    handle_->setDelay(delay);
    return *this;
}

GLAnimator& GLAnimator::timingFunc(int index) {
    static constexpr Drawing::TimingFunction functions[] = {glAnimatorInterpolateEaseInQuad, glAnimatorInterpolateEaseOutQuad,
                                                            glAnimatorInterpolateEaseInOutQuad, glAnimatorInterpolateLinear};
    if (index >= 0 && index < 4) handle_->setTimingFunction(functions[index]);
    return *this;
}

GLAnimator& GLAnimator::finishedTarget(Object* target, const std::string& action, Object* context) {
    Core::AutoreleaseScope scope;
    handle_->setFinishedAction(Core::create<GLAnimatorFinish>(target, action, context), nullptr);
    return *this;
}

GLAnimator& GLAnimator::frame(const Rect& from, const Rect& to) {
    handle_->frame(truncated(from), truncated(to));
    return *this;
}

GLAnimator& GLAnimator::move(const Point& from, const Point& to) {
    handle_->move(truncated(from), truncated(to));
    return *this;
}

GLAnimator& GLAnimator::move(const Point& at) { return move(at, at); }

GLAnimator& GLAnimator::scale(float from, float to) {
    handle_->scale(from, to);
    return *this;
}

GLAnimator& GLAnimator::rotate(float fromDegrees, float toDegrees) {
    handle_->rotate(fromDegrees, toDegrees);
    return *this;
}

GLAnimator& GLAnimator::fade(float from, float to) {
    handle_->fade(from, to);
    return *this;
}

GLAnimator& GLAnimator::level(float from, float to) {
    handle_->level(from, to);
    return *this;
}

GLAnimator& GLAnimator::angle3D(const Drawing::Angles3D& fromDegrees, const Drawing::Angles3D& toDegrees) {
    handle_->angle3D(fromDegrees, toDegrees);
    return *this;
}

GLAnimator& GLAnimator::transformKeyframes(const Array* keyframes, const Point& anchorPercent) {
    std::vector<Drawing::Keyframe> records;
    if (keyframes) {
        records.reserve(keyframes->count());
        for (const Value& element : *keyframes) {
            const Ref<Dictionary> d = element.as<Dictionary>();
            Drawing::Keyframe k;
            k.sx = member(d.get(), "sx"), k.sy = member(d.get(), "sy");
            k.rx = member(d.get(), "rx"), k.ry = member(d.get(), "ry"), k.rz = member(d.get(), "rz");
            k.tx = member(d.get(), "tx"), k.ty = member(d.get(), "ty"), k.tz = member(d.get(), "tz");
            k.qx = member(d.get(), "qx"), k.qy = member(d.get(), "qy");
            k.alpha = member(d.get(), "alpha");
            k.frameTime = member(d.get(), "frameTime");
            records.push_back(k);
        }
    }
    handle_->transformKeyframes(records, truncated(anchorPercent));
    return *this;
}

GLAnimator& GLAnimator::animateOn(GLView* view) {
    handle_->animateOn(layerOf(view));
    return *this;
}

GLAnimator& GLAnimator::applyTo(GLView* view) {
    handle_->applyTo(layerOf(view));
    return *this;
}

void GLAnimator::setHandle(std::unique_ptr<Drawing::Animator> handle) {
    if (handle) handle_ = std::move(handle);
}

Ref<GLAnimator> glanimatorForKey(const Dictionary* dictionary, const Value& key) {
    return dictionary ? dictionary->objectForKey(key).as<GLAnimator>() : Ref<GLAnimator>();
}
