#include "vannic/framework/Widgets/drawing/Animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Drawing {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

Matrix4x4 fromRows(std::initializer_list<float> rows) {
    Matrix4x4 m;
    std::copy(rows.begin(), rows.end(), m.data);
    return m;
}

void multiplyInto(Layer* layer, const Matrix4x4& m) { layer->transform = matrixProduct(layer->transform, m); }

}  // namespace

Matrix4x4 rotationMatrix(float a, float b, float c) {
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c), sc = std::sin(c);
    return fromRows({cb * cc, -cb * sc, sb, 0,                                //
                     ca * sc + sa * sb * cc, ca * cc - sa * sb * sc, -sa * cb, 0,  //
                     sa * sc - ca * sb * cc, sa * cc + ca * sb * sc, ca * cb, 0,   //
                     0, 0, 0, 1});
}

Matrix4x4 keyframeMatrix(const Keyframe& k) {
    const Matrix4x4 scale = fromRows({k.sx, 0, 0, 0, 0, k.sy, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const Matrix4x4 turn = k.qx == 0 && k.qy == 0
                               ? rotationMatrix(k.rx, k.ry, k.rz)
                               : fromRows({1, std::tan(k.qy), 0, 0, std::tan(k.qx), 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const Matrix4x4 move = fromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, k.tx, k.ty, k.tz, 1});
    return matrixProduct(matrixProduct(scale, turn), move);
}

Animation* Animation::defaultInstance() {
    static Animation* const instance = Core::makeDefaultInstance<Animation>();
    return instance;
}

Animation::Animation(const Animation& other)
    : Core::Object(),
      startTime(other.startTime),
      duration(other.duration),
      delay(other.delay),
      timingFunction(other.timingFunction),
      autoReverse(other.autoReverse),
      repeatCount(other.repeatCount),
      direction(other.direction),
      finished(other.finished),
      anchor(other.anchor),
      finishAction(other.finishAction),
      finishContext(other.finishContext) {}

Ref<Object> Animation::clone() const { return Ref<Object>::adopt(new Animation(*this)); }

void Animation::step(Layer* layer, double now) {
    const float elapsed = static_cast<float>(now - startTime);
    if (elapsed < duration) {
        apply(layer, elapsed / duration);
        return;
    }
    apply(layer, 1.0f);
    // The next pass starts where this one should have ended.
    startTime = now - (elapsed - duration);
    if (autoReverse) {
        if (repeatCount == 0) finished = true;
        else if (direction == 1) --repeatCount;
        direction = -direction;
    } else if (repeatCount <= 1) {
        finished = true;
    } else {
        --repeatCount;
    }
}

void FrameAnimation::apply(Layer* layer, float t) {
    auto value = [&](int a, int b) { return static_cast<int>(interpolate(t, static_cast<float>(a), static_cast<float>(b))); };
    layer->position = {value(from.x, to.x), value(from.y, to.y)};
    layer->size = {value(from.width, to.width), value(from.height, to.height)};
    layer->dirty = true;
}

void TranslateAnimation::apply(Layer* layer, float t) {
    const float tx = interpolate(t, static_cast<float>(from.x), static_cast<float>(to.x));
    const float ty = interpolate(t, static_cast<float>(from.y), static_cast<float>(to.y));
    multiplyInto(layer, fromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1}));
}

void ScaleAnimation::apply(Layer* layer, float t) {
    const float sx = interpolate(t, from.x, to.x), sy = interpolate(t, from.y, to.y);
    multiplyInto(layer, fromRows({sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

void RotateAnimation::apply(Layer* layer, float t) {
    const float a = interpolate(t, from, to) * kDegrees;
    const float c = std::cos(a), s = std::sin(a);
    multiplyInto(layer, fromRows({c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

void Rotate3DAnimation::apply(Layer* layer, float t) {
    const Matrix4x4 rotation = rotationMatrix(interpolate(t, from.x, to.x) * kDegrees, interpolate(t, from.y, to.y) * kDegrees,
                                              interpolate(t, from.z, to.z) * kDegrees);
    const Matrix4x4 perspective = fromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 1});
    multiplyInto(layer, matrixProduct(rotation, perspective));
}

void AlphaAnimation::apply(Layer* layer, float t) { layer->alpha = interpolate(t, from, to); }

void LevelAnimation::apply(Layer* layer, float t) { layer->level = interpolate(t, from, to); }

void KeyframeAnimation::apply(Layer* layer, float t) {
    if (keyframes.empty()) return;
    if (keyframes.size() == 1 || keyframes.back().frameTime == 0) {
        layer->alpha = keyframes.back().alpha;
        multiplyInto(layer, keyframeMatrix(keyframes.back()));
        return;
    }
    const float s = duration * t;
    size_t i = 0;
    while (i + 2 < keyframes.size() && s > keyframes[i + 1].frameTime) ++i;
    const Keyframe& k0 = keyframes[i];
    const Keyframe& k1 = keyframes[i + 1];
    const float span = k1.frameTime - k0.frameTime;
    // Past the last keyframe it holds; keyframes at one time jump to the later one.
    const float u = span > 0 ? std::min((s - k0.frameTime) / span, 1.0f) : 1.0f;
    auto f = [&](float a, float b) { return timingFunction(u, a, b); };
    Keyframe k;
    k.alpha = f(k0.alpha, k1.alpha);
    k.sx = f(k0.sx, k1.sx);
    k.sy = f(k0.sy, k1.sy);
    if (k0.qx == 0 && k0.qy == 0 && k1.qx == 0 && k1.qy == 0) {
        // Each angle the short way round.
        auto turn = [&](float a, float b) {
            float d = b - a;
            if (d > std::numbers::pi_v<float>) d -= 2 * std::numbers::pi_v<float>;
            else if (d < -std::numbers::pi_v<float>) d += 2 * std::numbers::pi_v<float>;
            return f(a, a + d);
        };
        k.rx = turn(k0.rx, k1.rx);
        k.ry = turn(k0.ry, k1.ry);
        k.rz = turn(k0.rz, k1.rz);
    } else {
        k.qx = f(k0.qx, k1.qx);
        k.qy = f(k0.qy, k1.qy);
    }
    k.tx = f(k0.tx, k1.tx);
    k.ty = f(k0.ty, k1.ty);
    k.tz = f(k0.tz, k1.tz);
    layer->alpha = k.alpha;
    multiplyInto(layer, keyframeMatrix(k));
    layer->anchor = anchor;
}

}  // namespace Drawing
