#pragma once
// The platform's cryptographic random source (arc4random): the kernel's generator,
// never seeded by the program.

#include <cstdint>

uint32_t randomUInt32();
// Uniform in [0, bound), without modulo bias; 0 when bound is 0.
uint32_t randomUniform(uint32_t bound);
