#pragma once
// Meshes: vertex data shared by any number of draw objects. A draw object asks its mesh for
// a mesh data record (its animation settings, taken from its draw property proxy) and for a
// vertex buffer of its own, which the mesh fills from the record whenever the record changes.
// Kind 0 is a motion mesh (frames of vertices), kind 1 a POD mesh (a node-animated scene).

#include <cstdint>
#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRAssetManager.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"

class CRDrawPropertyProxy;
class CRIndexBuffer;
class CRVertexBuffer;

// A draw object's settings for its mesh.
class CRAbstractMeshData : public CRDrawPropertyProxyListener {
public:
    void updateFromProxy(const CRDrawPropertyProxy& proxy) override;

    int32_t meshKey = 0;
    // GL primitive mode the filled buffer draws with.
    int32_t drawMode = 4;  // GL_TRIANGLES
};

class CRAbstractMesh : public CRAsset {
public:
    enum Kind { Motion = 0, Pod = 1 };

    CRAbstractMesh();
    ~CRAbstractMesh() override;

    void unload(int level) override { releaseData(); }
    // A vertex buffer laid out for this mesh, or none.
    virtual std::unique_ptr<CRVertexBuffer> createVertexBuffer(const CRAbstractMeshData* data) = 0;
    virtual std::unique_ptr<CRAbstractMeshData> createMeshData() = 0;
    // Writes the vertices for the record's settings; false when it cannot.
    virtual bool fillVertexBuffer(const CRAbstractMeshData& data, CRVertexBuffer& buffer) = 0;
    // Frees what load can rebuild and marks the mesh unloaded.
    virtual void releaseData() = 0;
    // From another mesh of the same kind.
    virtual void copyFrom(const CRAbstractMesh& other) = 0;
    virtual std::vector<CRPropertyKey> vertexPropertyKeys() const = 0;

    // Uploaded by the first buffer that draws with it.
    CRIndexBuffer* indexBuffer() const { return indexBuffer_.get(); }

protected:
    // Shared by every vertex buffer made from this mesh.
    std::unique_ptr<CRIndexBuffer> indexBuffer_;
};

class CRMeshManager : public CRAssetManager<CRAbstractMesh>, public CRHighlander<CRMeshManager> {
public:
    // Other kinds leave the key without a mesh.
    void createAsset(int key, int kind) override;
};

// The float value of a proxy entry of float or int type.
bool crProxyFloat(const CRDrawPropertyProxy& proxy, CRPropertyKey key, float& value);
bool crProxyInt(const CRDrawPropertyProxy& proxy, CRPropertyKey key, int32_t& value);
bool crProxyBool(const CRDrawPropertyProxy& proxy, CRPropertyKey key, bool& value);
