#include "vannic/framework/SceneAnimation/FrameAnimationComp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(FrameAnimationCompJSON)

template <typename T>
bool FrameStepSequence<T>::addKeyFrame(float time, const T& value) {
    if (!times_.empty() && !(time > times_.back())) {
        std::printf("[Sequence addKeyFrameAtTime] failed: time less than previous keyFrame!\n");
        return false;
    }
    times_.push_back(time);
    values_.push_back(value);
    length_ = std::max(length_, time);
    return true;
}

template <typename T>
const T& FrameStepSequence<T>::valueAtTime(float time) const {
    static const T kNone{};
    if (times_.empty()) return kNone;
    if (time <= 0) return values_.front();
    if (time >= length_) return values_.back();
    // k: the first key frame at or after t; its predecessor is in force.
    size_t k = std::min(remembered_, times_.size() - 1);
    if (times_[k] >= time) {
        if (k > 0 && times_[k - 1] >= time)
            k = static_cast<size_t>(std::lower_bound(times_.begin(), times_.begin() + k, time) - times_.begin());
    } else if (k + 1 < times_.size() && times_[k + 1] >= time) {
        k += 1;
    } else {
        k = static_cast<size_t>(std::lower_bound(times_.begin() + k + 1, times_.end(), time) - times_.begin());
    }
    remembered_ = k;
    // Before a first key frame that starts later, the first one answers.
    return values_[k == 0 ? 0 : k - 1];
}

template class FrameStepSequence<uint64_t>;
template class FrameStepSequence<Vertex>;

namespace {

bool deviceIsHighEnd() {
    static const bool highEnd = AppDelegateBase::isHighEndDevice();
    return highEnd;
}

// A member left out of the file reads 0 or NO for every key frame; one that is there must
// cover them all.
bool covers(const Ref<Array>& values, int32_t count) { return !values || values->count() >= static_cast<size_t>(count); }
float floatAt(const Ref<Array>& values, size_t at) { return values ? values->floatAtIndex(at) : 0; }
int intAt(const Ref<Array>& values, size_t at) { return values ? values->intAtIndex(at) : 0; }
bool boolAt(const Ref<Array>& values, size_t at) { return values && values->objectAtIndex(at).boolValue(); }

}  // namespace

bool FrameAnimationComp::constructFromJSONClass(const FrameAnimationCompJSON* record) {
    return constructFromJSONClass(record, deviceIsHighEnd(),
                                  [](const String& file) { return TextureManager::texKeyForTexFile(file); });
}

bool FrameAnimationComp::constructFromJSONClass(const FrameAnimationCompJSON* record, bool highEndDevice,
                                                const TextureKeyLookup& textureKey) {
    if (!record) return false;
    const int32_t n = record->numKeyFrames();
    if (n < 1) return false;
    const Ref<Array>& names = record->frameTextureNames();
    const Ref<Array>& durations = record->durationForKeyFrames();
    const Ref<Array>& indices = record->textureIndexForKeyFrames();
    const Ref<Array>& skippable = record->skippableForKeyFrames();
    const Ref<Array>& sizeX = record->sizeXForKeyFrames();
    const Ref<Array>& sizeY = record->sizeYForKeyFrames();
    const Ref<Array>& offsetX = record->offsetXForKeyFrames();
    const Ref<Array>& offsetY = record->offsetYForKeyFrames();
    if (!covers(durations, n) || !covers(indices, n) || !covers(skippable, n) || !covers(sizeX, n) || !covers(sizeY, n) ||
        !covers(offsetX, n) || !covers(offsetY, n)) {
        LOG_DIAG("A frame animation with %d key frames has shorter per-key-frame arrays; refused", n);
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int index = intAt(indices, static_cast<size_t>(i));
        if (!names || index < 0 || static_cast<size_t>(index) >= names->count() ||
            !names->objectAtIndex(static_cast<size_t>(index)).isString()) {
            LOG_DIAG("A frame animation's key frame %d names texture %d, which it does not list; refused", i, index);
            return false;
        }
        const float duration = floatAt(durations, static_cast<size_t>(i));
        if (!std::isfinite(duration) || duration < 0) {
            LOG_DIAG("A frame animation's key frame %d lasts %g s; refused", i, static_cast<double>(duration));
            return false;
        }
    }

    numKeyFrames_ = n;
    repeat_ = record->repeat();
    textureKeySequence_ = {};
    sizeSequence_ = {};
    offsetSequence_ = {};
    float time = 0;
    uint64_t lastKey = 0;
    Vertex lastSize, lastOffset;
    for (int32_t i = 0; i < n; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (highEndDevice || !boolAt(skippable, at)) {
            lastKey = textureKey(names->stringAtIndex(static_cast<size_t>(intAt(indices, at))));
            lastSize = {floatAt(sizeX, at), floatAt(sizeY, at), 0};
            lastOffset = {floatAt(offsetX, at), floatAt(offsetY, at), 0};
            textureKeySequence_.addKeyFrame(time, lastKey);
            sizeSequence_.addKeyFrame(time, lastSize);
            offsetSequence_.addKeyFrame(time, lastOffset);
        }
        time += floatAt(durations, at);
    }
    textureKeySequence_.addKeyFrame(time, lastKey);
    sizeSequence_.addKeyFrame(time, lastSize);
    offsetSequence_.addKeyFrame(time, lastOffset);
    duration_ = textureKeySequence_.length();
    return true;
}
