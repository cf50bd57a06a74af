#pragma once
// The global particle throttle: the share of their rate at which particle emitters create
// particles, lowered while the frame rate stays below the game's target and 0 below its
// cut-off. The game controller feeds it the measured frame rate once a second. Main thread
// only.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class ParticleSystem : public Object {
    DECLARE_CLASS(ParticleSystem, Object)
    DECLARE_SINGLETON(ParticleSystem)
public:
    ParticleSystem() = default;

    float globalParticleThrottle() const { return globalParticleThrottle_; }
    // With the app constants' target and cut-off rates (30 and 6 without them).
    void updateGlobalParticleThrottle(float framesPerSecond);
    // The longest step a particle billboard takes after a pause (0.5 s without constants).
    static float particleTimeout();

private:
    float globalParticleThrottle_ = 1.0f;
};
