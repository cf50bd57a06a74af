#pragma once
// Layer animations: one property of a layer over time, in passes that may repeat and reverse,
// stepped once per frame by their layer.

#include <cstdint>
#include <vector>

#include "vannic/framework/Widgets/core/Action.h"
#include "vannic/framework/Widgets/drawing/Layer.h"
#include "vannic/framework/Widgets/drawing/TimingFunctions.h"

namespace Drawing {

using FinishAction = Core::Action<void, void*>;

class Animation : public Core::Object {
public:
    Animation() = default;
    static Animation* defaultInstance();

    // A new animation of the same kind with every field copied, held by the answer alone.
    Ref<Object> clone() const override;
    virtual void apply(Layer*, float /*progress*/) {}
    // Advances a started animation to now: at most one pass ends per step.
    void step(Layer* layer, double now);

    double startTime = 0;  // 0: not scheduled yet
    float duration = 0;
    float delay = 0;
    TimingFunction timingFunction = glAnimatorInterpolateLinear;
    bool autoReverse = false;
    uint32_t repeatCount = 1;
    int32_t direction = 1;
    bool finished = false;
    IntPoint anchor;
    Core::attrib<FinishAction> finishAction;
    void* finishContext = nullptr;

protected:
    // Copies for clone; the copy is a new object with its own count.
    Animation(const Animation& other);
    // The value between a and b at t in the current direction.
    float interpolate(float t, float a, float b) const {
        return direction == 1 ? timingFunction(t, a, b) : timingFunction(t, b, a);
    }
};

template <class Derived>
class AnimationKind : public Animation {
public:
    Ref<Object> clone() const override { return Ref<Object>::adopt(new Derived(static_cast<const Derived&>(*this))); }
};

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class FrameAnimation : public AnimationKind<FrameAnimation> {
public:
    void apply(Layer* layer, float t) override;
    IntRect from, to;
};

class TranslateAnimation : public AnimationKind<TranslateAnimation> {
public:
    void apply(Layer* layer, float t) override;
    IntPoint from, to;
};

struct ScalePair {
    float x = 1, y = 1;
};

class ScaleAnimation : public AnimationKind<ScaleAnimation> {
public:
    void apply(Layer* layer, float t) override;
    ScalePair from, to;
};

// Degrees about the z axis.
class RotateAnimation : public AnimationKind<RotateAnimation> {
public:
    void apply(Layer* layer, float t) override;
    float from = 0, to = 0;
};

struct Angles3D {
    float x = 0, y = 0, z = 0;
};

// Degrees about x, y and z, with a perspective term.
class Rotate3DAnimation : public AnimationKind<Rotate3DAnimation> {
public:
    void apply(Layer* layer, float t) override;
    Angles3D from, to;
};

class AlphaAnimation : public AnimationKind<AlphaAnimation> {
public:
    void apply(Layer* layer, float t) override;
    float from = 0, to = 0;
};

class LevelAnimation : public AnimationKind<LevelAnimation> {
public:
    void apply(Layer* layer, float t) override;
    float from = 0, to = 0;
};

// Angles in radians, frameTime in seconds from the start of the pass.
struct Keyframe {
    float sx = 1, sy = 1;
    float rx = 0, ry = 0, rz = 0;
    float tx = 0, ty = 0, tz = 0;
    float qx = 0, qy = 0;
    float alpha = 1;
    float frameTime = 0;
};

class KeyframeAnimation : public AnimationKind<KeyframeAnimation> {
public:
    void apply(Layer* layer, float t) override;
    std::vector<Keyframe> keyframes;
};

// Rotation about x, y and z by a, b, c radians (rows as points are row vectors).
Matrix4x4 rotationMatrix(float a, float b, float c);
// Scale, then rotation (or skew when a skew angle is set), then translation.
Matrix4x4 keyframeMatrix(const Keyframe& k);

}  // namespace Drawing
