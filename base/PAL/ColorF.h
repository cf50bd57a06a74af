#pragma once
// A tint with channels from 0 to 1, shared by the scene and the actions that animate it.

struct ColorF {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const ColorF&) const = default;
};
