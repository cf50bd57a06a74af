#pragma once
// A mesh read from a POD scene file: every mesh node of the scene flattened into one vertex
// buffer per draw object at the requested animation frame (skinned meshes through their
// first bone batch), one shared 16-bit index buffer, and the per-frame bounding boxes the
// exporter stored in the file's user data.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/CoreRender/CoreRender/CRMesh.h"
#include "base/CoreRender/CoreRender/CRSequence.h"
#include "base/CoreRender/CoreRender/PODReader.h"

namespace CRPodUserData {
class SceneData;
}

class CRPodMeshData : public CRAbstractMeshData {
public:
    void registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) override;
    void updateFromProxy(const CRDrawPropertyProxy& proxy) override;

    int32_t bufferMode = 0x88E4;  // GL_STATIC_DRAW
    float frame = 0;
};

class CRPodMesh : public CRAbstractMesh {
public:
    struct VertBonesData {
        // bonesPerVertex records per vertex: (bone index into batchBones or 255, weight).
        std::vector<std::pair<uint8_t, float>> vertexBones;
        std::vector<int32_t> batchBones;
        int32_t vertexCount = 0;
        int32_t batchBoneCount = 0;
        int32_t bonesPerVertex = 0;
    };

    CRPodMesh();
    ~CRPodMesh() override;

    // Reads the file, replacing the scene, index buffer and bone data. The bounding boxes of
    // earlier loads stay.
    bool load(const std::string& path);
    // Reloads the kept file after an unload.
    void load() override;
    uint64_t memorySize() const override { return 0; }

    uint32_t frameCount() const { return scene_.loaded() ? scene_.frameCount() : 0; }
    uint32_t framesPerSecond() const { return scene_.loaded() ? scene_.fps() : 0; }
    CRBoundingBox boundingBox(float frame);

    std::unique_ptr<CRVertexBuffer> createVertexBuffer(const CRAbstractMeshData* data) override;
    std::unique_ptr<CRAbstractMeshData> createMeshData() override;
    bool fillVertexBuffer(const CRAbstractMeshData& data, CRVertexBuffer& buffer) override;
    void releaseData() override;
    void copyFrom(const CRAbstractMesh&) override {}
    std::vector<CRPropertyKey> vertexPropertyKeys() const override;

    const PODScene& scene() const { return scene_; }
    const std::map<int32_t, VertBonesData>& vertexBones() const { return vertexBones_; }

private:
    void freeScene();

    std::string path_;
    PODScene scene_;
    std::map<int32_t, VertBonesData> vertexBones_;
    std::unique_ptr<CRPodUserData::SceneData> sceneData_;
    CRSequence<CRBoundingBox> boundingBoxes_;
};
