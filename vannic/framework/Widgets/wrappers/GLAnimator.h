#pragma once
// The platform-side front of the widget animator: settings, then steps, then a run on a
// widget view. Each step keeps the settings in force when it is added (key-frame steps are
// always linear and forward only). Running hands the view copies, so the animator may be
// released or run again at once. Main thread only.
//
//   GLAnimator::animatorWithDuration(0.1)->fade(0, 0.5).finishedTarget(this, "shown:", view).animateOn(view);

#include <cstdint>
#include <memory>
#include <string>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/Widgets/drawing/Animator.h"

class GLView;

class GLAnimator : public Object {
    DECLARE_CLASS(GLAnimator, Object)
public:
    GLAnimator() : GLAnimator(1.0f, 0.0f) {}
    GLAnimator(float duration, float delay);
    ~GLAnimator() override;

    static Ref<GLAnimator> animator();
    static Ref<GLAnimator> animatorWithDuration(float duration);
    static Ref<GLAnimator> animatorWithDuration(float duration, float delay);

    // ---- settings: they apply to the steps added after them ----
    GLAnimator& autoReverse(bool autoReverse);
    // Runs; with auto-reverse, forward-and-back cycles (0 then gives one forward run only).
    GLAnimator& repeatCount(uint32_t count);
    GLAnimator& delaySeconds(float delay);
    // 0 ease-in, 1 ease-out, 2 ease-in-out (quadratic), 3 linear; another index changes nothing.
    GLAnimator& timingFunc(int index);
    // The selector is sent to the target when the step that ends last finishes, with the
    // context as its argument when it takes one. Neither target nor context is kept: once
    // the target is gone nothing is sent, once the context is gone nil is.
    GLAnimator& finishedTarget(Object* target, const std::string& action, Object* context);

    // ---- steps: frames and points are truncated to whole pixels ----
    GLAnimator& frame(const Rect& from, const Rect& to);
    GLAnimator& move(const Point& from, const Point& to);
    GLAnimator& move(const Point& at);
    GLAnimator& scale(float from, float to);
    GLAnimator& rotate(float fromDegrees, float toDegrees);
    GLAnimator& fade(float from, float to);
    GLAnimator& level(float from, float to);
    GLAnimator& angle3D(const Drawing::Angles3D& fromDegrees, const Drawing::Angles3D& toDegrees);
    // Dictionaries with "sx" "sy" "rx" "ry" "rz" "tx" "ty" "tz" "qx" "qy" "alpha" "frameTime"
    // (a missing one is 0), in increasing "frameTime"; the anchor in percent of the view's size.
    GLAnimator& transformKeyframes(const Array* keyframes, const Point& anchorPercent);

    // ---- running: nothing for a view without its widget view ----
    GLAnimator& animateOn(GLView* view);
    // The end values at once, each after its step's delay; no finished action.
    GLAnimator& applyTo(GLView* view);

    Drawing::Animator* handle() const { return handle_.get(); }
    void setHandle(std::unique_ptr<Drawing::Animator> handle);

private:
    std::unique_ptr<Drawing::Animator> handle_;
};

// The value under the key when it is an animator, else nil.
Ref<GLAnimator> glanimatorForKey(const Dictionary* dictionary, const Value& key);
