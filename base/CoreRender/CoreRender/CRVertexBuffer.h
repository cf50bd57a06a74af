#pragma once
// The vertices of one drawable thing: up to five attributes in separate client arrays
// (position, texture coordinates, colour, normal, second texture coordinates), drawn from
// client memory or from a GL buffer of one block per attribute. The VAO variant records its
// attribute set-up once in a vertex array object and double-buffers streamed data.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRMath.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"

class CRAbstractMesh;
class CRAbstractMeshData;
class CRIndexBuffer;
struct CRCollisionResult;
struct CRDrawObjectPropertyBlock;
struct CRLine;

// One attribute's vertices: count of capacity vertices of components elements each.
template <typename T>
struct CRVertexInfoArray {
    std::vector<T> data;
    uint32_t count = 0;
    uint32_t components = 0;
    uint32_t capacity = 0;

    void init(uint32_t componentCount, uint32_t vertexCapacity) {
        components = componentCount;
        capacity = components ? vertexCapacity : 0;
        data.assign(static_cast<size_t>(capacity) * components, T{});
        count = 0;
    }
    // Room for n more vertices: at least double.
    void reserveMore(uint32_t n) {
        if (!components || count + n <= capacity) return;
        capacity = std::max(2 * capacity, count + n);
        data.resize(static_cast<size_t>(capacity) * components);
    }
    T* at(uint32_t vertex) { return data.data() + static_cast<size_t>(vertex) * components; }
    const T* at(uint32_t vertex) const { return data.data() + static_cast<size_t>(vertex) * components; }
};

// An attribute read from client memory. Bind and unbind in line: a pass calls them for
// every attribute of every draw without a virtual call.
class CRAttribute final : public CRRenderProperty {
public:
    CRAttribute() : CRRenderProperty(true, CRBindKind::attribute) {}
    void set(int32_t componentCount, uint32_t glType, bool normalize, const void* pointer);
    void bind(int at) override {
        if (!data) return;
        CRGLStateCache& cache = CRGLStateCache::instance();
        cache.unbindVertexArray();
        cache.unbindBuffers();
        cache.requestAttribute(at);
        location = at;
        crGL().vertexAttribPointer(static_cast<GLuint>(at), components, type, normalized, stride, data);
    }
    void unbind() override {
        if (location < 0) return;
        CRGLStateCache& cache = CRGLStateCache::instance();
        cache.unbindVertexArray();
        cache.releaseAttribute(location);
        location = -1;
    }
    int32_t components = 0;
    uint32_t type = GL_FLOAT;
    uint8_t normalized = 0;
    int32_t stride = 0;
    const void* data = nullptr;
    int32_t location = -1;
};

// An attribute read from a GL buffer.
class CRBufferedAttribute : public CRRenderProperty {
public:
    CRBufferedAttribute() : CRRenderProperty(true) {}
    void bind(int location) override;
    void unbind() override;
    GLuint buffer = 0;
    int32_t components = 0;
    uint32_t type = GL_FLOAT;
    uint8_t normalized = 0;
    int32_t stride = 0;
    uintptr_t offset = 0;
    int32_t location = -1;
};

// An attribute recorded once into a vertex array object.
class CRVAOAttribute : public CRRenderProperty {
public:
    void bind(int location) override;
    GLuint vao = ~0u;
    GLuint buffer = ~0u;
    int32_t components = 0;
    uint32_t type = GL_FLOAT;
    uint8_t normalized = 0;
    int32_t stride = 0;
    bool recorded = false;
    uintptr_t offset = 0;
};

// The 24-byte vertex scene code exchanges.
struct CRInterleavedVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};
static_assert(sizeof(CRInterleavedVertex) == 24);

