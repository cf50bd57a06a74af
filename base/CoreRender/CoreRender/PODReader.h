#pragma once
// Our reader of POD scene files (format version "AB.POD.2.0"): a tree of tagged blocks, each
// a 32-bit tag and a 32-bit byte length, little-endian; a container's contents follow its
// start tag and end with the same tag with the top bit set. It keeps what the render core
// draws: meshes with interleaved vertices and 16-bit triangle lists, mesh nodes with their
// animation, the frame count and rate, and the exporter's user data. Everything is checked
// on reading: a file whose counts, offsets or indices do not fit is refused whole.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRMath.h"

namespace PODTag {
enum : uint32_t {
    FileVersion = 1000, Scene = 1001,
    SceneNumMesh = 2004, SceneNumNode = 2005, SceneNumMeshNode = 2006, SceneNumFrame = 2009,
    SceneMesh = 2012, SceneNode = 2013, SceneFPS = 2017, SceneUserData = 2018,
    MeshNumVertices = 6000, MeshNumFaces = 6001, MeshNumUVW = 6002, MeshFaces = 6003,
    MeshPosition = 6006, MeshNormal = 6007, MeshUVW = 6010, MeshColor = 6011, MeshBoneIndex = 6012,
    MeshBoneWeight = 6013, MeshInterleaved = 6014, MeshBoneBatches = 6015, MeshBoneBatchBoneCounts = 6016,
    NodeMeshIndex = 7000, NodeParent = 7003, NodePosition = 7004, NodeRotation = 7005, NodeScale = 7006,
    NodeMatrix = 7010,
    DataType = 9000, DataComponents = 9001, DataStride = 9002, Data = 9003,
    End = 0x80000000u,
};
}

// Data types of vertex attributes.
namespace PODType {
enum : uint32_t { Float = 1, UnsignedShort = 3, RGBA = 4, UnsignedByte = 10 };
}

struct PODAttribute {
    uint32_t type = 0;
    uint32_t components = 0;
    uint32_t stride = 0;
    // Byte offset inside an interleaved vertex record.
    uint32_t offset = 0;
};

struct PODMesh {
    uint32_t vertexCount = 0;
    uint32_t faceCount = 0;
    std::vector<uint16_t> faces;
    std::vector<uint8_t> interleaved;
    // The bytes of one vertex record: the position block's stride, shared by every attribute.
    uint32_t stride = 0;
    PODAttribute position, normal, color, boneIndex, boneWeight;
    std::vector<PODAttribute> uvw;
    // The first bone batch: node indices of its bones.
    std::vector<int32_t> batchBones;
    int32_t batchBoneCount = 0;

    const uint8_t* record(uint32_t vertex) const { return interleaved.data() + static_cast<size_t>(vertex) * stride; }
};

struct PODNode {
    int32_t meshIndex = -1;
    int32_t parent = -1;
    // One value, or one per frame.
    std::vector<float> position, rotation, scale, matrix;
};

class PODScene {
public:
    bool readFile(const std::string& path);
    bool read(const uint8_t* data, size_t size);
    void release();
    bool loaded() const { return loaded_; }

    // Within [0, frame count - 1].
    void setFrame(float frame);
    float frame() const { return frame_; }
    // The node's world matrix at the current frame: its parents' matrices times its own.
    CRMatrix4 worldMatrix(int32_t node) const;

    uint32_t frameCount() const { return frameCount_; }
    uint32_t fps() const { return fps_; }
    const std::vector<uint8_t>& userData() const { return userData_; }
    const std::vector<PODMesh>& meshes() const { return meshes_; }
    const std::vector<PODNode>& nodes() const { return nodes_; }
    // The first nodes are the mesh nodes.
    uint32_t meshNodeCount() const { return meshNodeCount_; }

private:
    CRMatrix4 localMatrix(const PODNode& node) const;
    bool parse(const uint8_t* data, size_t size);
    bool validate();

    bool loaded_ = false;
    float frame_ = 0;
    uint32_t frameCount_ = 0;
    uint32_t fps_ = 0;
    uint32_t meshNodeCount_ = 0;
    std::vector<uint8_t> userData_;
    std::vector<PODMesh> meshes_;
    std::vector<PODNode> nodes_;
};
