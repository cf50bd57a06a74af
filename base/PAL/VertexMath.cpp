#include "base/PAL/VertexMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

Matrix4x4& matrix4x4Copy(Matrix4x4& destination, const Matrix4x4& source) {
    destination = source;
    return destination;
}

void matrix4x4Transpose(Matrix4x4& m) {
    static constexpr int pairs[6][2] = {{1, 4}, {2, 8}, {3, 12}, {6, 9}, {7, 13}, {11, 14}};
    for (const auto& p : pairs) std::swap(m.data[p[0]], m.data[p[1]]);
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


Matrix4x4& matrix4x4SetIdentity(Matrix4x4& m) {
    m.setIdentity();
    return m;
}

Matrix4x4& matrix4x4SetZero(Matrix4x4& m) {
    m.setZero();
    return m;
}

// Vertex

float Vertex::lengthSquared() const { return x * x + y * y + z * z; }

float Vertex::length() const { return std::sqrt(lengthSquared()); }

float Vertex::distanceTo(const Vertex& other) const { return std::sqrt(vertexDistanceSquared(*this, other)); }

void Vertex::normalize() {
    const float l = length();
    if (l == 0.0f) return;
    x /= l;
    y /= l;
    z /= l;
}

float Vertex::dot(const Vertex& other) const { return x * other.x + y * other.y + z * other.z; }

Vertex Vertex::cross(const Vertex& o) const { return Vertex{y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }

float Vertex::angleTo(const Vertex& other) const {
    const float angle = std::acos(dot(other) / (length() * other.length()));
    return std::isnan(angle) ? 0.0f : angle;
}

namespace {

float vertexRadians(float degrees) { return static_cast<float>(degrees * 0.017453292519944444); }

}  // namespace

void Vertex::rotateAboutX(float degrees) {
    const float a = vertexRadians(degrees), c = std::cos(a), s = std::sin(a);
    const float oy = y, oz = z;
    y = oy * c - oz * s;
    z = oy * s + oz * c;
}

void Vertex::rotateAboutY(float degrees) {
    const float a = vertexRadians(degrees), c = std::cos(a), s = std::sin(a);
    const float ox = x, oz = z;
    x = ox * c + oz * s;
    z = oz * c - ox * s;
}

void Vertex::rotateAboutZ(float degrees) {
    const float a = vertexRadians(degrees), c = std::cos(a), s = std::sin(a);
    const float ox = x, oy = y;
    x = ox * c + oy * s;
    y = oy * c - ox * s;
}

// Matrix4x4

void Matrix4x4::setZero() {
    for (float& f : data) f = 0.0f;
}

void Matrix4x4::setIdentity() {
    setZero();
    data[0] = data[5] = data[10] = data[15] = 1.0f;
}

void Matrix4x4::translate(float x, float y, float z) {
    for (int r = 0; r < 4; ++r) data[12 + r] += data[r] * x + data[4 + r] * y + data[8 + r] * z;
}

void Matrix4x4::scale(float x, float y, float z) {
    for (int r = 0; r < 4; ++r) {
        data[r] *= x;
        data[4 + r] *= y;
        data[8 + r] *= z;
    }
}

void Matrix4x4::rotate(float degrees, float x, float y, float z) {
    const float axisSquared = x * x + y * y + z * z;
    if (degrees == 0.0f || axisSquared == 0.0f) return;
    const float axisLength = std::sqrt(axisSquared);
    x /= axisLength;
    y /= axisLength;
    z /= axisLength;
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians), s = std::sin(radians), k = 1.0f - c;
    // R(row, column), right-handed about the axis.
    const float r[3][3] = {{x * x * k + c, x * y * k - z * s, x * z * k + y * s},
                           {x * y * k + z * s, y * y * k + c, y * z * k - x * s},
                           {x * z * k - y * s, y * z * k + x * s, z * z * k + c}};
    float old[12];
    for (int i = 0; i < 12; ++i) old[i] = data[i];
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 4; ++row)
            data[4 * column + row] =
                old[row] * r[0][column] + old[4 + row] * r[1][column] + old[8 + row] * r[2][column];
}

Matrix4x4 Matrix4x4::product(const Matrix4x4& other) const {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += data[4 * k + row] * other.data[4 * column + k];
            result.data[4 * column + row] = sum;
        }
    return result;
}

void Matrix4x4::multiply(const Matrix4x4& other) { *this = product(other); }

