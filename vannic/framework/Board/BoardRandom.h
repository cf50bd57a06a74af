#pragma once
// The board's one source of random draws (door choice, micro-tappable kinds and life
// spans): a 32-bit generator seeded from the platform's random source on first use, which
// a test or a replay seeds to get the same draws again. Main thread only.

#include <cstdint>

namespace board_detail {
// A uniform 32-bit number.
uint32_t randomUInt32();
void seedRandom(uint32_t seed);
}  // namespace board_detail
