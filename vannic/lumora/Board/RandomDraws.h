#pragma once
// The one source of the game's chance draws that the server does not repeat (new enemies'
// kinds and experience): unpredictable by default, seeded to repeat a sequence.

#include <cstdint>

namespace RandomDraws {
uint32_t next();
// From now on the sequence the seed gives; until then each run draws differently.
void seed(uint32_t seed);
}  // namespace RandomDraws
