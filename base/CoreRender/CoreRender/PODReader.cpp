#include "base/CoreRender/CoreRender/PODReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

constexpr std::streamoff kMaxPodFileBytes = 256 << 20;
constexpr uint32_t kMaxFrames = 1u << 20;

uint32_t readU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Walks the blocks of one container.
class PODBlocks {
public:
    PODBlocks(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // The next block; false at the end of the data or for a block longer than what is left.
    bool next(uint32_t& tag, const uint8_t*& bytes, uint32_t& length) {
        if (size_ - pos_ < 8) return false;
        tag = readU32(data_ + pos_);
        length = readU32(data_ + pos_ + 4);
        pos_ += 8;
        if (length > size_ - pos_) return false;
        bytes = data_ + pos_;
        pos_ += length;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

bool readNumber(const uint8_t* bytes, uint32_t length, uint32_t& out) {
    if (length != 4) return false;
    out = readU32(bytes);
    return true;
}

bool readFloats(const uint8_t* bytes, uint32_t length, std::vector<float>& out) {
    if (length % 4) return false;
    out.resize(length / 4);
    if (length) std::memcpy(out.data(), bytes, length);
    return true;
}

bool readInts(const uint8_t* bytes, uint32_t length, std::vector<int32_t>& out) {
    if (length % 4) return false;
    out.resize(length / 4);
    if (length) std::memcpy(out.data(), bytes, length);
    return true;
}

// A data block: type, components, stride and the data (for interleaved meshes, the offset
// of the attribute inside a vertex record).
bool readDataBlock(PODBlocks& blocks, uint32_t containerTag, PODAttribute& attribute, std::vector<uint8_t>* raw) {
    uint32_t tag, length;
    const uint8_t* bytes;
    while (blocks.next(tag, bytes, length)) {
        if (tag == (containerTag | PODTag::End)) return true;
        switch (tag) {
            case PODTag::DataType:
                if (!readNumber(bytes, length, attribute.type)) return false;
                break;
            case PODTag::DataComponents:
                if (!readNumber(bytes, length, attribute.components)) return false;
                break;
            case PODTag::DataStride:
                if (!readNumber(bytes, length, attribute.stride)) return false;
                break;
            case PODTag::Data:
                if (raw) raw->assign(bytes, bytes + length);
                else if (!readNumber(bytes, length, attribute.offset)) return false;
                break;
            default:
                break;
        }
    }
    return false;
}

bool readMesh(PODBlocks& blocks, PODMesh& mesh) {
    uint32_t tag, length, uvwCount = 0;
    const uint8_t* bytes;
    std::vector<int32_t> batchCounts;
    while (blocks.next(tag, bytes, length)) {
        switch (tag) {
            case PODTag::SceneMesh | PODTag::End:
                if (mesh.uvw.size() != uvwCount) return false;
                if (!batchCounts.empty()) mesh.batchBoneCount = batchCounts[0];
                return true;
            case PODTag::MeshNumVertices:
                if (!readNumber(bytes, length, mesh.vertexCount)) return false;
                break;
            case PODTag::MeshNumFaces:
                if (!readNumber(bytes, length, mesh.faceCount)) return false;
                break;
            case PODTag::MeshNumUVW:
                if (!readNumber(bytes, length, uvwCount) || uvwCount > 8) return false;
                break;
            case PODTag::MeshFaces: {
                PODAttribute type;
                std::vector<uint8_t> raw;
                if (!readDataBlock(blocks, tag, type, &raw) || type.type != PODType::UnsignedShort || raw.size() % 2)
                    return false;
                mesh.faces.resize(raw.size() / 2);
                if (!raw.empty()) std::memcpy(mesh.faces.data(), raw.data(), raw.size());
                break;
            }
            case PODTag::MeshPosition:
                if (!readDataBlock(blocks, tag, mesh.position, nullptr)) return false;
                mesh.stride = mesh.position.stride;
                break;
            case PODTag::MeshNormal:
                if (!readDataBlock(blocks, tag, mesh.normal, nullptr)) return false;
                break;
            case PODTag::MeshUVW:
                if (mesh.uvw.size() >= 8) return false;
                mesh.uvw.emplace_back();
                if (!readDataBlock(blocks, tag, mesh.uvw.back(), nullptr)) return false;
                break;
            case PODTag::MeshColor:
                if (!readDataBlock(blocks, tag, mesh.color, nullptr)) return false;
                break;
            case PODTag::MeshBoneIndex:
                if (!readDataBlock(blocks, tag, mesh.boneIndex, nullptr)) return false;
                break;
            case PODTag::MeshBoneWeight:
                if (!readDataBlock(blocks, tag, mesh.boneWeight, nullptr)) return false;
                break;
            case PODTag::MeshInterleaved:
                mesh.interleaved.assign(bytes, bytes + length);
                break;
            case PODTag::MeshBoneBatches:
                if (!readInts(bytes, length, mesh.batchBones)) return false;
                break;
            case PODTag::MeshBoneBatchBoneCounts:
                if (!readInts(bytes, length, batchCounts)) return false;
                break;
            default:
                break;
        }
    }
    return false;
}

bool readNode(PODBlocks& blocks, PODNode& node) {
    uint32_t tag, length, number;
    const uint8_t* bytes;
    while (blocks.next(tag, bytes, length)) {
        switch (tag) {
            case PODTag::SceneNode | PODTag::End:
                return true;
            case PODTag::NodeMeshIndex:
                if (!readNumber(bytes, length, number)) return false;
                node.meshIndex = static_cast<int32_t>(number);
                break;
            case PODTag::NodeParent:
                if (!readNumber(bytes, length, number)) return false;
                node.parent = static_cast<int32_t>(number);
                break;
            case PODTag::NodePosition:
                if (!readFloats(bytes, length, node.position)) return false;
                break;
            case PODTag::NodeRotation:
                if (!readFloats(bytes, length, node.rotation)) return false;
                break;
            case PODTag::NodeScale:
                if (!readFloats(bytes, length, node.scale)) return false;
                break;
            case PODTag::NodeMatrix:
                if (!readFloats(bytes, length, node.matrix)) return false;
                break;
            default:
                break;
        }
    }
    return false;
}

// Bytes of one component of the type.
uint32_t componentBytes(uint32_t type) {
    switch (type) {
        case PODType::Float: return 4;
        case PODType::UnsignedShort: return 2;
        case PODType::RGBA: return 4;
        case PODType::UnsignedByte: return 1;
        default: return 0;
    }
}

// Every attribute of an interleaved mesh has the mesh's stride and lies inside the record.
bool fitsRecord(const PODAttribute& a, uint32_t stride) {
    const uint64_t bytes = static_cast<uint64_t>(componentBytes(a.type)) * a.components;
    return a.stride == stride && bytes > 0 && a.offset + bytes <= stride;
}

// The value of an array holding one value of n floats, or one per frame.
bool validAnimation(const std::vector<float>& values, size_t n, uint32_t frames) {
    return values.empty() || values.size() == n || (frames > 1 && values.size() == n * frames);
}

}  // namespace

bool PODScene::readFile(const std::string& path) {
    release();
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size <= 0 || size > kMaxPodFileBytes) return false;
    file.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
    return read(bytes.data(), bytes.size());
}

bool PODScene::read(const uint8_t* data, size_t size) {
    release();
    loaded_ = data && parse(data, size) && validate();
    if (!loaded_) release();
    return loaded_;
}

bool PODScene::parse(const uint8_t* data, size_t size) {
    PODBlocks top(data, size);
    uint32_t tag, length;
    const uint8_t* bytes;
    bool versionSeen = false, sceneRead = false;
    uint32_t declaredMeshes = 0, declaredNodes = 0;
    while (!sceneRead && top.next(tag, bytes, length)) {
        if (tag == PODTag::FileVersion) {
            static const char kVersion[] = "AB.POD.2.0";
            versionSeen = length >= sizeof(kVersion) - 1 && std::memcmp(bytes, kVersion, sizeof(kVersion) - 1) == 0;
            if (!versionSeen) return false;
            continue;
        }
        if (tag != PODTag::Scene) continue;
        if (!versionSeen) return false;
        while (!sceneRead) {
            if (!top.next(tag, bytes, length)) return false;
            switch (tag) {
                case PODTag::Scene | PODTag::End:
                    sceneRead = true;
                    break;
                case PODTag::SceneNumMesh:
                    if (!readNumber(bytes, length, declaredMeshes)) return false;
                    break;
                case PODTag::SceneNumNode:
                    if (!readNumber(bytes, length, declaredNodes)) return false;
                    break;
                case PODTag::SceneNumMeshNode:
                    if (!readNumber(bytes, length, meshNodeCount_)) return false;
                    break;
                case PODTag::SceneNumFrame:
                    if (!readNumber(bytes, length, frameCount_) || frameCount_ > kMaxFrames) return false;
                    break;
                case PODTag::SceneFPS:
                    if (!readNumber(bytes, length, fps_)) return false;
                    break;
                case PODTag::SceneUserData:
                    userData_.assign(bytes, bytes + length);
                    break;
                case PODTag::SceneMesh:
                    meshes_.emplace_back();
                    if (!readMesh(top, meshes_.back())) return false;
                    break;
                case PODTag::SceneNode:
                    nodes_.emplace_back();
                    if (!readNode(top, nodes_.back())) return false;
                    break;
                default:
                    break;
            }
        }
    }
    return sceneRead && declaredMeshes == meshes_.size() && declaredNodes == nodes_.size();
}

bool PODScene::validate() {
    if (meshNodeCount_ > nodes_.size()) return false;
    for (const PODMesh& mesh : meshes_) {
        if (mesh.faces.size() != 3ull * mesh.faceCount) return false;
        for (uint16_t index : mesh.faces)
            if (index >= mesh.vertexCount) return false;
        if (mesh.batchBoneCount < 0 || static_cast<size_t>(mesh.batchBoneCount) > mesh.batchBones.size() ||
            mesh.batchBoneCount > 255)
            return false;
        if (mesh.vertexCount == 0) continue;
        if (static_cast<uint64_t>(mesh.stride) * mesh.vertexCount > mesh.interleaved.size()) return false;
        if (mesh.position.type != PODType::Float || mesh.position.components < 3 || !fitsRecord(mesh.position, mesh.stride))
            return false;
        if (mesh.normal.components && (mesh.normal.type != PODType::Float || !fitsRecord(mesh.normal, mesh.stride)))
            return false;
        for (const PODAttribute& uv : mesh.uvw)
            if (uv.type != PODType::Float || uv.components < 2 || !fitsRecord(uv, mesh.stride)) return false;
        // One packed r, g, b, a per component.
        if (mesh.color.components &&
            ((mesh.color.type != PODType::RGBA && mesh.color.type != PODType::UnsignedByte) ||
             mesh.color.stride != mesh.stride || mesh.color.offset + 4ull * mesh.color.components > mesh.stride))
            return false;
        const bool skinned = mesh.boneIndex.components && mesh.boneWeight.components;
        if (skinned) {
            if (mesh.boneIndex.type != PODType::UnsignedByte || mesh.boneWeight.type != PODType::Float ||
                mesh.boneWeight.components < mesh.boneIndex.components || mesh.boneIndex.components > 8 ||
                !fitsRecord(mesh.boneIndex, mesh.stride) || !fitsRecord(mesh.boneWeight, mesh.stride))
                return false;
            for (int32_t j = 0; j < mesh.batchBoneCount; ++j)
                if (mesh.batchBones[static_cast<size_t>(j)] < 0 ||
                    static_cast<size_t>(mesh.batchBones[static_cast<size_t>(j)]) >= nodes_.size())
                    return false;
            for (uint32_t v = 0; v < mesh.vertexCount; ++v)
                for (uint32_t k = 0; k < mesh.boneIndex.components; ++k) {
                    float weight;
                    std::memcpy(&weight, mesh.record(v) + mesh.boneWeight.offset + 4 * k, 4);
                    if (weight > 0 && mesh.record(v)[mesh.boneIndex.offset + k] >= mesh.batchBoneCount) return false;
                }
        }
    }
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const PODNode& node = nodes_[i];
        if (i < meshNodeCount_ && (node.meshIndex < 0 || static_cast<size_t>(node.meshIndex) >= meshes_.size()))
            return false;
        if (!validAnimation(node.position, 3, frameCount_) || !validAnimation(node.rotation, 4, frameCount_) ||
            !validAnimation(node.scale, 3, frameCount_) || !validAnimation(node.matrix, 16, frameCount_))
            return false;
        // Parents exist and never lead back to the node.
        int32_t parent = node.parent;
        for (size_t steps = 0; parent != -1; ++steps) {
            if (parent < 0 || static_cast<size_t>(parent) >= nodes_.size() || steps >= nodes_.size()) return false;
            parent = nodes_[static_cast<size_t>(parent)].parent;
        }
    }
    return true;
}

