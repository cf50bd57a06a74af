#pragma once
// The platform's cryptographic random source (arc4random): the kernel's generator,
// never seeded by the program; and the game's own randomness (what it draws, animates and
// scatters), which a scripted player may fix to a seed so that a run repeats.

#include <cstdint>

uint32_t randomUInt32();
// Uniform in [0, bound), without modulo bias; 0 when bound is 0.
uint32_t randomUniform(uint32_t bound);

// The game's own draws: the kernel's, until fixGameRandomness, then a fixed sequence from
// the seed in the order they are asked for. Never for identifiers or secrets.
uint32_t gameRandomUInt32();
// Uniform in [0, bound) as randomUniform, from the game's draws.
uint32_t gameRandomUniform(uint32_t bound);
void fixGameRandomness(uint32_t seed);
bool gameRandomnessFixed();
