#include "base/CoreRender/CoreRender/CRParticle2EmitterGroup.h"

#include <algorithm>
#include <cstring>

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"

namespace {

// A frame's time before the clock: the first step after a (re)start.
constexpr double kFirstStep = 0.0166666;

}  // namespace

CRParticle2EmitterGroup::CRParticle2EmitterGroup() : lastUpdateTime_(crCurrentTime() - kFirstStep) {}

CRParticle2EmitterGroup::~CRParticle2EmitterGroup() {
    emitters_.clear();
    CRRenderList::instance().removeDrawable(this);
}

uint64_t CRParticle2EmitterGroup::memorySize() const {
    uint64_t total = 0;
    for (const auto& emitter : emitters_) total += emitter->memorySize();
    return total;
}

void CRParticle2EmitterGroup::applyProperties(const CRParticle2EmitterGroupProperties& given) {
    CRParticle2EmitterGroupProperties& p = properties_;
    p.key = given.key;
    const auto take = [&p](auto& field, const auto& value) {
        if (field == value) return;
        field = value;
        p.dirty = true;
    };
    if (p.initialPosition.x != given.initialPosition.x || p.initialPosition.y != given.initialPosition.y ||
        p.initialPosition.z != given.initialPosition.z) {
        p.initialPosition = given.initialPosition;
        p.dirty = true;
    }
    take(p.crCameraKey, given.crCameraKey);
    take(p.rotation, given.rotation);
    take(p.sizeScale, given.sizeScale);
    take(p.speedScaleModifier, given.speedScaleModifier);
    take(p.alphaMultiplier, given.alphaMultiplier);
    take(p.horizontalFlip, given.horizontalFlip);
    take(p.cycles, given.cycles);
    if (p.allowGeneration != given.allowGeneration) {
        p.allowGeneration = given.allowGeneration;
        p.dirty = p.resetAllowGeneration = true;
    }
    if (p.file != given.file) {
        p.file = given.file;
        p.dirty = p.needReload = true;
    }
    take(p.flipZ, given.flipZ);
    // Only a new placement marks the record: the copy's transform starts dirty.
    if (std::memcmp(p.parentTransform.matrix.data, given.parentTransform.matrix.data, sizeof(float) * 16) != 0) {
        p.parentTransform.matrix = given.parentTransform.matrix;
        p.parentTransform.dirty = p.parentTransform.inverseDirty = true;
        p.parentTransform.needCalculate = false;
        p.dirty = true;
    }
    take(p.particlesFollowEmitter, given.particlesFollowEmitter);
    if (given.needReload) p.needReload = true;

    CRCameraManager::instance().touch(static_cast<uint32_t>(p.crCameraKey));
    const float* m = p.parentTransform.matrix.data;
    for (size_t c = 0; c < 4; ++c) {
        if (std::memcmp(renderMatrix_.columns[c].data(), m + 4 * c, 3 * sizeof(float)) == 0) continue;
        std::memcpy(renderMatrix_.columns[c].data(), m + 4 * c, 3 * sizeof(float));
        renderMatrix_.changed = true;
    }
    renderMatrix_.uniform.setValues(4, renderMatrix_.columns[0].data());
}

void CRParticle2EmitterGroup::loadEmitters() {
    loaded_ = false;
    emitters_.clear();
    remainingCycles_ = properties_.cycles;
    if (const CRParticleSchemeRegistry::Slots* slots =
            properties_.file.empty() ? nullptr : CRParticleSchemeRegistry::instance().entry(properties_.file)) {
        for (const auto& scheme : *slots)
            if (scheme) emitters_.push_back(std::make_unique<CRParticle2Emitter>(scheme, this, properties_.horizontalFlip));
        loaded_ = true;
    }
    lastUpdateTime_ = crCurrentTime() - kFirstStep;
    properties_.needReload = false;
}

void CRParticle2EmitterGroup::clearEmitters() { emitters_.clear(); }

void CRParticle2EmitterGroup::update() {
    if (properties_.needReload || !loaded_) loadEmitters();
    if (!loaded_) return;
    if (properties_.resetAllowGeneration) {
        for (auto& emitter : emitters_) emitter->allowGeneration = properties_.allowGeneration;
        properties_.resetAllowGeneration = false;
    }
    double dt = crCurrentTime() - lastUpdateTime_;
    lastUpdateTime_ = crCurrentTime();
    // The camera is found by its key every time: a removed camera leaves nothing behind.
    CRCamera* camera = CRCameraManager::instance().touch(static_cast<uint32_t>(properties_.crCameraKey));
    if (!camera) return;
    dt = std::min(dt, kMaxStep);
    const CRCamera::ViewBasis& basis = camera->viewBasis();
    const CRParticle2EmitterGroupProperties& p = properties_;
    for (auto& emitter : emitters_) {
        for (; emitter->warmUpRemaining > 0; --emitter->warmUpRemaining)
            emitter->advance(static_cast<float>(kMaxStep), p.initialPosition, p.horizontalFlip, p.flipZ, basis, p.rotation,
                             p.sizeScale, p.speedScaleModifier, p.alphaMultiplier);
        emitter->advance(static_cast<float>(dt), p.initialPosition, p.horizontalFlip, p.flipZ, basis, p.rotation,
                         p.sizeScale, p.speedScaleModifier, p.alphaMultiplier);
    }
    for (const auto& emitter : emitters_)
        if (!emitter->ended) return;
    if (remainingCycles_ > 0) --remainingCycles_;
    if (remainingCycles_ == 0) return;
    for (auto& emitter : emitters_) emitter->clearParticles();
    lastUpdateTime_ = crCurrentTime() - kFirstStep;
    for (auto& emitter : emitters_) emitter->resetClock();
}

void CRParticle2EmitterGroup::draw() {
    for (auto& emitter : emitters_) emitter->draw();
}
