#pragma once
// The particles' own random numbers: every emitter (the render core's and the scene's CPU
// emitter) and the legacy schemes' seeds draw from a generator of their own, so a seeded
// effect plays the same whatever else draws random numbers.

#include <cstdint>

// The minimal-standard generator: x * 16807 mod (2^31 - 1), a state of 0 replaced by a fixed
// seed.
class CRParticleRandom {
public:
    explicit CRParticleRandom(uint32_t seed) : state_(seed % 2147483647u) {}
    // A seed from the system's random source.
    CRParticleRandom();
    uint32_t nextInt();
    // In (0, 1].
    double nextFraction() { return nextInt() / 2147483647.0; }
    uint32_t state() const { return state_; }

private:
    uint32_t state_;
};
