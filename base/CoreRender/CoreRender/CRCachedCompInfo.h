#pragma once
// The loaded, draw-ready form of one motion composition: its frames' vertices in a motion
// mesh of the core, and, as key-frame sequences over playback time (in frame positions),
// which two stored frames to blend, every stored frame's bounds, and the position, rotation
// and opacity of every particle effect layer. A composition read from a file is reloadable:
// when the core drops the idle mesh's frames it re-reads them on the next draw, keeping its
// sequences. The motion system owns one per file and shares it among the billboards.
// Built on any thread (the core's commands take its lock); used on the main thread.

#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRSequence.h"

class CRCachedComposition;
class CRCachedMotionFrame;

class CRCachedCompInfo {
public:
    // Empty; the motion mesh tests hand it a composition directly.
    CRCachedCompInfo();
    // Loads the motion file; isLoaded tells whether it could be used.
    explicit CRCachedCompInfo(const std::string& path);
    // Builds from a parsed composition, which stays the caller's and may go at once.
    explicit CRCachedCompInfo(const CRCachedComposition* composition);
    ~CRCachedCompInfo();
    CRCachedCompInfo(const CRCachedCompInfo&) = delete;
    CRCachedCompInfo& operator=(const CRCachedCompInfo&) = delete;

    // Re-reads the dropped frames; answers isLoaded (false with no file to read).
    bool reloadIfNeeded();
    // The motion mesh dropped the frames.
    void setNeedsReload() { needsReload = true; }
    // The two frame ids around the time and the blend factor towards frameB; a looping
    // play past the last key blends the last stored frame into frame 0.
    float getFramesAndLerpAtTime(float time, bool loop, int& frameA, int& frameB);

    void loadFromFile(const std::string& path);
    void buildFromComposition(const CRCachedComposition* composition);
    void buildBoundSequences(const CRCachedComposition& composition);
    void buildEffectLayers(const CRCachedComposition& composition);
    void clear();

    // Whether the composition holds everything the build reads: frames, vertex counts and
    // indices within the vertices, effect entries for every effect name, replacements for
    // every frame position naming stored frames, finite times and rate. The reason otherwise.
    static bool withinLimits(const CRCachedComposition& composition, std::string* reason = nullptr);
    // A frame's bounds from its first count vertices (count must not exceed them).
    static void boundsOfFrame(const CRCachedMotionFrame& frame, CRVertex& center, CRVertex& boundMin, CRVertex& boundMax,
                              float& radius);
    // Whether an effect file name makes a particle layer (".sch" or ".ptkbin", exact case).
    static bool isParticleEffectFile(const std::string& name);

    int meshKey = 0;
    bool interpolateUVs = false;
    bool interpolateColors = false;
    int numFrames = 0;
    float frameRate = 0;
    bool hasReplacements = false;
    int numEffectLayers = 0;
    bool isLoaded = false;
    bool isReloadable = false;
    bool needsReload = false;
    std::string path;
    // Read only while building; never owned.
    const CRCachedComposition* composition = nullptr;
    CRSequence<int32_t> frameSequence;
    CRSequence<CRVertex> centerSequence;
    CRSequence<CRVertex> boundMinSequence;
    CRSequence<CRVertex> boundMaxSequence;
    CRSequence<float> radiusSequence;
    std::vector<CRSequence<CRVertex>> effectPositionSequences;
    std::vector<CRSequence<float>> effectRotationSequences;
    std::vector<CRSequence<float>> effectAlphaSequences;
    std::vector<std::string> effectFileNames;
};
