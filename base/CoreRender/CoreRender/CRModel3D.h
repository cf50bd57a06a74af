#pragma once
// A plain list of triangles in the core's 24-byte vertex, loaded from a Wavefront OBJ text
// file (positions, texture coordinates and triangles only) or filled by code, and reshaped
// in place. Particle schemes use models as particle shapes and emission surfaces.

#include <cstdint>
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRMath.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"

struct CRLine;

class CRModel3D {
public:
    explicit CRModel3D(uint64_t capacity = 0);
    // The vertices only: no normals, no kept texture coordinates.
    CRModel3D(const CRModel3D& other);
    CRModel3D& operator=(const CRModel3D&) = delete;

    // Grows the array to exactly the room needed (dropping the face normals).
    void addVertices(const CRInterleavedVertex* vertices, int32_t n);
    // Appends the file's triangles, farthest from the origin first; false, and nothing
    // changed, for a file that cannot be read, is empty, or holds a malformed record.
    bool loadFromFile(const std::string& path);
    // The same from text in memory.
    bool loadFromText(const char* text, size_t size);
    // One unit normal per triangle; only for a vertex count that is a multiple of 3.
    void computeFaceNormals();
    // Reverses the vertex order and negates every u.
    void invert();
    // The centre of the bounds of the positions; (0, 0, 0) without vertices.
    CRVertex origin() const;
    void scaleFromVertex(float px, float py, float pz, float sx, float sy, float sz);
    void rotateX(float degrees);
    void rotateY(float degrees);
    // Turns by minus the angle about z (scene code was written against this sense).
    void rotateZ(float degrees);
    void centerVertices();
    // Maps the texture coordinates the model had before the first call into the rectangle.
    void setTextureRect(float uMin, float vMin, float uMax, float vMax);
    // The first triangle (in vertex order, moved by the offset) the segment crosses.
    bool intersectedLine(const CRLine& line, const CRVertex& offset, CRVertex& hit) const;

    CRInterleavedVertex* vertices() { return vertices_.data(); }
    const CRInterleavedVertex* vertices() const { return vertices_.data(); }
    int32_t count() const { return count_; }
    uint64_t capacity() const { return vertices_.size(); }
    // count / 3 normals, or empty.
    const std::vector<CRVertex>& faceNormals() const { return faceNormals_; }

private:
    void reserveExactly(uint64_t n);

    std::vector<CRInterleavedVertex> vertices_;
    std::vector<CRVertex> faceNormals_;
    int32_t count_ = 0;
    std::vector<float> baseTexcoords_;
};
