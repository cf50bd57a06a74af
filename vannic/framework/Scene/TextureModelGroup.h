#pragma once
// Every small static model of one texture in one scene layer, packed into one vertex array
// and drawn with one draw object. Clients (model primitives) reserve a slot of vertices, write
// into it at the index they ask for just before each write (compaction moves slots), mark
// the group dirty and give the slot back when they go. The array is re-packed to at most one
// and a half times the live vertices whenever it is rebuilt for drawing. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Scene/Primitive.h"

class VannicCameraBase;

// One slot: its first vertex and size; a deleted slot keeps its collapsed vertices until the
// next compaction.
struct MetaModelInfo {
    int32_t startIndex = 0;
    int64_t numPoints = 0;
    bool deleted = false;
};

class TextureModelGroup : public Primitive {
    DECLARE_CLASS(TextureModelGroup, Primitive)
public:
    static constexpr int32_t kMinimumCapacity = 100;
    static constexpr uint32_t kFirstVertexKey = 100;

    // Registered with the named layer of the current scene (made when missing).
    explicit TextureModelGroup(const String& sceneLayerName);
    ~TextureModelGroup() override;

    // The key of a new slot of n vertices at the end of the array (not initialised); 0, and
    // nothing reserved, for n of 0 or less or beyond what an index can reach.
    uint32_t requestVertexKeyWithNumberOfVertices(int64_t n);
    // Marks the group dirty; the slot's first vertex, or -1 for an unknown key.
    int32_t rawDataIndexForVertexKey(uint32_t key);
    CRInterleavedVertex* rawDataVertexArray() { return vertexArray_.data(); }
    // Collapses the slot's vertices to the origin and marks it deleted.
    void deleteVertexKey(uint32_t key);
    const MetaModelInfo* metaInfoForVertexKey(uint32_t key) const;

    void dirty() { isDirty_ = true; }
    bool isDirty() const { return isDirty_; }
    void setIsDirty(bool dirty) { isDirty_ = dirty; }

    // Re-packs the live slots in key order into an array of size (at least 100).
    void compactToSize(int64_t size);
    void growToAtLeast(int64_t need);
    // To one and a half times the live vertices, never above the capacity.
    void compactAndShrink();
    // Orders whole triangles far to near as seen by the camera.
    void sortVerticesByCamera(const VannicCameraBase* camera);
    const std::vector<CRInterleavedVertex>& sortedVertexArray() const { return sortedVertexArray_; }

    // Nothing without vertices or before the texture has loaded.
    void draw() override;
    void clear();
    void metaInfoRemoveAllObjects();

    float alphaMultiplier() const { return alphaMultiplier_; }
    void setAlphaMultiplier(float alpha) override;
    // "empty" sets the key 0.
    void setTextureFile(const String& file);
    uint64_t texKey() const { return texKey_; }
    void setTexKey(uint64_t key) { texKey_ = key; }
    uint64_t priorityInRenderGroup() const override { return texKey_; }
    int32_t pointCount() const { return pointCount_; }
    void setPointCount(int32_t count) { pointCount_ = count; }
    int32_t capacity() const { return capacity_; }
    bool shouldSort() const { return shouldSort_; }
    void setShouldSort(bool sort) { shouldSort_ = sort; }
    uint32_t drawObjectKey() const { return drawObjectKey_; }
    uint32_t nextVertexKey() const { return nextVertexKey_; }

private:
    std::vector<CRInterleavedVertex> vertexArray_;
    std::vector<CRInterleavedVertex> sortedVertexArray_;
    std::map<uint32_t, MetaModelInfo> vertexKeyToMetaInfo_;
    uint32_t nextVertexKey_ = kFirstVertexKey;
    int32_t capacity_ = kMinimumCapacity;
    int32_t pointCount_ = 0;
    uint32_t drawObjectKey_ = 0;
    std::unique_ptr<CRVertexBuffer> buffer_;
    bool isDirty_ = true;
    bool shouldSort_ = false;
    float alphaMultiplier_ = 0;
    uint64_t texKey_ = 0;
};

// The groups by scene layer name and texture key, made on first request and kept for the
// life of the process.
class TextureModelGroupManager : public Object {
    DECLARE_CLASS(TextureModelGroupManager, Object)
    DECLARE_SINGLETON(TextureModelGroupManager)
public:
    TextureModelGroupManager() = default;

    // The group of the layer "main".
    TextureModelGroup* modelGroupForTexKey(uint64_t texKey) { return modelGroupForTexKey(texKey, "main"); }
    // Made (and registered on the named layer) when missing; nil for a nil layer name.
    TextureModelGroup* modelGroupForTexKey(uint64_t texKey, const String& sceneLayerName);
    // Every group re-packed to its live vertices (on a memory warning).
    void compactAndShrink();

private:
    std::map<String, std::map<uint64_t, Ref<TextureModelGroup>>> sceneLayers_;
};
