#pragma once
// The scene's mesh data: a growable list of 24-byte vertices in triangles, built by code
// (triangles, quads) or read from an OBJ file, then turned, scaled or centred in place.
// Primitives copy the vertices into buffers of their own; Model3DManager shares loaded
// models by file name. Main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "base/CoreRender/CoreRender/CRModel3D.h"
#include "base/CoreRender/CoreRender/CRQuad.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"

class BillboardPrimitive;
struct Line;

class Model3D : public Object {
    DECLARE_CLASS(Model3D, Object)
public:
    explicit Model3D(int32_t capacity = 6);
    // The other's vertices, count and capacity, in a render-core model of its own.
    explicit Model3D(const Model3D& other);
    Model3D& operator=(const Model3D&) = delete;

    int32_t vertexCount() const { return model_->count(); }
    CRInterleavedVertex* vertices() { return model_->vertices(); }
    const CRInterleavedVertex* vertices() const { return model_->vertices(); }
    uint64_t capacity() const { return model_->capacity(); }
    CRModel3D& model3D() { return *model_; }
    const CRModel3D& model3D() const { return *model_; }

    // The count goes to 0; the room stays.
    void resetVertexCount();
    void addVertices(const CRInterleavedVertex* vertices, int32_t count);
    void addTriangleWithVertices(const CRInterleavedVertex vertices[3]);
    // The triangles (a, b, c) and (a, c, d).
    void addQuadWithVertices(const CRInterleavedVertex vertices[4]);
    // Corner i with the quad's u and v of corner i, colour bytes 255; nothing for no quad.
    void addQuad(const Quad* quad);
    // The billboard's camera-facing quad about its centre.
    void addQuadFromBillboard(BillboardPrimitive* billboard);
    void setVerticesWithSourceVertices(const CRInterleavedVertex* vertices, int32_t triangleCount);

    // Degrees about the origin, positions only.
    void rotateX(float degrees) { model_->rotateX(degrees); }
    void rotateY(float degrees) { model_->rotateY(degrees); }
    void rotateZ(float degrees) { model_->rotateZ(degrees); }
    // The centre of the bounds of the positions; (0, 0, 0) when empty.
    Vertex origin() const { return model_->origin(); }
    void centerVertices() { model_->centerVertices(); }
    void scaleFromVertex(const Vertex& pivot, float x, float y, float z);
    void scaleFromVertex(const Vertex& pivot, float scale) { scaleFromVertex(pivot, scale, scale, scale); }
    // Reverses the vertex order and negates every u.
    void invert() { model_->invert(); }
    // The first triangle, in vertex order, of the model moved to the position that the line
    // crosses; the crossing point goes to *hit.
    bool intersectedLine(const Line& line, const Vertex& position, Vertex* hit) const;

    // NO for nil, or when the download manager has no bundled copy of the file (stale content).
    bool loadWithFileName(const String& fileName, const String& packageName = String());
    // NO for nil, or for a file that cannot be read as a model (the model is then left empty).
    bool loadWithBundlePath(const String& path);

private:
    std::unique_ptr<CRModel3D> model_;
};

// Loaded models by file name or download address, and meshes registered under a name.
class Model3DManager : public Object {
    DECLARE_CLASS(Model3DManager, Object)
    DECLARE_SINGLETON(Model3DManager)
public:
    Model3DManager() = default;

    // With a package the key is the package's model address and the download cache is read;
    // without one the key is the name and the application bundle is read.
    Ref<Model3D> loadWithFileName(const String& fileName, const String& packageName = String());
    // The cached model of the key, else a model read from the download cache (checkCache)
    // or from the bundle; nil, and nothing cached, for a key without an extension, a file
    // that is not there, or one that cannot be read.
    Ref<Model3D> loadWithFileName(const String& key, bool checkCache);
    // The first registration of a name stays.
    void registerModel3D(Model3D* model, const String& name);
    Model3D* modelForName(const String& name) const;
    // Drops every cached model (on a memory warning).
    void clear() { models_.clear(); }

private:
    std::map<String, Ref<Model3D>> models_;
};
