#include "base/PAL/Vertex.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

Matrix4x4& matrix4x4SetIdentity(Matrix4x4& m) {
    matrix4x4SetZero(m);
    m.data[0] = m.data[5] = m.data[10] = m.data[15] = 1.0f;
    return m;
}

Matrix4x4& matrix4x4SetZero(Matrix4x4& m) {
    for (float& f : m.data) f = 0.0f;
    return m;
}

Matrix4x4& matrix4x4Copy(Matrix4x4& destination, const Matrix4x4& source) {
    destination = source;
    return destination;
}

void matrix4x4Transpose(Matrix4x4& m) {
    static constexpr int pairs[6][2] = {{1, 4}, {2, 8}, {3, 12}, {6, 9}, {7, 13}, {11, 14}};
    for (const auto& p : pairs) std::swap(m.data[p[0]], m.data[p[1]]);
}

void matrix4x4RotateVertex(const Matrix4x4& m, Vertex& v) {
    const float* d = m.data;
    const float x = v.x, y = v.y, z = v.z;
    v.x = x * d[0] + y * d[4] + z * d[8];
    v.y = x * d[1] + y * d[5] + z * d[9];
    v.z = x * d[2] + y * d[6] + z * d[10];
}

void matrix4x4TransformVertex(const Matrix4x4& m, Vertex& v) {
    const float* d = m.data;
    const float x = v.x, y = v.y, z = v.z;
    const float w = d[15] + x * d[3] + y * d[7] + z * d[11];
    if (w == 0.0f) return;
    v.x = (d[12] + x * d[0] + y * d[4] + z * d[8]) / w;
    v.y = (d[13] + x * d[1] + y * d[5] + z * d[9]) / w;
    v.z = (d[14] + x * d[2] + y * d[6] + z * d[10]) / w;
}

Matrix3x3& matrix3x3SetZero(Matrix3x3& m) {
    for (float& f : m.data) f = 0.0f;
    return m;
}

void matrix3x3TransformVertex(const Matrix3x3& m, Vertex& v) {
    const float* d = m.data;
    const float x = v.x, y = v.y, z = v.z;
    v.x = x * d[0] + y * d[3] + z * d[6];
    v.y = x * d[1] + y * d[4] + z * d[7];
    v.z = x * d[2] + y * d[5] + z * d[8];
}

void vertexFromServerUnits(Vertex& destination, float x, float y, float z) {
    destination.x = x / 120.0f;
    destination.y = y;
    destination.z = z / 120.0f;
}

void vertexSnapToGrid(Vertex& v, int xDivisions, int zDivisions) {
    if (xDivisions == 0 || zDivisions == 0) return;
    const float nx = static_cast<float>(xDivisions), nz = static_cast<float>(zDivisions);
    v.x = std::floor(v.x * nx) / nx;
    v.z = std::floor(v.z * nz) / nz;
}

Vertex& vertexCopy(Vertex& destination, const Vertex& source) {
    destination = source;
    return destination;
}

float vertexDistanceSquared(const Vertex& a, const Vertex& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

float vertexDistance(const Vertex& a, const Vertex& b) { return std::sqrt(vertexDistanceSquared(a, b)); }

float vertexLength(const Vertex& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

float vertexDot(const Vertex& a, const Vertex& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vertex vertexCross(const Vertex& a, const Vertex& b) {
    return Vertex{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

namespace {

// The magic constant differs from the well-known 0x5F3759DF; the game's geometry (and
// anything compared against the server) was tuned with this one.
float fastInverseSquareRoot(float d) {
    const uint32_t bits = 0x5F3759D5u - (std::bit_cast<uint32_t>(d) >> 1);
    float e = std::bit_cast<float>(bits);
    e = e * (1.5f - 0.5f * d * e * e);
    return e;
}

struct Quaternion {
    float x, y, z, w;
};

float quaternionLength(const Quaternion& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

void quaternionNormalize(Quaternion& q) {
    const float length = quaternionLength(q);
    if (length == 0.0f) return;
    q.x /= length;
    q.y /= length;
    q.z /= length;
    q.w /= length;
}

Quaternion quaternionFromAxisAngle(float ax, float ay, float az, float degrees) {
    const float half = static_cast<float>(static_cast<double>(degrees / 180.0f) * std::numbers::pi) * 0.5f;
    const float s = std::sin(half);
    Quaternion q{ax * s, ay * s, az * s, std::cos(half)};
    quaternionNormalize(q);
    return q;
}

Quaternion quaternionMultiply(const Quaternion& a, const Quaternion& b) {
    return Quaternion{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                      a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Matrix4x4 quaternionToMatrix(const Quaternion& q) {
    Matrix4x4 m;
    float* d = m.data;
    d[0] = 1 - 2 * q.y * q.y - 2 * q.z * q.z;
    d[1] = 2 * q.x * q.y - 2 * q.w * q.z;
    d[2] = 2 * q.x * q.z + 2 * q.w * q.y;
    d[4] = 2 * q.x * q.y + 2 * q.w * q.z;
    d[5] = 1 - 2 * q.x * q.x - 2 * q.z * q.z;
    d[6] = 2 * q.y * q.z - 2 * q.w * q.x;
    d[8] = 2 * q.x * q.z - 2 * q.w * q.y;
    d[9] = 2 * q.y * q.z + 2 * q.w * q.x;
    d[10] = 1 - 2 * q.x * q.x - 2 * q.y * q.y;
    d[15] = 1;
    return m;
}

}  // namespace

void vertexNormalize(Vertex& v) {
    const float e = fastInverseSquareRoot(v.x * v.x + v.y * v.y + v.z * v.z);
    v.x *= e;
    v.y *= e;
    v.z *= e;
}

void vertexNormalizeToLength(Vertex& v, float length) {
    vertexNormalize(v);
    v.x *= length;
    v.y *= length;
    v.z *= length;
}

void vertexRotateByEulerAngles(Vertex& v, float ax, float ay, float az) {
    const Quaternion qx = quaternionFromAxisAngle(1, 0, 0, -ax);
    const Quaternion qy = quaternionFromAxisAngle(0, 1, 0, -ay);
    const Quaternion qz = quaternionFromAxisAngle(0, 0, 1, -az);
    Quaternion q = quaternionMultiply(quaternionMultiply(qx, qy), qz);
    quaternionNormalize(q);
    matrix4x4RotateVertex(quaternionToMatrix(q), v);
}

Vertex FieldTraits<Vertex>::fromValue(const Value& v, bool& accepted) {
    const VertexObj* boxed = v.ptr<VertexObj>();
    accepted = boxed || v.isNilOrNull();
    return boxed ? boxed->vertex() : Vertex{};
}

Value FieldTraits<Vertex>::toValue(const Vertex& v) { return Value(VertexObj::vertexObjWithVertex(v)); }

DEFINE_CLASS(VertexObj)
