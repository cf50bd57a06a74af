#pragma once
// The choices of the generated land that must come out the same for a player on every
// device: a seed per expansion from the player's id, numbers drawn from it, the foliage
// picture of a locked expansion and which of the next expansions carry a sign.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Object.h"

class Expansion;

namespace procedural_land {

// HMAC-SHA256 of "<version><expansionId>expansionvar1var2" keyed by the decimal user id;
// digest bytes 0, 2, 4 and 6 (the last without its top bit) make a non-negative number.
// Remembered once worked out. Main thread only.
int32_t randomSeed(int32_t version, int32_t expansionId, int32_t userId);
// A number from min to max (max >= min) picked by the seed; a negative seed s counts as -s - 1.
int32_t syncedRandom(int32_t min, int32_t max, int32_t seed);
// The key (from 1) of the foliage picture of a locked expansion at grid (x, z) among
// `count` pictures; past the table for an empty one.
uint64_t foliageOverlayKey(int32_t x, int32_t z, int32_t seed, uint64_t count);
// The next expansions that get a sign: in a sweep around the board's origin, every third
// one that may carry a sign (from the first), and any that asks for one.
std::vector<Ref<Expansion>> expansionsWithSigns(std::vector<Ref<Expansion>> next);

}  // namespace procedural_land
