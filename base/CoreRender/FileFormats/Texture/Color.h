#pragma once
// One pixel as four bytes, the colour type images and the scene hand around.

#include <cstdint>

struct Color {
    Color() = default;
    // Each value keeps its low byte.
    Color(int red, int green, int blue, int alpha)
        : r(static_cast<uint8_t>(red)), g(static_cast<uint8_t>(green)), b(static_cast<uint8_t>(blue)), a(static_cast<uint8_t>(alpha)) {}
    bool operator==(const Color&) const = default;
    uint8_t r = 0, g = 0, b = 0, a = 0;
};