class CRAbstractVertexBuffer {
public:
    virtual ~CRAbstractVertexBuffer();
    virtual void appendVertexBuffer(const CRAbstractVertexBuffer* other) = 0;
    virtual void releaseGpuBuffers() {}
    // The record's mesh becomes the one this buffer fills from and borrows indices of.
    virtual void bindMesh(const CRAbstractMeshData& data) = 0;
    // The bound mesh's vertices for the record; false without a mesh or when it cannot.
    virtual bool fillFromMesh(const CRAbstractMeshData& data) = 0;
    virtual void updateGpuBuffers() = 0;
    virtual void bind() = 0;
    virtual void unbind() = 0;
    virtual void clear() = 0;
    virtual bool createGpuBuffers(uint32_t usage) = 0;
    virtual void prepare() = 0;
    virtual uint32_t memorySize() const = 0;
    virtual CRVertex vertexPosition(uint32_t index) const = 0;
    virtual void draw() = 0;
    virtual void registerAttributes(CRPropertyTable& properties) = 0;
    // Takes the attributes out of the table before the buffer goes, so that nothing there
    // points into it.
    virtual void unregisterAttributes(CRPropertyTable& properties) const = 0;
    // The nearest triangle the line crosses (the first one, when asked to stop there); a
    // line not yet transformed is brought into model space by the block's render matrix.
    // The alpha test reads the hit mask of the material's "primary_texture".
    virtual void intersectLine(CRDrawObjectPropertyBlock& block, const CRLine& line, bool transformed,
                               bool stopAtFirstCollision, bool useAlphaTest, CRCollisionResult& result) const = 0;
    // registerAttributes unless nothing it read has changed since it last registered: every
    // frame asks, and mostly nothing moved.
    void registerAttributesIfChanged(CRPropertyTable& properties) {
        const Registration& r = registered_;
        if (r.tableChanges != properties.changes() || r.uploaded != uploaded || r.arrayMoves != arrayMoves_)
            registerAttributes(properties);
    }
    // True when bind and unbind do nothing and draw draws vertexCount vertices in drawMode
    // from vertex 0, so a draw may be repeated without them.
    virtual bool drawsArraysUnbound() const { return false; }

    uint32_t vertexCount = 0;
    uint32_t drawMode = GL_TRIANGLES;
    uint32_t usage = GL_STATIC_DRAW;
    bool uploaded = false;
    std::unique_ptr<CRIndexBuffer> indexBuffer;
    uint32_t uploadedUsage = 0;

protected:
    // What the last registration of client arrays was made under: the table's stamp after
    // it, whether the vertices were in a GL buffer, the count of array moves. A kind that
    // registers otherwise leaves it as it was, so it registers every time.
    struct Registration {
        uint64_t tableChanges = 0;
        uint32_t arrayMoves = 0;
        bool uploaded = false;
    };
    Registration registered_;
    // Counts the growths of the client arrays, each of which may move them.
    uint32_t arrayMoves_ = 0;
};

class CRVertexBuffer : public CRAbstractVertexBuffer {
public:
    static constexpr int kAttributes = 5;
    enum Attribute { Position, Texcoord, Color, Normal, AltTexcoord };

    // Components and property key per attribute, in the order above; 0 components: absent.
    CRVertexBuffer(uint32_t positionComponents, CRPropertyKey positionKey, uint32_t texcoordComponents,
                   CRPropertyKey texcoordKey, uint32_t colorComponents, CRPropertyKey colorKey,
                   uint32_t normalComponents, CRPropertyKey normalKey, uint32_t altComponents, CRPropertyKey altKey,
                   uint32_t capacity);
    // Positions, texture coordinates and colours under the core's keys.
    explicit CRVertexBuffer(uint32_t capacity = 3);
    ~CRVertexBuffer() override;

    void addVertices(const CRInterleavedVertex* vertices, uint32_t n);
    void setVertexCount(uint32_t n);