void PODScene::release() {
    loaded_ = false;
    frame_ = 0;
    frameCount_ = fps_ = meshNodeCount_ = 0;
    userData_.clear();
    meshes_.clear();
    nodes_.clear();
}

void PODScene::setFrame(float frame) {
    const float last = frameCount_ > 0 ? static_cast<float>(frameCount_ - 1) : 0.0f;
    frame_ = std::isnan(frame) ? 0.0f : std::clamp(frame, 0.0f, last);
}

namespace {

// The n values of the current frame: the only value, or blended between the frames around it.
std::array<float, 16> valueAtFrame(const std::vector<float>& values, size_t n, float frame) {
    std::array<float, 16> out{};
    if (values.size() == n) {
        std::copy(values.begin(), values.end(), out.begin());
        return out;
    }
    const size_t frames = values.size() / n;
    const size_t f0 = std::min(static_cast<size_t>(frame), frames - 1);
    const size_t f1 = std::min(f0 + 1, frames - 1);
    const float t = frame - static_cast<float>(f0);
    for (size_t i = 0; i < n; ++i) out[i] = values[f0 * n + i] + (values[f1 * n + i] - values[f0 * n + i]) * t;
    return out;
}

}  // namespace

CRMatrix4 PODScene::localMatrix(const PODNode& node) const {
    CRMatrix4 m;
    if (!node.matrix.empty()) {
        const std::array<float, 16> values = valueAtFrame(node.matrix, 16, frame_);
        std::copy(values.begin(), values.end(), m.data);
        return m;
    }
    m.setIdentity();
    if (!node.position.empty()) {
        const std::array<float, 16> p = valueAtFrame(node.position, 3, frame_);
        m.translate(p[0], p[1], p[2]);
    }
    if (!node.rotation.empty()) {
        std::array<float, 16> q = valueAtFrame(node.rotation, 4, frame_);
        const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        if (length > 0) {
            const float x = q[0] / length, y = q[1] / length, z = q[2] / length, w = q[3] / length;
            CRMatrix4 r;
            r.setIdentity();
            r.data[0] = 1 - 2 * (y * y + z * z), r.data[1] = 2 * (x * y + w * z), r.data[2] = 2 * (x * z - w * y);
            r.data[4] = 2 * (x * y - w * z), r.data[5] = 1 - 2 * (x * x + z * z), r.data[6] = 2 * (y * z + w * x);
            r.data[8] = 2 * (x * z + w * y), r.data[9] = 2 * (y * z - w * x), r.data[10] = 1 - 2 * (x * x + y * y);
            m.multiply(r);
        }
    }
    if (!node.scale.empty()) {
        const std::array<float, 16> s = valueAtFrame(node.scale, 3, frame_);
        m.scale(s[0], s[1], s[2]);
    }
    return m;
}

CRMatrix4 PODScene::worldMatrix(int32_t node) const {
    CRMatrix4 world;
    world.setIdentity();
    if (node < 0 || static_cast<size_t>(node) >= nodes_.size()) return world;
    world = localMatrix(nodes_[static_cast<size_t>(node)]);
    for (int32_t p = nodes_[static_cast<size_t>(node)].parent; p >= 0; p = nodes_[static_cast<size_t>(p)].parent)
        world = localMatrix(nodes_[static_cast<size_t>(p)]).product(world);
    return world;
}
