#pragma once
// Which triangle of a draw object a segment (a touch cast into the scene) crosses, and where.

#include <array>

#include "base/CoreRender/CoreRender/CRMath.h"

struct CRLine {
    CRVertex start;
    CRVertex end;
};

struct CRTriangleCorner {
    float x = 0, y = 0, z = 0, u = 0, v = 0;
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct CRTriangle {
    std::array<CRTriangleCorner, 3> corners;
    CRVertex normal;
};

struct CRCollisionResult {
    bool hit = false;
    CRTriangle triangle;
    CRVertex point;
};

// Whether the segment crosses the triangle (an end on its plane does not); the crossing
// point and the triangle's normal go to point and normal.
bool crLineIntersectsTriangle(const CRLine& line, const CRVertex& c0, const CRVertex& c1, const CRVertex& c2,
                              CRVertex* point, CRVertex* normal);