    void appendVertexBuffer(const CRAbstractVertexBuffer* other) override;
    void releaseGpuBuffers() override;
    void bindMesh(const CRAbstractMeshData& data) override;
    bool fillFromMesh(const CRAbstractMeshData& data) override;
    void updateGpuBuffers() override;
    void bind() override {}
    void unbind() override {}
    void clear() override;
    bool createGpuBuffers(uint32_t usage) override;
    void prepare() override;
    uint32_t memorySize() const override;
    CRVertex vertexPosition(uint32_t index) const override;
    void draw() override;
    void registerAttributes(CRPropertyTable& properties) override;
    void unregisterAttributes(CRPropertyTable& properties) const override;
    bool drawsArraysUnbound() const override { return !drawnIndexBuffer(); }
    void intersectLine(CRDrawObjectPropertyBlock& block, const CRLine& line, bool transformed,
                       bool stopAtFirstCollision, bool useAlphaTest, CRCollisionResult& result) const override;

    // The mesh last bound, looked up by key: a mesh removed since is gone, not dangling.
    CRAbstractMesh* mesh() const;
    // The own index buffer, else the bound mesh's shared one.
    CRIndexBuffer* drawnIndexBuffer() const;

    bool hasAttribute(int a) const { return components_[a] != 0; }
    uint32_t components(int a) const { return components_[a]; }
    const float* floats(int a) const;
    const uint8_t* colors() const { return colors_.data.data(); }
    // For code that writes the arrays in place (mesh fills); the attribute is re-sent to the
    // GL buffer once marked dirty.
    float* mutableFloats(int a) { return floatArray(a).data.data(); }
    uint8_t* mutableColors() { return colors_.data.data(); }
    void markDirty(int a) { dirty_[a] = true; }
    GLuint vbo() const { return vbo_; }

protected:
    std::array<CRAttribute, kAttributes> attributes_;

    // The GL buffer sized and filled from the client arrays.
    GLuint fillNewBuffer(bool mapped);
    void drawVertices();
    uint32_t blockBytes(int a) const { return vertexCount * bytesPerVertex_[a]; }
    const void* arrayBytes(int a) const;
    uint32_t glType(int a) const { return a == Color ? GL_UNSIGNED_BYTE : GL_FLOAT; }
    CRVertexInfoArray<float>& floatArray(int a);

    GLuint vbo_ = 0;
    GLuint vao_ = 0;
    std::array<uint32_t, kAttributes> components_{};
    std::array<uint32_t, kAttributes> bytesPerVertex_{};
    std::array<uint32_t, kAttributes> blockOffset_{};
    std::array<CRPropertyKey, kAttributes> attributeKey_{};
    std::array<bool, kAttributes> dirty_{};
    CRVertexInfoArray<float> positions_, texcoords_, normals_, altTexcoords_;
    CRVertexInfoArray<uint8_t> colors_;
    std::array<CRBufferedAttribute, kAttributes> bufferedAttributes_;
    // Vertices the GL buffer was made for: an update beyond it makes a new buffer.
    uint32_t gpuVertexCount_ = 0;
    uint32_t meshKey_ = 0;
};

class CRVAOVertexBuffer : public CRVertexBuffer {
public:
    using CRVertexBuffer::CRVertexBuffer;
    ~CRVAOVertexBuffer() override;

    void releaseGpuBuffers() override;
    void updateGpuBuffers() override;
    void bind() override;
    void unbind() override;
    bool createGpuBuffers(uint32_t usage) override;
    void prepare() override;
    void draw() override;
    void registerAttributes(CRPropertyTable& properties) override;
    bool drawsArraysUnbound() const override { return false; }

    int32_t bufferCount() const { return bufferCount_; }
    int32_t current() const { return current_; }
    const std::array<GLuint, 2>& vbos() const { return vbos_; }
    const std::array<GLuint, 2>& vaos() const { return vaos_; }

private:
    void deleteGpuObjects();

    int32_t bufferCount_ = 1;
    bool indexBufferBound_ = false;
    int32_t current_ = 0;
    int32_t next_ = 0;
    std::array<GLuint, 2> vbos_{};
    std::array<GLuint, 2> vaos_{};
    std::array<std::array<CRVAOAttribute, 2>, kAttributes> vaoAttributes_;
};

// A buffer with the default layout: a CRVAOVertexBuffer when the core uses vertex array
// objects, a CRVertexBuffer otherwise.
std::unique_ptr<CRVertexBuffer> crMakeVertexBuffer(uint32_t capacity);
