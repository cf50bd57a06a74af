#include "vannic/framework/Scene/SceneGeometry.h"

#include <cmath>
#include <numbers>

namespace {
Vertex minus(const Vertex& a, const Vertex& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vertex plusScaled(const Vertex& a, const Vertex& b, float k) { return {a.x + k * b.x, a.y + k * b.y, a.z + k * b.z}; }
}  // namespace

void Quaternion::setAxisAngle(float axisX, float axisY, float axisZ, float degrees) {
    const float radians = static_cast<float>(static_cast<double>(degrees / 180.0f) * std::numbers::pi);
    const float half = radians * 0.5f;
    w = std::cos(half);
    const float s = std::sin(half);
    x = s * axisX;
    y = s * axisY;
    z = s * axisZ;
    normalize();
}

void Quaternion::normalize() {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length == 0) return;
    x /= length, y /= length, z /= length, w /= length;
}

void Quaternion::multiply(const Quaternion& a, const Quaternion& b) {
    const Quaternion r{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                       a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    *this = r;
}

Matrix4x4 Quaternion::toMatrix() const {
    Matrix4x4 m;
    toMatrixInto(m);
    return m;
}

void Quaternion::toMatrixInto(Matrix4x4& m) const {
    float* d = m.data;
    d[0] = 1 - 2 * y * y - 2 * z * z, d[1] = 2 * x * y - 2 * w * z, d[2] = 2 * x * z + 2 * w * y, d[3] = 0;
    d[4] = 2 * x * y + 2 * w * z, d[5] = 1 - 2 * x * x - 2 * z * z, d[6] = 2 * y * z - 2 * w * x, d[7] = 0;
    d[8] = 2 * x * z - 2 * w * y, d[9] = 2 * y * z + 2 * w * x, d[10] = 1 - 2 * x * x - 2 * y * y, d[11] = 0;
    d[12] = d[13] = d[14] = 0, d[15] = 1;
}

void Triangle::computeNormal() {
    normal = minus(corner[0], corner[1]).cross(minus(corner[1], corner[2]));
    normal.normalize();
}

bool Triangle::containsPoint(const Vertex& p) const {
    const Vertex e1 = minus(corner[1], corner[0]), e2 = minus(corner[2], corner[0]), w = minus(p, corner[0]);
    const Vertex n = e1.cross(e2);
    const float nn = n.dot(n);
    if (nn == 0) return false;
    const float f = 1 / nn;
    const float beta = f * e1.cross(w).dot(n);
    const float gamma = f * w.cross(e2).dot(n);
    const auto inside = [](float t) { return t > -0.01f && t < 1.01f; };
    return inside(beta) && inside(gamma) && inside(1 - beta - gamma);
}

bool Line::intersectPlane(const Plane& plane, Vertex* out) const {
    const float d = plane.constant();
    const float ds = d + plane.normal.dot(start);
    const float de = d + plane.normal.dot(end);
    if (ds * de >= 0) return false;
    Vertex dir = minus(end, start);
    dir.normalize();
    const float k = plane.normal.dot(dir);
    if (k == 0) {
        *out = start;
        return false;
    }
    *out = plusScaled(start, dir, -ds / k);
    return true;
}

bool Line::intersectTriangle(Triangle& triangle, Vertex* out) const {
    triangle.computeNormal();
    return intersectPlane(Plane{triangle.corner[0], triangle.normal}, out) && triangle.containsPoint(*out);
}

bool Line::intersectQuad(const Quad& quad, Vertex* out, Triangle* hit) const {
    Triangle t;
    for (int i = 0; i < 3; ++i) t.corner[i] = quad.vertex[i], t.u[i] = quad.u[i], t.v[i] = quad.v[i];
    bool found = intersectTriangle(t, out);
    if (!found) {
        for (int i = 1; i < 3; ++i) t.corner[i] = quad.vertex[i + 1], t.u[i] = quad.u[i + 1], t.v[i] = quad.v[i + 1];
        found = intersectTriangle(t, out);
    }
    if (found && hit) *hit = t;
    return found;
}

void Frustum::calculate(const Matrix4x4& projection, const Matrix4x4& modelView) {
    const Matrix4x4 clip = projection.product(modelView);
    // Row r of the column-major clip matrix.
    const auto row = [&](int r, int c) { return clip.data[4 * c + r]; };
    const int sign[6] = {-1, 1, 1, -1, -1, 1};
    const int other[6] = {0, 0, 1, 1, 2, 2};
    for (int p = 0; p < 6; ++p) {
        float* plane = data[p];
        for (int c = 0; c < 4; ++c) plane[c] = row(3, c) + static_cast<float>(sign[p]) * row(other[p], c);
        const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        if (length != 0)
            for (float& value : data[p]) value /= length;
    }
}

bool Frustum::sphereInFrustum(const Vertex& c, float radius) const {
    for (const auto& plane : data)
        if (plane[0] * c.x + plane[1] * c.y + plane[2] * c.z + plane[3] <= -radius) return false;
    return true;
}

bool projectVertexToScreen(const Matrix4x4& modelView, const Matrix4x4& projection, const int32_t viewport[4], Vertex* out,
                           float x, float y, float z) {
    const float* m = modelView.data;
    const float e[4] = {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                        m[2] * x + m[6] * y + m[10] * z + m[14], m[3] * x + m[7] * y + m[11] * z + m[15]};
    if (e[2] == 0) return false;
    const float q = 1 / -e[2];
    const float* p = projection.data;
    float clip[3];
    for (int r = 0; r < 3; ++r) clip[r] = p[r] * e[0] + p[4 + r] * e[1] + p[8 + r] * e[2] + p[12 + r] * e[3];
    out->x = static_cast<float>(viewport[0]) + static_cast<float>(viewport[2]) * (clip[0] * q * 0.5f + 0.5f);
    out->y = static_cast<float>(viewport[1]) + static_cast<float>(viewport[3]) * (clip[1] * q * 0.5f + 0.5f);
    out->z = (clip[2] * q + 1) * 0.5f;
    return true;
}
