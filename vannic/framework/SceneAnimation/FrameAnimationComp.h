#pragma once
// A frame animation: a flip-book of key frames, each showing one texture for a time at a
// size and offset. The JSON record ("type": "FrameAnimationCompJSON") comes from the content
// server; the composition built from it holds three step sequences (texture key, size,
// offset) and the total duration. Devices that are not high-end drop the key frames marked
// skippable, keeping the timing. A record whose per-key-frame arrays are shorter than its
// key-frame count, or that names a texture it does not list, is refused.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/PAL/VertexMath.h"

#define FRAME_ANIMATION_COMP_JSON_FIELDS(F)                                  \
    F(int32_t, version, setVersion)                                          \
    F(Ref<Array>, frameTextureNames, setFrameTextureNames)                   \
    F(bool, repeat, setRepeat)                                               \
    F(int32_t, numKeyFrames, setNumKeyFrames)                                \
    F(Ref<Array>, durationForKeyFrames, setDurationForKeyFrames)             \
    F(Ref<Array>, textureIndexForKeyFrames, setTextureIndexForKeyFrames)     \
    F(Ref<Array>, skippableForKeyFrames, setSkippableForKeyFrames)           \
    F(Ref<Array>, sizeXForKeyFrames, setSizeXForKeyFrames)                   \
    F(Ref<Array>, sizeYForKeyFrames, setSizeYForKeyFrames)                   \
    F(Ref<Array>, offsetXForKeyFrames, setOffsetXForKeyFrames)               \
    F(Ref<Array>, offsetYForKeyFrames, setOffsetYForKeyFrames)

class FrameAnimationCompJSON : public ModelObject {
    DECLARE_MODEL(FrameAnimationCompJSON, ModelObject, FRAME_ANIMATION_COMP_JSON_FIELDS)
};

// Key frames in strictly increasing time, read by step: the key frame in force at t is the
// last one that starts before t (a time exactly on a key frame still shows the previous).
template <typename T>
class FrameStepSequence {
public:
    // A time not after the last key frame's is refused with a line on standard output.
    bool addKeyFrame(float time, const T& value);
    // The first value at or before 0 (and before a first key frame that starts later), the
    // last from the length on. Remembers the bracket, so playing forwards is constant work.
    const T& valueAtTime(float time) const;
    float length() const { return length_; }
    size_t count() const { return times_.size(); }

private:
    std::vector<float> times_;
    std::vector<T> values_;
    float length_ = 0;
    mutable size_t remembered_ = 0;
};

class FrameAnimationComp {
public:
    using TextureKeyLookup = std::function<uint64_t(const String& textureFile)>;

    // With the device's rating (asked once per process) and the texture manager's keys.
    bool constructFromJSONClass(const FrameAnimationCompJSON* record);
    // NO for nil, fewer than one key frame, short arrays, an unknown texture index, or a
    // duration that is negative or not finite; nothing is built then.
    bool constructFromJSONClass(const FrameAnimationCompJSON* record, bool highEndDevice, const TextureKeyLookup& textureKey);

    int32_t numKeyFrames() const { return numKeyFrames_; }
    bool repeat() const { return repeat_; }
    float duration() const { return duration_; }
    const FrameStepSequence<uint64_t>& textureKeySequence() const { return textureKeySequence_; }
    const FrameStepSequence<Vertex>& sizeSequence() const { return sizeSequence_; }
    const FrameStepSequence<Vertex>& offsetSequence() const { return offsetSequence_; }

private:
    int32_t numKeyFrames_ = 0;
    bool repeat_ = false;
    float duration_ = 0;
    FrameStepSequence<uint64_t> textureKeySequence_;
    FrameStepSequence<Vertex> sizeSequence_;
    FrameStepSequence<Vertex> offsetSequence_;
};
