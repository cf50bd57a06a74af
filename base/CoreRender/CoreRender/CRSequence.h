#pragma once
// A value that changes over time: key frames ascending by time, read with step, linear or
// cubic interpolation, optionally repeating past the last key frame. One template for every
// value type; CRSequenceValue<T> gives each type its arithmetic.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/CoreRender/CoreRender/CRMath.h"

// Colours on a 0 to 255 scale.
struct CRColorF {
    float r = 0, g = 0, b = 0, a = 0;
};

struct CRQuadUV {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool operator==(const CRQuadUV&) const = default;
};

struct CRBoundingBox {
    CRVertex min;
    CRVertex max;
};

// Arithmetic of a value type: the interpolation runs on Calc and converts back.
template <typename T>
struct CRSequenceValue;

template <>
struct CRSequenceValue<float> {
    using Calc = float;
    static Calc calc(float v) { return v; }
    static float value(Calc c) { return c; }
    static Calc add(Calc a, Calc b) { return a + b; }
    static Calc sub(Calc a, Calc b) { return a - b; }
    static Calc scale(Calc a, float s) { return a * s; }
    static bool same(float a, float b) { return a == b; }
};

// Computed in float, truncated toward zero.
template <>
struct CRSequenceValue<int32_t> {
    using Calc = float;
    static Calc calc(int32_t v) { return static_cast<float>(v); }
    static int32_t value(Calc c) {
        if (!(c > -2147483648.0f)) return INT32_MIN;
        if (!(c < 2147483648.0f)) return INT32_MAX;
        return static_cast<int32_t>(c);
    }
    static Calc add(Calc a, Calc b) { return a + b; }
    static Calc sub(Calc a, Calc b) { return a - b; }
    static Calc scale(Calc a, float s) { return a * s; }
    static bool same(int32_t a, int32_t b) { return a == b; }
};

