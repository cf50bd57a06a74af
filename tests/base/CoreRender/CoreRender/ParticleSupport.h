#pragma once
// Particle schemes, groups and cameras for the particle tests and benchmarks.

#include <memory>
#include <string>

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRParticle2EmitterGroup.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"

template <typename T>
CRSequence<T> constantSequence(const T& value) {
    CRSequence<T> s;
    s.addKeyFrameAtTimeWithValue(0, value);
    return s;
}

// Camera-facing white sprites: 20 a second, living 1 s, moving along x, randomly placed.
inline std::unique_ptr<CRParticle2Scheme> spriteScheme(int32_t seed = 42) {
    auto s = std::make_unique<CRParticle2Scheme>();
    s->randSeed = seed;
    s->speedScale = 1;
    s->drawParticle = true;
    s->lifeSpanSequence = constantSequence(1.0f);
    s->lifeSpanVarianceSequence = constantSequence(0.5f);
    s->creationRateSequence = constantSequence(20.0f);
    s->gravitySequence = constantSequence(CRVertex{0, 1, 0});
    s->magnetismSeqeunce = constantSequence(0.0f);
    s->startPositionSequence = constantSequence(CRVertex{});
    s->startPositionVarianceSequence = constantSequence(CRVertex{4, 4, 0});
    s->startVelocitySeqence = constantSequence(CRVertex{8, 2, 0});
    s->startVelocityVarianceSequence = constantSequence(CRVertex{2, 2, 0});
    s->startNormalSequence = constantSequence(CRVertex{});
    s->startNormalVarianceSequence = constantSequence(CRVertex{});
    s->localRotationVelocitySequence = constantSequence(CRVertex{});
    s->localRotationVelocityVarianceSequence = constantSequence(CRVertex{});
    s->angleSequence = constantSequence(0.0f);
    s->angleVarianceSequence = constantSequence(40.0f);
    s->angleVelocitySequence = constantSequence(10.0f);
    s->angleVelocityVarianceSequence = constantSequence(0.0f);
    s->sizeSequence = constantSequence(CRVertex{4, 4, 4});
    CRSequence<CRColorF> colors;
    colors.addKeyFrameAtTimeWithValue(0, {255, 200, 100, 255});
    colors.addKeyFrameAtTimeWithValue(1, {255, 100, 50, 100});
    s->colorSequence = colors;
    s->expandColorSequenceToLifeSpan = true;
    return s;
}

// The same sprites leaving trails of up to 8 points over 0.4 s.
inline std::unique_ptr<CRParticle2Scheme> trailScheme(int32_t seed = 42) {
    auto s = spriteScheme(seed);
    s->drawTrail = true;
    s->trailDuration = 0.4f;
    s->trailFadingTimeSpan = 0.2f;
    s->trailMaxSegment = 8;
    s->trailTextureCoord = {0, 0, 1, 1};
    return s;
}

// A camera looking down -z with an orthographic box of size x size; its key.
inline uint32_t orthoCamera(float size) {
    const uint32_t key = CoreRenderApi::generateCamera();
    CRCameraProperties camera;
    camera.projection.setIdentity();
    camera.projection.ortho(0, size, 0, size, -10, 10);
    camera.modelView.setIdentity();
    CoreRenderApi::setCameraProperties(key, &camera);
    return key;
}

// A group of the file's schemes facing the camera; its key.
inline uint32_t makeGroup(const std::string& file, uint32_t camera, int32_t cycles = 0, CRVertex at = {}) {
    const uint32_t key = CoreRenderApi::generateEmitter();
    CRParticle2EmitterGroupProperties properties;
    properties.file = file;
    properties.crCameraKey = static_cast<int32_t>(camera);
    properties.cycles = cycles;
    properties.initialPosition = at;
    properties.needReload = true;
    CoreRenderApi::setEmitterGroupProperties(key, &properties);
    return key;
}

inline CRParticle2EmitterGroup& groupOf(uint32_t key) { return *CRParticle2Manager::instance().lookup(key); }
