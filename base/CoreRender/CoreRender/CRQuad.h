#pragma once
// The textured quad that the scene's billboards and the core's particle sprites both build.

#include "base/PAL/VertexMath.h"

// Corners run bottom-left, bottom-right, top-right, top-left.
struct Quad {
    Vertex vertex[4];
    float u[4] = {0, 1, 1, 0};
    float v[4] = {0, 0, 1, 1};
    float alpha = 1;
};