template <>
struct CRSequenceValue<CRVertex> {
    using Calc = CRVertex;
    static Calc calc(const CRVertex& v) { return v; }
    static CRVertex value(const Calc& c) { return c; }
    static Calc add(const Calc& a, const Calc& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    static Calc sub(const Calc& a, const Calc& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    static Calc scale(const Calc& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    static bool same(const CRVertex& a, const CRVertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

template <>
struct CRSequenceValue<CRColorF> {
    using Calc = CRColorF;
    static Calc calc(const CRColorF& v) { return v; }
    static CRColorF value(const Calc& c) { return c; }
    static Calc add(const Calc& a, const Calc& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Calc sub(const Calc& a, const Calc& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Calc scale(const Calc& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
    static bool same(const CRColorF& a, const CRColorF& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

template <>
struct CRSequenceValue<CRBoundingBox> {
    using V = CRSequenceValue<CRVertex>;
    using Calc = CRBoundingBox;
    static Calc calc(const CRBoundingBox& v) { return v; }
    static CRBoundingBox value(const Calc& c) { return c; }
    static Calc add(const Calc& a, const Calc& b) { return {V::add(a.min, b.min), V::add(a.max, b.max)}; }
    static Calc sub(const Calc& a, const Calc& b) { return {V::sub(a.min, b.min), V::sub(a.max, b.max)}; }
    static Calc scale(const Calc& a, float s) { return {V::scale(a.min, s), V::scale(a.max, s)}; }
    static bool same(const CRBoundingBox& a, const CRBoundingBox& b) {
        return V::same(a.min, b.min) && V::same(a.max, b.max);
    }
};

template <typename T>
struct CRKeyFrame {
    float time;
    T value;
};

// Interpolation rules, as the sequence messages number them; any other value steps.
enum CRLerp : int32_t { CRLerpNearest = 0, CRLerpLinear = 1, CRLerpCubic = 2 };

template <typename T>
class CRSequence {
public:
    using Math = CRSequenceValue<T>;
    using Calc = typename Math::Calc;

    CRSequence() = default;
    CRSequence(const CRSequence& other) { copyFrom(other); }
    CRSequence& operator=(const CRSequence& other) {
        if (this != &other) copyFrom(other);
        return *this;
    }

    // A second key frame at a time already held is ignored; with a different value it is
    // reported, and the first one kept.
    void addKeyFrameAtTimeWithValue(float time, const T& value) {
        for (size_t i = keyFrames_.size(); i-- > 0;) {
            if (keyFrames_[i].time != time) continue;
            if (!Math::same(keyFrames_[i].value, value))
                std::printf("CRSequence::addKeyFrameAtTimeWithValue failed: different values are added to the same time!\n");
            return;
        }
        size_t at = keyFrames_.size();
        while (at > 0 && keyFrames_[at - 1].time > time) --at;
        keyFrames_.insert(keyFrames_.begin() + static_cast<std::ptrdiff_t>(at), CRKeyFrame<T>{time, value});
        if (time > length_) length_ = time;
        repeat_ = length_ != 0 && repeatRequested_;
    }

    // The value at the time; zero for an empty sequence.
    T valueAtTime(float time) const {
        if (keyFrames_.empty()) return T{};
        size_t lo = 0, hi = 0;
        float fraction = 0;
        if (!locate(time, lo, hi, fraction)) return keyFrames_[hi].value;
        return valueWithLerpAndKeyFrames(fraction, lo, hi);
    }

    // The interpolation between neighbouring key frames a and b at fraction s.
    T valueWithLerpAndKeyFrames(float s, size_t a, size_t b) const {
        const Calc p0 = Math::calc(keyFrames_[a].value);
        const Calc p1 = Math::calc(keyFrames_[b].value);
        switch (lerp_) {
            case CRLerpLinear:
                return Math::value(Math::add(p0, Math::scale(Math::sub(p1, p0), s)));
            case CRLerpCubic: {
                // The key frame before a counts only from a = 2 on: animation data were
                // authored against this rule.
                const Calc m0 = a >= 2 ? Math::sub(p1, Math::calc(keyFrames_[a - 1].value)) : Math::sub(p1, p0);
                const Calc m1 = b + 1 < keyFrames_.size() ? Math::sub(Math::calc(keyFrames_[b + 1].value), p0)
                                                           : Math::sub(p1, p0);
                const float r = 1 - s;
                const Calc h = Math::add(Math::add(Math::scale(p0, (1 + 2 * s) * r * r), Math::scale(m0, s * r * r * 0.5f)),
                                         Math::add(Math::scale(p1, s * s * (3 - 2 * s)), Math::scale(m1, s * s * (s - 1) * 0.5f)));
                return Math::value(h);
            }
            default:
                return keyFrames_[a].value;
        }
    }

    // The indices of the key frames around the time and the fraction between them.
    void getBoundsAndLerpAtTime(float time, size_t& lo, size_t& hi, float& fraction) const {
        lo = hi = 0;
        fraction = 0;
        const size_t n = keyFrames_.size();
        if (n == 0) return;
        if (!(time > 0)) {
            hi = n > 1 ? 1 : 0;
            return;
        }
        if (time >= length_ && !repeat_) {
            hi = n - 1;
            lo = n > 1 ? n - 2 : 0;
            fraction = 1;
            return;
        }
        if (!locate(time, lo, hi, fraction)) {
            lo = 0;
            hi = n > 1 ? 1 : 0;
            fraction = 0;
        }
    }

    void copyFrom(const CRSequence& other) {
        keyFrames_.clear();
        length_ = 0;
        lastIndex_ = 0;
        repeatRequested_ = other.repeat_;
        repeat_ = false;
        lerp_ = other.lerp_;
        for (const CRKeyFrame<T>& k : other.keyFrames_) addKeyFrameAtTimeWithValue(k.time, k.value);
    }

    // From a sequence message; convert turns a message value into T.
    template <typename Message, typename Convert>
    void loadFromMessage(const Message& message, Convert convert) {
        keyFrames_.clear();
        length_ = 0;
        lastIndex_ = 0;
        repeat_ = false;
        repeatRequested_ = false;
        for (const auto& k : message.keyframes()) addKeyFrameAtTimeWithValue(k.time(), convert(k.value()));
        repeatRequested_ = message.repeat();
        if (length_ > 0) repeat_ = repeatRequested_;
        lerp_ = static_cast<int32_t>(message.lerpfunction());
    }

    void setRepeat(bool repeat) {
        repeatRequested_ = repeat;
        repeat_ = repeat && length_ != 0;
    }
    void setLerp(int32_t lerp) { lerp_ = lerp; }

    bool empty() const { return keyFrames_.empty(); }
    size_t count() const { return keyFrames_.size(); }
    const CRKeyFrame<T>& keyFrame(size_t i) const { return keyFrames_[i]; }
    float length() const { return length_; }
    bool repeat() const { return repeat_; }
    bool repeatRequested() const { return repeatRequested_; }
    int32_t lerp() const { return lerp_; }

private:
    // The segment (lo, hi) around the time and the fraction in it; false when the time falls
    // on a single key frame, which hi then names.
    bool locate(float time, size_t& lo, size_t& hi, float& fraction) const {
        const size_t n = keyFrames_.size();
        lo = 0;
        hi = 0;
        if (!(time > 0)) return false;
        if (time >= length_) {
            if (!repeat_) {
                hi = n - 1;
                return false;
            }
            time = time - length_ * std::floor(time / length_);
        }
        if (time <= keyFrames_[0].time) return false;
        // time[0] < time <= time[n - 1] from here on.
        size_t i = lastIndex_;
        const auto inSegment = [&](size_t k) { return k >= 1 && k < n && keyFrames_[k - 1].time < time && time <= keyFrames_[k].time; };
        if (!inSegment(i)) {
            if (inSegment(i + 1)) {
                ++i;
            } else {
                size_t a = 0, b = n - 1;
                while (b - a > 1) {
                    const size_t mid = a + (b - a) / 2;
                    if (keyFrames_[mid].time < time) a = mid;
                    else b = mid;
                }
                i = b;
            }
        }
        lastIndex_ = i;
        lo = i - 1;
        hi = i;
        fraction = (time - keyFrames_[lo].time) / (keyFrames_[hi].time - keyFrames_[lo].time);
        return true;
    }

    std::vector<CRKeyFrame<T>> keyFrames_;
    float length_ = 0;
    // The search hint: the later key frame of the last segment found.
    mutable size_t lastIndex_ = 0;
    bool repeat_ = false;
    bool repeatRequested_ = false;
    int32_t lerp_ = CRLerpLinear;
};

// Whether the infinite line through the two points meets the axis-aligned box.
bool crLineIntersectsBox(const CRVertex& point1, const CRVertex& point2, const CRVertex& boxMin, const CRVertex& boxMax);
