#pragma once
// A colour as four bytes, as the scene stores clear and gradient colours.

#include <cstdint>

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};