void Matrix4x4::inverse() {
    const float* m = data;
    // 2x2 minors of rows 0-1 (s) and rows 2-3 (c).
    const float s0 = m[0] * m[5] - m[4] * m[1];
    const float s1 = m[0] * m[9] - m[8] * m[1];
    const float s2 = m[0] * m[13] - m[12] * m[1];
    const float s3 = m[4] * m[9] - m[8] * m[5];
    const float s4 = m[4] * m[13] - m[12] * m[5];
    const float s5 = m[8] * m[13] - m[12] * m[9];
    const float c5 = m[10] * m[15] - m[14] * m[11];
    const float c4 = m[6] * m[15] - m[14] * m[7];
    const float c3 = m[6] * m[11] - m[10] * m[7];
    const float c2 = m[2] * m[15] - m[14] * m[3];
    const float c1 = m[2] * m[11] - m[10] * m[3];
    const float c0 = m[2] * m[7] - m[6] * m[3];
    const float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (determinant == 0.0f) return;
    const float d = 1.0f / determinant;
    Matrix4x4 r;
    r.data[0] = (m[5] * c5 - m[9] * c4 + m[13] * c3) * d;
    r.data[4] = (-m[4] * c5 + m[8] * c4 - m[12] * c3) * d;
    r.data[8] = (m[7] * s5 - m[11] * s4 + m[15] * s3) * d;
    r.data[12] = (-m[6] * s5 + m[10] * s4 - m[14] * s3) * d;
    r.data[1] = (-m[1] * c5 + m[9] * c2 - m[13] * c1) * d;
    r.data[5] = (m[0] * c5 - m[8] * c2 + m[12] * c1) * d;
    r.data[9] = (-m[3] * s5 + m[11] * s2 - m[15] * s1) * d;
    r.data[13] = (m[2] * s5 - m[10] * s2 + m[14] * s1) * d;
    r.data[2] = (m[1] * c4 - m[5] * c2 + m[13] * c0) * d;
    r.data[6] = (-m[0] * c4 + m[4] * c2 - m[12] * c0) * d;
    r.data[10] = (m[3] * s4 - m[7] * s2 + m[15] * s0) * d;
    r.data[14] = (-m[2] * s4 + m[6] * s2 - m[14] * s0) * d;
    r.data[3] = (-m[1] * c3 + m[5] * c1 - m[9] * c0) * d;
    r.data[7] = (m[0] * c3 - m[4] * c1 + m[8] * c0) * d;
    r.data[11] = (-m[3] * s3 + m[7] * s1 - m[11] * s0) * d;
    r.data[15] = (m[2] * s3 - m[6] * s1 + m[10] * s0) * d;
    *this = r;
}

void Matrix4x4::frustum(float left, float right, float bottom, float top, float near, float far) {
    Matrix4x4 f;
    f.data[0] = 2 * near / (right - left);
    f.data[5] = 2 * near / (top - bottom);
    f.data[8] = (right + left) / (right - left);
    f.data[9] = (top + bottom) / (top - bottom);
    f.data[10] = (near + far) / (near - far);
    f.data[11] = -1;
    f.data[14] = 2 * near * far / (near - far);
    multiply(f);
}

void Matrix4x4::ortho(float left, float right, float bottom, float top, float near, float far) {
    Matrix4x4 o;
    o.data[0] = 2 / (right - left);
    o.data[5] = 2 / (top - bottom);
    o.data[10] = 2 / (near - far);
    o.data[12] = -(right + left) / (right - left);
    o.data[13] = -(top + bottom) / (top - bottom);
    o.data[14] = (near + far) / (near - far);
    o.data[15] = 1;
    multiply(o);
}

void Matrix4x4::transformPoint(Vertex& v) const {
    const float* m = data;
    const float x = v.x, y = v.y, z = v.z;
    const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (w == 0.0f) return;
    v.x = (m[0] * x + m[4] * y + m[8] * z + m[12]) / w;
    v.y = (m[1] * x + m[5] * y + m[9] * z + m[13]) / w;
    v.z = (m[2] * x + m[6] * y + m[10] * z + m[14]) / w;
}

void Matrix4x4::transformVector(Vertex& v) const {
    const float* m = data;
    const float x = v.x, y = v.y, z = v.z;
    v.x = m[0] * x + m[4] * y + m[8] * z;
    v.y = m[1] * x + m[5] * y + m[9] * z;
    v.z = m[2] * x + m[6] * y + m[10] * z;
}
