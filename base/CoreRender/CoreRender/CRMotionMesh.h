#pragma once
// A mesh made of frames, each a complete vertex buffer in client memory. A draw object picks
// two frames A and B, a blend factor and a few switches through its proxy; the mesh writes
// frame A, or A blended towards B, into the object's own buffer, with an optional
// texture-coordinate transform and alpha blending. Frames come from the scene's 3D billboards
// (whole vertex buffers) or from a cached motion composition (with per-quad tween flags and
// ranges of vertices to hide).

#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRMesh.h"
#include "base/CoreRender/CoreRender/CRSequence.h"

class CRCachedCompInfo;
class CRCachedComposition;

class CRMotionMeshData : public CRAbstractMeshData {
public:
    void registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) override;
    void updateFromProxy(const CRDrawPropertyProxy& proxy) override;

    int32_t bufferMode = 0x88E4;  // GL_STATIC_DRAW
    int32_t frameA = 0;
    int32_t frameB = 0;
    float lerp = 0;
    float translateU = 0;
    float translateV = 0;
    float scaleU = 1;
    float scaleV = 1;
    bool interpolatePositions = false;
    bool interpolateUVs = false;
    bool interpolateColors = false;
    bool usePremultipliedAlpha = false;
    CRColorF color{1, 1, 1, 1};
};

struct CRFrameMesh {
    struct DiscardRange {
        int32_t start;
        int32_t size;
    };
    CRFrameMesh();
    ~CRFrameMesh();

    std::unique_ptr<CRVertexBuffer> vertexBuffer;
    // One per quad of six vertices: non-zero blends the quad towards frame B.
    std::vector<int32_t> tweenedQuads;
    // Vertices hidden in this frame.
    std::vector<DiscardRange> discardRanges;
};

class CRMotionMesh : public CRAbstractMesh {
public:
    CRMotionMesh();
    ~CRMotionMesh() override;

    // Only clears the unloaded mark: the composition's owner adds the frames again.
    void load() override { setUnloaded(false); }
    uint64_t memorySize() const override;

    std::unique_ptr<CRVertexBuffer> createVertexBuffer(const CRAbstractMeshData* data) override;
    std::unique_ptr<CRAbstractMeshData> createMeshData() override;
    bool fillVertexBuffer(const CRAbstractMeshData& data, CRVertexBuffer& buffer) override;
    void releaseData() override;
    void copyFrom(const CRAbstractMesh& other) override;
    std::vector<CRPropertyKey> vertexPropertyKeys() const override;

    // A new frame of the buffer's vertices (and client-memory indices).
    void addVertices(const CRVertexBuffer* buffer);
    // Appends the buffer's vertices to an existing frame.
    void addVerticesToFrame(const CRVertexBuffer* buffer, int frame);
    // Appends a frame per cached frame of the composition; false for a composition without
    // frames or with frames that do not hold what they claim (frames added before stay).
    bool addCachedCompInfo(CRCachedCompInfo* info);

    const std::vector<std::unique_ptr<CRFrameMesh>>& frames() const { return frames_; }

private:
    std::vector<std::unique_ptr<CRFrameMesh>> frames_;
    CRCachedCompInfo* compInfo_ = nullptr;
};
