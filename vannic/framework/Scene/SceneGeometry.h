#pragma once
// The scene engine's plain value types and the picking geometry: colours, rotations, the
// textured quad billboards draw, the picking line with its plane, triangle and quad tests,
// the view frustum and the projection of a world point to the screen. Nothing here
// allocates or fails loudly: degenerate input answers NO.

#include <cstdint>

#include "base/CoreRender/CoreRender/CRQuad.h"
#include "base/CoreRender/FileFormats/Texture/Color.h"
#include "base/PAL/ColorF.h"
#include "base/PAL/VertexMath.h"

inline bool sameVertex(const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }


struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    void setIdentity() { x = y = z = 0, w = 1; }
    // Degrees; an axis that is not of unit length is normalised together with w.
    void setAxisAngle(float axisX, float axisY, float axisZ, float degrees);
    // Unchanged when the length is 0.
    void normalize();
    // This = a × b.
    void multiply(const Quaternion& a, const Quaternion& b);
    Matrix4x4 toMatrix() const;
    void toMatrixInto(Matrix4x4& m) const;
};

struct Plane {
    Vertex point;
    Vertex normal;  // unit length
    float constant() const { return -normal.dot(point); }
    float signedDistance(const Vertex& q) const { return normal.dot(q) - normal.dot(point); }
};

struct Triangle {
    Vertex corner[3];
    Vertex normal;
    float u[3] = {};
    float v[3] = {};
    void computeNormal();
    // Points up to a margin of 0.01 outside an edge count as inside; a triangle of zero
    // area contains nothing.
    bool containsPoint(const Vertex& p) const;
};

// A picking line: from the camera (start) into the scene (end).
struct Line {
    Vertex start;
    Vertex end;
    // NO when both ends lie on one side or an end lies on the plane (out untouched), or the
    // line runs along the plane (out = start).
    bool intersectPlane(const Plane& plane, Vertex* out) const;
    bool intersectTriangle(Triangle& triangle, Vertex* out) const;
    // Tests the triangles (0, 1, 2) and (0, 2, 3); the one hit goes to *hit when given.
    bool intersectQuad(const Quad& quad, Vertex* out, Triangle* hit = nullptr) const;
};

// Six planes (a, b, c, d) in the order right, left, bottom, top, far, near; a point p is
// inside plane i when a·p.x + b·p.y + c·p.z + d > 0.
struct Frustum {
    float data[6][4] = {};
    float nearPlane = 0;
    float farPlane = 0;
    float fovD = 0;  // vertical field of view in degrees
    void calculate(const Matrix4x4& projection, const Matrix4x4& modelView);
    float fovRadians() const { return fovD * 0.017453292f; }
    bool sphereInFrustum(const Vertex& centre, float radius) const;
};

// The world point p on a viewport (x, y, width, height) in pixels; NO for a point on the
// eye plane (out untouched).
bool projectVertexToScreen(const Matrix4x4& modelView, const Matrix4x4& projection, const int32_t viewport[4], Vertex* out,
                           float x, float y, float z);
