#pragma once
// The general drawable: vertices drawn with an effect under the settings of a draw property
// proxy. Its property block turns the proxy into a material, a state group, a render matrix
// and, when the proxy names a mesh, the mesh's per-object record, and keeps the render
// properties by key from which the effect's passes bind. The vertices are the object's own
// copy, a caller's buffer, or what the named mesh fills in whenever the record changes.

#include <cstdint>
#include <memory>

#include "base/CoreRender/CoreRender/CRAssetManager.h"
#include "base/CoreRender/CoreRender/CRDrawable.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"
#include "base/CoreRender/CoreRender/CRStateGroup.h"
#include "base/CoreRender/CoreRender/CRUniform.h"

class CRAbstractMeshData;
class CRAbstractVertexBuffer;
class CRDrawPropertyProxy;
class CREffect;
class CRVertexBuffer;
struct CRCollisionResult;
struct CRLine;

struct CRDrawObjectPropertyBlock {
    CRDrawObjectPropertyBlock();
    ~CRDrawObjectPropertyBlock();
    CRDrawObjectPropertyBlock(const CRDrawObjectPropertyBlock&) = delete;
    CRDrawObjectPropertyBlock& operator=(const CRDrawObjectPropertyBlock&) = delete;

    // New listeners for the proxy's effect and mesh, then update.
    void rebuild(const CRDrawPropertyProxy& proxy);
    // Only the listeners whose keys changed take the proxy's values. The mesh record stays
    // dirty until the draw object has refilled its vertices from it.
    void update(const CRDrawPropertyProxy& proxy);
    void clear();

    // What every frame's update and draw read first.
    std::unique_ptr<CRMaterial> material;
    // The material's effect key, beside the pointer: every frame's update and draw look the
    // effect up.
    uint32_t effectKey = 0;
    bool invisible = false;
    std::unique_ptr<CRStateGroup> stateGroup;
    CRPropertyTable properties;
    std::unique_ptr<CRRenderMatrix> renderMatrix;
    std::unique_ptr<CRAbstractMeshData> meshData;
    CROptimizedHashMap<CRDrawPropertyProxyListener*> listeners;
};

class CRDrawObject : public CRDrawable {
public:
    CRDrawObject();
    ~CRDrawObject() override;

    void unload(int level) override;
    uint64_t memorySize() const override { return sizeof(*this); }
    void update() override;
    void draw() override;
    // Both, with the effect looked up once.
    void updateAndDraw() override;
    CRStateGroup* stateGroup() override { return block_.stateGroup.get(); }
    void drawGeometry() override;
    const CRPropertyTable* propertyTable() const override { return &block_.properties; }

    // A copy of the buffer's vertices (and client-memory indices), drawn with the mode;
    // nothing while the object's mesh names nothing.
    void setVertices(const CRVertexBuffer& vertices, uint32_t drawMode);
    // The caller's buffer, drawn in place of the own one while set; null returns to it.
    void setDirectVertexBuffer(CRAbstractVertexBuffer* buffer);
    void setProperties(const CRDrawPropertyProxy& proxy);
    // (0, 0, 0) without an own buffer or for an index not below its vertex count.
    CRVertex vertex(int index);
    void intersectLine(const CRLine& line, bool transformed, bool stopAtFirstCollision, bool useAlphaTest,
                       CRCollisionResult& result);

    const CRDrawObjectPropertyBlock& block() const { return block_; }
    // The caller's buffer, else the own one, else a new own one: from the mesh when the
    // properties name one (none when that mesh does not exist or cannot make one), else empty.
    CRAbstractVertexBuffer* currentVertexBuffer() {
        return directVertexBuffer_ ? directVertexBuffer_ : ownVertexBuffer_ ? ownVertexBuffer_.get() : makeOwnVertexBuffer();
    }
    // Frames drawn since the vertices were set while they stayed in client memory, counted
    // up to the settings' vboMinFrames.
    int32_t framesUnchanged() const { return framesUnchanged_; }

private:
    CRAbstractVertexBuffer* makeOwnVertexBuffer();
    // update's work; answers the effect it looked up (null without a material), loaded or not.
    CREffect* updateBuffers();
    // draw's work with the drawn object's effect (null: none).
    void drawWith(CREffect* effect);

    // Beside the drawable's resolved bindings: every frame reads them.
    std::unique_ptr<CRAbstractVertexBuffer> ownVertexBuffer_;
    CRAbstractVertexBuffer* directVertexBuffer_ = nullptr;
    int32_t framesUnchanged_ = 0;
    // The mesh the own buffer was last filled from: a new one releases the old GL data.
    int32_t bufferMeshKey_ = 0;
    CRDrawObjectPropertyBlock block_;
};

class CRDrawObjectManager : public CRAssetManager<CRDrawObject>, public CRHighlander<CRDrawObjectManager> {
public:
    void createAsset(int key, int kind) override;
};
