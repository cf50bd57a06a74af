#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"

namespace {

constexpr int kMotionMeshKind = 0;

CRVertex vertexOf(const CRVectorPB& v) { return {v.x(), v.y(), v.z()}; }

float distance(const CRVertex& a, const CRVertex& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

CRCachedCompInfo::CRCachedCompInfo() = default;

CRCachedCompInfo::CRCachedCompInfo(const std::string& path) { loadFromFile(path); }

CRCachedCompInfo::CRCachedCompInfo(const CRCachedComposition* composition) {
    buildFromComposition(composition);
    this->composition = nullptr;
}

CRCachedCompInfo::~CRCachedCompInfo() {
    if (meshKey != 0) {
        CoreRenderApi::removeMesh(static_cast<uint32_t>(meshKey));
        meshKey = 0;
    }
    clear();
}

bool CRCachedCompInfo::reloadIfNeeded() {
    if (needsReload) {
        if (path.empty()) return false;
        // The path is replaced by the load.
        const std::string file = path;
        loadFromFile(file);
    }
    return isLoaded;
}

void CRCachedCompInfo::loadFromFile(const std::string& file) {
    auto parsed = std::make_unique<CRCachedComposition>();
    if (!crReadMessageFromFile(file, *parsed)) return;
    buildFromComposition(parsed.get());
    parsed.reset();
    composition = nullptr;
    path = file;
    isReloadable = true;
}

bool CRCachedCompInfo::isParticleEffectFile(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string_view extension = std::string_view(name).substr(dot);
    return extension == ".sch" || extension == ".ptkbin";
}

bool CRCachedCompInfo::withinLimits(const CRCachedComposition& c, std::string* reason) {
    const auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    const int frames = c.cachedframes_size();
    if (frames == 0) return refuse("no stored frame");
    if (!std::isfinite(c.framerate())) return refuse("frame rate not finite");
    const CRCachedMotionFrame& first = c.cachedframes(0);
    const int effects = first.effectfilenames_size();
    for (const CRCachedMotionFrame& frame : c.cachedframes()) {
        if (frame.count() < 0 || frame.count() > frame.vertices_size() || frame.count() > first.vertices_size())
            return refuse("vertex count past the vertices");
        if (frame.effectinfo_size() < effects) return refuse("effect entry missing");
    }
    for (int32_t index : first.indices())
        if (index < 0 || index >= first.count()) return refuse("index past the vertices");
    if (frames >= 2 && c.cachedframes(1).vertices_size() == 0) return refuse("frame 1 without vertices");
    if (c.replacements_size() == 0) {
        if (c.numframes() > frames) return refuse("more frame positions than stored frames");
        return true;
    }
    if (c.replacements_size() < c.numframes()) return refuse("replacements short of the frame positions");
    const int limit = std::min(c.numframes(), frames);
    for (int i = 0; i < c.numframes(); ++i) {
        const CRReplacedKeyFrame& r = c.replacements(i);
        if (r.prevframeid() >= limit) return refuse("replacement frame id out of range");
        if (r.nextframeid() < c.numframes() && (r.nextframeid() < 0 || r.nextframeid() >= limit))
            return refuse("replacement frame id out of range");
        if (!std::isfinite(r.addedleftlen()) || !std::isfinite(r.addedrightlen()))
            return refuse("replacement length not finite");
    }
    return true;
}

void CRCachedCompInfo::buildFromComposition(const CRCachedComposition* source) {
    if (!source || source->cachedframes_size() == 0) return;
    std::string reason;
    if (!withinLimits(*source, &reason)) {
        std::fprintf(stderr, "motion composition refused: %s\n", reason.c_str());
        return;
    }
    composition = source;
    if (meshKey == 0) meshKey = static_cast<int>(CoreRenderApi::generateMesh(kMotionMeshKind));
    if (!CoreRenderApi::addMeshCachedCompInfo(static_cast<uint32_t>(meshKey), this)) return;
    if (needsReload) {
        needsReload = false;
        isLoaded = true;
        return;
    }
    const CRCachedMotionFrame& first = source->cachedframes(0);
    interpolateUVs = first.has_flaginterpolateuv() && first.flaginterpolateuv();
    interpolateColors = false;
    if (source->cachedframes_size() >= 2) {
        const CRInterleavedVertexPB& v = source->cachedframes(1).vertices(0);
        interpolateColors = v.has_r() || v.has_a();
    }
    numFrames = source->numframes();
    frameRate = source->framerate();

    frameSequence = CRSequence<int32_t>();
    if (source->replacements_size() > 0) {
        hasReplacements = true;
        for (int i = 0; i < numFrames; ++i) {
            const CRReplacedKeyFrame& r = source->replacements(i);
            if (r.prevframeid() >= 0) frameSequence.addKeyFrameAtTimeWithValue(static_cast<float>(i) - r.addedleftlen(), r.prevframeid());
            if (r.nextframeid() < numFrames)
                frameSequence.addKeyFrameAtTimeWithValue(static_cast<float>(i) + r.addedrightlen(), r.nextframeid());
        }
    } else {
        hasReplacements = false;
        for (int i = 0; i < numFrames; ++i) frameSequence.addKeyFrameAtTimeWithValue(static_cast<float>(i), i);
    }
    if (frameSequence.empty()) return;
    // A positive time before the first key would have no segment to read.
    if (frameSequence.keyFrame(0).time > 0) {
        std::fprintf(stderr, "motion composition refused: no key at time 0 or earlier\n");
        return;
    }
    buildBoundSequences(*source);
    buildEffectLayers(*source);
    isLoaded = true;
}

void CRCachedCompInfo::boundsOfFrame(const CRCachedMotionFrame& frame, CRVertex& center, CRVertex& boundMin,
                                     CRVertex& boundMax, float& radius) {
    constexpr float kBig = std::numeric_limits<float>::max();
    boundMin = {kBig, kBig, kBig};
    boundMax = {-kBig, -kBig, -kBig};
    const int count = std::min(frame.count(), frame.vertices_size());
    for (int i = 0; i < count; ++i) {
        const CRInterleavedVertexPB& v = frame.vertices(i);
        boundMin = {std::min(boundMin.x, v.x()), std::min(boundMin.y, v.y()), std::min(boundMin.z, v.z())};
        boundMax = {std::max(boundMax.x, v.x()), std::max(boundMax.y, v.y()), std::max(boundMax.z, v.z())};
    }
    center = {(boundMin.x + boundMax.x) * 0.5f, (boundMin.y + boundMax.y) * 0.5f, (boundMin.z + boundMax.z) * 0.5f};
    radius = distance(center, boundMin);
}

void CRCachedCompInfo::buildBoundSequences(const CRCachedComposition& source) {
    for (auto* s : {&centerSequence, &boundMinSequence, &boundMaxSequence}) s->setLerp(CRLerpLinear);
    radiusSequence.setLerp(CRLerpLinear);
    for (int k = 0; k < source.cachedframes_size(); ++k) {
        const CRCachedMotionFrame& frame = source.cachedframes(k);
        CRVertex center, boundMin, boundMax;
        float radius = 0;
        if (frame.has_metainfo()) {
            center = vertexOf(frame.metainfo().center());
            boundMin = vertexOf(frame.metainfo().boundmin());
            boundMax = vertexOf(frame.metainfo().boundmax());
            radius = frame.metainfo().radius();
        } else {
            boundsOfFrame(frame, center, boundMin, boundMax, radius);
        }
        const float time = static_cast<float>(k);
        centerSequence.addKeyFrameAtTimeWithValue(time, center);
        boundMinSequence.addKeyFrameAtTimeWithValue(time, boundMin);
        boundMaxSequence.addKeyFrameAtTimeWithValue(time, boundMax);
        radiusSequence.addKeyFrameAtTimeWithValue(time, radius);
    }
}

void CRCachedCompInfo::buildEffectLayers(const CRCachedComposition& source) {
    numEffectLayers = 0;
    const CRCachedMotionFrame& first = source.cachedframes(0);
    for (int i = 0; i < first.effectfilenames_size(); ++i) {
        const std::string& name = first.effectfilenames(i);
        if (!isParticleEffectFile(name)) continue;
        ++numEffectLayers;
        effectFileNames.push_back(name);
        CRSequence<CRVertex> position;
        CRSequence<float> rotation, alpha;
        for (int k = 0; k < source.cachedframes_size(); ++k) {
            const CREffectInfo& e = source.cachedframes(k).effectinfo(i);
            const float time = static_cast<float>(k);
            position.addKeyFrameAtTimeWithValue(time, {e.posx(), e.posy(), e.posz()});
            rotation.addKeyFrameAtTimeWithValue(time, e.rotation());
            alpha.addKeyFrameAtTimeWithValue(time, e.alphamultiplier());
        }
        effectPositionSequences.push_back(position);
        effectRotationSequences.push_back(rotation);
        effectAlphaSequences.push_back(alpha);
    }
}

float CRCachedCompInfo::getFramesAndLerpAtTime(float time, bool loop, int& frameA, int& frameB) {
    frameA = frameB = 0;
    if (frameSequence.empty()) return 0;
    const CRKeyFrame<int32_t>& last = frameSequence.keyFrame(frameSequence.count() - 1);
    if (last.time > time || !loop) {
        size_t a = 0, b = 0;
        float factor = 0;
        frameSequence.getBoundsAndLerpAtTime(time, a, b, factor);
        frameA = frameSequence.keyFrame(a).value;
        frameB = frameSequence.keyFrame(b).value;
        return factor;
    }
    frameA = last.value;
    frameB = 0;
    const float remaining = static_cast<float>(numFrames - last.value);
    return remaining > 0 ? (time - last.time) / remaining : 0;
}

void CRCachedCompInfo::clear() {
    frameSequence = CRSequence<int32_t>();
    centerSequence = CRSequence<CRVertex>();
    boundMinSequence = CRSequence<CRVertex>();
    boundMaxSequence = CRSequence<CRVertex>();
    radiusSequence = CRSequence<float>();
    effectPositionSequences.clear();
    effectRotationSequences.clear();
    effectAlphaSequences.clear();
    effectFileNames.clear();
    isLoaded = false;
    composition = nullptr;
}
