#pragma once
// Points and matrices shared by the camera, picking, billboards and particles, with
// plain functions over them. All arithmetic is in single precision.
// Positions are in grid units (y up); the server keeps x and z in units of 1/120 grid.

#include "base/platform/foundation/ClassInfo.h"

struct Vertex {
    float x = 0;
    float y = 0;
    float z = 0;
};

// Column-major: element (row r, column c) is data[4c + r]; translation in 12, 13, 14.
struct Matrix4x4 {
    float data[16] = {};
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
void matrix4x4RotateVertex(const Matrix4x4& m, Vertex& v);
// Full transform with the perspective divide; a point whose w comes out 0 is left as it was.
void matrix4x4TransformVertex(const Matrix4x4& m, Vertex& v);

Matrix3x3& matrix3x3SetZero(Matrix3x3& m);
void matrix3x3TransformVertex(const Matrix3x3& m, Vertex& v);

// x and z from server units to grid units; y unchanged.
void vertexFromServerUnits(Vertex& destination, float x, float y, float z);
// Floors x and z to the grid's divisions; a division count of 0 leaves the point alone.
void vertexSnapToGrid(Vertex& v, int xDivisions, int zDivisions);
Vertex& vertexCopy(Vertex& destination, const Vertex& source);
float vertexDistanceSquared(const Vertex& a, const Vertex& b);
float vertexDistance(const Vertex& a, const Vertex& b);
float vertexLength(const Vertex& v);
float vertexDot(const Vertex& a, const Vertex& b);
Vertex vertexCross(const Vertex& a, const Vertex& b);
// Scales by the fast inverse square root (one Newton step, so up to 0.18 % short of
// unit length); a zero point stays zero.
void vertexNormalize(Vertex& v);
void vertexNormalizeToLength(Vertex& v, float length);
// Rotates about x, then y, then z by the negated angles (degrees), through a quaternion.
void vertexRotateByEulerAngles(Vertex& v, float ax, float ay, float az);

// A Vertex field reports its struct encoding; by key it reads and writes as a VertexObj.
template <>
struct FieldTraits<Vertex> {
    static constexpr uint32_t kind = FieldKind::None;
    static std::string encoding() { return "{Vertex=fff}"; }
    static Vertex fromValue(const Value& v, bool& accepted);
    static Value toValue(const Vertex& v);
};

// Wraps a point where a collection needs objects (animation key points, walking paths).
#define VERTEX_OBJ_FIELDS(F) F(Vertex, vertex, setVertex)

class VertexObj : public Object {
    DECLARE_MODEL(VertexObj, Object, VERTEX_OBJ_FIELDS)
    VertexObj() = default;
    explicit VertexObj(const Vertex& vertex) { vertex_ = vertex; }
    static Ref<VertexObj> vertexObjWithVertex(const Vertex& vertex) { return make<VertexObj>(vertex); }
};
