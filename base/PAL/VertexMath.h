#pragma once
// The one 3-vector and 4x4 matrix of the game, used by the board geometry, the scene and the
// render core alike (the render core names them CRVertex and CRMatrix4). All arithmetic is
// in single precision. Positions are in grid units (y up); the server keeps x and z in
// units of 1/120 grid.

struct Vertex {
    float x = 0;
    float y = 0;
    float z = 0;

    float distanceTo(const Vertex& other) const;
    float length() const;
    float lengthSquared() const;
    // Divides by the exact length; a zero vector stays zero.
    void normalize();
    float dot(const Vertex& other) const;
    Vertex cross(const Vertex& other) const;
    // Radians; 0 when either vector is zero.
    float angleTo(const Vertex& other) const;
    // Angles in degrees. About x and y counter-clockwise seen from the positive axis, about z
    // clockwise seen from +z: scene code was written against these senses.
    void rotateAboutX(float degrees);
    void rotateAboutY(float degrees);
    void rotateAboutZ(float degrees);
};

// Column-major: element (row r, column c) is data[4c + r]; translation in 12, 13, 14.
// The operations of the fixed-function GL matrix stack post-multiply (this = this x A);
// angles are degrees.
struct Matrix4x4 {
    float data[16] = {};

    void setIdentity();
    void setZero();
    void translate(float x, float y, float z);
    // Nothing for angle 0 or a zero axis.
    void rotate(float degrees, float x, float y, float z);
    void scale(float x, float y, float z);
    void multiply(const Matrix4x4& other);
    Matrix4x4 product(const Matrix4x4& other) const;
    // Unchanged when the determinant is 0.
    void inverse();
    // glFrustum's and glOrtho's matrices.
    void frustum(float left, float right, float bottom, float top, float near, float far);
    void ortho(float left, float right, float bottom, float top, float near, float far);
    // As (x, y, z, 1) with the divide by w; a point whose w is 0 is left as it was.
    void transformPoint(Vertex& v) const;
    // The upper-left 3x3 only: no translation, no divide.
    void transformVector(Vertex& v) const;
};

// Column-major: element (row r, column c) is data[3c + r].
struct Matrix3x3 {
    float data[9] = {};
};

Matrix4x4& matrix4x4SetIdentity(Matrix4x4& m);
Matrix4x4& matrix4x4SetZero(Matrix4x4& m);
Matrix4x4& matrix4x4Copy(Matrix4x4& destination, const Matrix4x4& source);
void matrix4x4Transpose(Matrix4x4& m);
// The rotation part only: no translation, no projection.
inline void matrix4x4RotateVertex(const Matrix4x4& m, Vertex& v) { m.transformVector(v); }
// Full transform with the perspective divide; a point whose w comes out 0 is left as it was.
inline void matrix4x4TransformVertex(const Matrix4x4& m, Vertex& v) { m.transformPoint(v); }

Matrix3x3& matrix3x3SetZero(Matrix3x3& m);
void matrix3x3TransformVertex(const Matrix3x3& m, Vertex& v);

// x and z from server units to grid units; y unchanged.
void vertexFromServerUnits(Vertex& destination, float x, float y, float z);
// Floors x and z to the grid's divisions; a division count of 0 leaves the point alone.
void vertexSnapToGrid(Vertex& v, int xDivisions, int zDivisions);
Vertex& vertexCopy(Vertex& destination, const Vertex& source);
float vertexDistanceSquared(const Vertex& a, const Vertex& b);
inline float vertexDistance(const Vertex& a, const Vertex& b) { return a.distanceTo(b); }
inline float vertexLength(const Vertex& v) { return v.length(); }
inline float vertexDot(const Vertex& a, const Vertex& b) { return a.dot(b); }
inline Vertex vertexCross(const Vertex& a, const Vertex& b) { return a.cross(b); }
inline Vertex vertexAdd(const Vertex& a, const Vertex& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vertex vertexSubtract(const Vertex& a, const Vertex& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vertex vertexScale(const Vertex& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
// Scales by the fast inverse square root (one Newton step, so up to 0.18 % short of
// unit length); a zero point stays zero.
void vertexNormalize(Vertex& v);
void vertexNormalizeToLength(Vertex& v, float length);
// Rotates about x, then y, then z by the negated angles (degrees), through a quaternion.
void vertexRotateByEulerAngles(Vertex& v, float ax, float ay, float az);
