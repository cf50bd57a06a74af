#pragma once
// A particle scheme: the complete recipe of one emitter (budget and rate, life, start place
// and motion, turning, size, colour and frame animation over life, trails, sprite or model
// shape, texture, effect and render states), built from a scheme file's message. The scheme
// registry keeps the schemes of every loaded scheme file under the hash of its name.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/CoreRender/CoreRender/CRModel3D.h"
#include "base/CoreRender/CoreRender/CRSequence.h"
#include "base/CoreRender/CoreRender/CRStateGroup.h"

class Particle2SchemePB;

class CRParticle2Scheme {
public:
    // An empty scheme: every number 0, every flag false, every sequence empty, both texture
    // rectangles the unit square, default render states, no models, keys 0.
    CRParticle2Scheme();
    // modelNameToFilePath: a model's file path under crHashStringLowercase of its name; none
    // means the names are the paths.
    CRParticle2Scheme(const Particle2SchemePB& message, uint32_t textureKey, int32_t effectKey,
                      const std::unordered_map<uint64_t, std::string>* modelNameToFilePath);
    // A deep copy, models included.
    CRParticle2Scheme(const CRParticle2Scheme& other);
    CRParticle2Scheme& operator=(const CRParticle2Scheme&) = delete;
    ~CRParticle2Scheme();

    int32_t version = 0;
    std::string schemeName;
    int32_t totoalParticles = 0;
    float delay = 0;
    float warmUp = 0;
    float speedScale = 0;
    CRSequence<float> lifeSpanSequence, lifeSpanVarianceSequence, creationRateSequence;
    CRSequence<CRVertex> gravitySequence;
    CRSequence<float> magnetismSeqeunce;
    CRStateGroup stateGroup;
    bool useFrameAnimation = false;
    CRSequence<CRVertex> startPositionSequence, startPositionVarianceSequence;
    CRSequence<CRVertex> startVelocitySeqence, startVelocityVarianceSequence;
    bool nonCameraFacing = false;
    CRSequence<CRVertex> startNormalSequence, startNormalVarianceSequence;
    CRSequence<CRVertex> localRotationVelocitySequence, localRotationVelocityVarianceSequence;
    CRSequence<float> angleSequence, angleVarianceSequence, angleVelocitySequence, angleVelocityVarianceSequence;
    bool drawTrail = false;
    bool drawParticle = false;
    float trailDuration = 0;
    float trailFadingTimeSpan = 0;
    int32_t trailMaxSegment = 0;
    CRQuadUV trailTextureCoord;
    CRQuadUV particleTextureCoord;
    std::unique_ptr<CRModel3D> particleModel;
    CRSequence<CRVertex> generatorTranslationSequence, generatorSizeSequence, generatorNormalSequence;
    bool animatedGenerator = false;
    std::vector<std::unique_ptr<CRModel3D>> generatorModels;
    CRSequence<int32_t> generatorModelIndexSequence;
    bool useGeneratorNormal = false;
    float generatorNormalInfluence = 0;
    int32_t randSeed = 0;
    CRSequence<CRVertex> particlePath;
    bool expandParticlePathToLifeSpan = false;
    bool rotationFollowsPath = false;
    std::vector<CRQuadUV> frameAnimationQuadUVs;
    CRSequence<int32_t> frameAnimationIndexSequence;
    bool expandFrameAnimationToLifeSpan = false;
    CRSequence<CRVertex> sizeSequence;
    bool expandSizeSequenceToLifeSpan = false;
    CRSequence<CRColorF> colorSequence;
    bool expandColorSequenceToLifeSpan = false;
    uint32_t textureKey = 0;
    int32_t effectKey = 0;
};

// The schemes of every scheme file, by crHashStringLowercase of the file's name (names that
// differ only in case share an entry). A slot stays empty until its scheme is added. Emitters
// share the ownership of the schemes they run, so replacing a file's schemes never leaves an
// emitter without its scheme. Used only under the core's lock.
class CRParticleSchemeRegistry {
public:
    using Slots = std::vector<std::shared_ptr<CRParticle2Scheme>>;

    static CRParticleSchemeRegistry& instance();

    bool exists(const std::string& file) const;
    // Puts the scheme into the slot, creating the file's entry with total empty slots. An
    // index outside the entry's slots refuses the scheme (it is freed). The loaded count (when
    // asked for) is the number of filled slots.
    void add(std::unique_ptr<CRParticle2Scheme> scheme, int index, int totalCount, const std::string& file,
             int* loadedCount);
    void remove(const std::string& file);
    // Replaces the file's entry with copies of the schemes; the caller keeps its own.
    void set(const std::vector<const CRParticle2Scheme*>& schemes, const std::string& file);
    // Copies of the filled slots, in slot order; the caller owns them.
    std::vector<std::unique_ptr<CRParticle2Scheme>> get(const std::string& file) const;
    // The file's slots themselves, or none.
    const Slots* entry(const std::string& file) const;
    // Forgets every file (tests).
    void clear() { files_.clear(); }

private:
    std::unordered_map<uint64_t, Slots> files_;
};
