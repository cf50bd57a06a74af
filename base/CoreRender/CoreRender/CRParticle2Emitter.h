#pragma once
// An emitter runs one particle scheme inside an emitter group: it makes particles at the
// scheme's rate within its budget, lets each live its life, and turns all live particles with
// their trails into one vertex array drawn by the scheme's effect in one call. All its
// randomness comes from its own seeded generator, so a scheme with a seed plays the same way
// every time whatever else draws random numbers.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRDrawable.h"
#include "base/CoreRender/CoreRender/CRParticleRandom.h"
#include "base/CoreRender/CoreRender/CRStateGroup.h"
#include "base/CoreRender/CoreRender/CRUniform.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"

class CRParticle2;
class CRParticle2EmitterGroup;
class CRParticle2Scheme;

class CRParticle2Emitter : public CRDrawable {
public:
    // One emitter's vertices at most: its indices are 16 bits wide.
    static constexpr uint64_t kMaxVertices = 65535;
    // Live particles at most: more could never be drawn, only fill memory.
    static constexpr size_t kMaxParticles = 65535;
    // Trail points its live particles hold at most (about 20 MB): a scheme's particle count
    // times its trail length is otherwise anything a file asks, each trail made at full length.
    static constexpr size_t kMaxTrailPoints = 1 << 18;
    // Warm-up steps at most (10 s of simulation): a scheme asking for hours, or for ever,
    // would otherwise hold the render thread at the group's first update.
    static constexpr uint32_t kMaxWarmUpSteps = 200;

    // The warm-up's steps of `step` seconds: one for each step the remaining time is not yet
    // below 0 (so 0 s still runs one), none for a negative or undefined time, at most the cap.
    static uint32_t warmUpStepsFor(float warmUp, float step);

    // The emitter shares the scheme's ownership with the registry.
    CRParticle2Emitter(std::shared_ptr<const CRParticle2Scheme> scheme, CRParticle2EmitterGroup* group,
                       bool horizontalFlip);
    ~CRParticle2Emitter() override;

    uint64_t memorySize() const override { return 2 * indices_.size() + 24 * vertices_.size(); }
    void draw() override;
    CRStateGroup* stateGroup() override { return &stateGroup_; }
    void drawGeometry() override;
    const CRPropertyTable* propertyTable() const override { return &propertyTable_; }

    // One simulation step of dt seconds (scaled by the scheme's and the group's speed).
    void advance(float dt, const CRVertex& position, bool horizontalFlip, bool flipZ, const CRCamera::ViewBasis& basis,
                 float rotation, float sizeScale, float speedScaleModifier, float alphaMultiplier);
    void clearParticles();
    void resetClock();
    // The vertex and index arrays of the live particles (what draw sends).
    void buildVertexArray();

    CRParticleRandom& random() { return random_; }
    const CRParticle2Scheme& scheme() const { return *scheme_; }
    const std::vector<std::unique_ptr<CRParticle2>>& particles() const { return particles_; }
    const std::vector<CRInterleavedVertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    uint64_t vertexCount() const { return vertexCount_; }
    uint64_t indexCount() const { return indexCount_; }
    bool hasModel() const { return hasModel_; }

    CRVertex position;
    float rotation = 0;
    float alphaMultiplier = 1;
    bool ended = false;
    bool horizontalFlip;
    bool allowGeneration = true;
    uint32_t warmUpRemaining;  // warm-up steps still to run
    bool followEmitter;
    int32_t spawnedCount = 0;
    float time = 0;
    float spawnAccumulator = 0;

private:
    // Whether a particle was made.
    bool spawn(bool flipZ, const CRCamera::ViewBasis& basis);
    void pointAttributes();

    std::shared_ptr<const CRParticle2Scheme> scheme_;
    CRParticleRandom random_;
    std::vector<std::unique_ptr<CRParticle2>> particles_;
    size_t maxParticles_;  // kMaxParticles, or fewer for the trail points
    bool cutLogged_ = false;
    bool drawTrail_, drawParticle_;
    uint64_t particleCapacity_ = 0;
    uint64_t indexCount_ = 0, vertexCount_ = 0;
    std::vector<CRInterleavedVertex> vertices_;
    CRParticle2EmitterGroup* group_;
    std::vector<uint16_t> indices_;
    bool hasModel_;
    bool textureReady_ = false;
    CRUniformTexture texture_;
    CRUniformFloat1 pulsingRatio_;
    CRUniformFloat4 uniformColor_;
    CRAttribute positionAttribute_, texcoordAttribute_, colorAttribute_;
    CRStateGroup stateGroup_;
    CRPropertyTable propertyTable_;
};
