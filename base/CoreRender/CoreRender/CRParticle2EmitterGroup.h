#pragma once
// An emitter group: the render core's asset for one running particle effect, all the
// emitters made from the schemes of one scheme file, placed by one transform, facing one
// camera, played a given number of times. Drawn from the render list: its update advances
// its emitters by the time since the last update (at most 0.05 s), its draw draws them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRAssetManager.h"
#include "base/CoreRender/CoreRender/CRDrawable.h"
#include "base/CoreRender/CoreRender/CRMath.h"
#include "base/CoreRender/CoreRender/CRUniform.h"

class CRParticle2Emitter;

// The record the scene keeps for its group and sends whenever it changed.
struct CRParticle2EmitterGroupProperties {
    bool dirty = false;
    int32_t key = 0;
    CRVertex initialPosition;
    int32_t crCameraKey = 0;
    float rotation = 0;
    float sizeScale = 1;
    float speedScaleModifier = 1;
    float alphaMultiplier = 1;
    bool horizontalFlip = false;
    bool allowGeneration = true;
    // 0 or 1 plays once, n plays n times, negative for ever.
    int32_t cycles = 0;
    std::string file;
    bool needReload = false;
    bool resetAllowGeneration = false;
    bool particlesFollowEmitter = false;
    bool flipZ = false;
    CRTransform parentTransform;
};

class CRParticle2EmitterGroup : public CRDrawable {
public:
    // The longest step the simulation takes in one update, and the warm-up step.
    static constexpr double kMaxStep = 0.05;

    CRParticle2EmitterGroup();
    ~CRParticle2EmitterGroup() override;

    uint64_t memorySize() const override;
    void update() override;
    void draw() override;

    // Takes the fields that differ from the record, then the placement.
    void applyProperties(const CRParticle2EmitterGroupProperties& properties);
    // Rebuilds the emitters from the registry's schemes of the file.
    void loadEmitters();
    bool isEnded() const { return remainingCycles_ == 0 && !properties_.needReload; }
    void clearEmitters();

    const CRParticle2EmitterGroupProperties& properties() const { return properties_; }
    CRRenderMatrix& renderMatrix() { return renderMatrix_; }
    const std::vector<std::unique_ptr<CRParticle2Emitter>>& emitters() const { return emitters_; }
    int32_t remainingCycles() const { return remainingCycles_; }
    bool loaded() const { return loaded_; }

private:
    int32_t remainingCycles_ = -1;
    CRRenderMatrix renderMatrix_;
    std::vector<std::unique_ptr<CRParticle2Emitter>> emitters_;
    CRParticle2EmitterGroupProperties properties_;
    double lastUpdateTime_;
    bool loaded_ = false;
};

class CRParticle2Manager : public CRAssetManager<CRParticle2EmitterGroup>, public CRHighlander<CRParticle2Manager> {
public:
    void createAsset(int key, int kind) override { setAsset(key, std::make_unique<CRParticle2EmitterGroup>()); }
};
