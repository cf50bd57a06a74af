#include "base/CoreRender/CoreRender/CRPodMesh.h"

#include <cmath>
#include <cstring>

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CRRenderSettings.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/FileFormats/POD/proto/PodUserData.pb.h"

void CRPodMeshData::registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) {
    listeners.put(CRKey::frame, this);
    listeners.put(CRKey::glBufferDataMode, this);
}

void CRPodMeshData::updateFromProxy(const CRDrawPropertyProxy& proxy) {
    CRAbstractMeshData::updateFromProxy(proxy);
    crProxyFloat(proxy, CRKey::frame, frame);
    crProxyInt(proxy, CRKey::glBufferDataMode, bufferMode);
}

CRPodMesh::CRPodMesh() { boundingBoxes_.setRepeat(true); }

CRPodMesh::~CRPodMesh() = default;

void CRPodMesh::freeScene() {
    vertexBones_.clear();
    scene_.release();
    indexBuffer_.reset();
}

bool CRPodMesh::load(const std::string& path) {
    if (scene_.loaded()) freeScene();
    if (!scene_.readFile(path)) return false;
    // One 16-bit index buffer for every mesh node: a scene of more vertices cannot be drawn.
    uint64_t total = 0;
    for (uint32_t n = 0; n < scene_.meshNodeCount(); ++n)
        total += scene_.meshes()[static_cast<size_t>(scene_.nodes()[n].meshIndex)].vertexCount;
    if (total > 65536) {
        scene_.release();
        return false;
    }
    setLastUseTime(crCurrentTime());
    path_ = path;

    auto indices = std::make_unique<CRIndexBuffer16>();
    uint32_t base = 0;
    for (uint32_t n = 0; n < scene_.meshNodeCount(); ++n) {
        const PODMesh& mesh = scene_.meshes()[static_cast<size_t>(scene_.nodes()[n].meshIndex)];
        for (uint16_t index : mesh.faces) indices->append(base + index);
        base += mesh.vertexCount;
    }
    indexBuffer_ = std::move(indices);

    for (uint32_t n = 0; n < scene_.meshNodeCount(); ++n) {
        const int32_t meshIndex = scene_.nodes()[n].meshIndex;
        const PODMesh& mesh = scene_.meshes()[static_cast<size_t>(meshIndex)];
        if (!mesh.boneIndex.components || !mesh.boneWeight.components) continue;
        VertBonesData& bones = vertexBones_[meshIndex];
        bones.batchBoneCount = mesh.batchBoneCount;
        bones.vertexCount = static_cast<int32_t>(mesh.vertexCount);
        bones.bonesPerVertex = static_cast<int32_t>(mesh.boneIndex.components);
        bones.batchBones.assign(mesh.batchBones.begin(), mesh.batchBones.begin() + mesh.batchBoneCount);
        bones.vertexBones.assign(static_cast<size_t>(mesh.vertexCount) * mesh.boneIndex.components, {255, 0.0f});
        for (uint32_t v = 0; v < mesh.vertexCount; ++v)
            for (uint32_t k = 0; k < mesh.boneIndex.components; ++k) {
                float weight;
                std::memcpy(&weight, mesh.record(v) + mesh.boneWeight.offset + 4 * k, 4);
                const uint8_t bone = mesh.record(v)[mesh.boneIndex.offset + k];
                if (weight > 0) bones.vertexBones[static_cast<size_t>(v) * mesh.boneIndex.components + k] = {bone, weight};
            }
    }

    const std::vector<uint8_t>& userData = scene_.userData();
    auto sceneData = std::make_unique<CRPodUserData::SceneData>();
    // User data that does not parse counts as none.
    if (!userData.empty() && sceneData->ParseFromArray(userData.data(), static_cast<int>(userData.size()))) {
        boundingBoxes_.setRepeat(true);
        for (const CRPodUserData::BoundingBoxFrame& frame : sceneData->boundingboxframes()) {
            const CRPodUserData::Vector3& lo = frame.boundingbox().min();
            const CRPodUserData::Vector3& hi = frame.boundingbox().max();
            boundingBoxes_.addKeyFrameAtTimeWithValue(frame.frame(), {{lo.x(), lo.y(), lo.z()}, {hi.x(), hi.y(), hi.z()}});
        }
        sceneData_ = std::move(sceneData);
    } else {
        boundingBoxes_.addKeyFrameAtTimeWithValue(0, CRBoundingBox{});
    }
    return true;
}

void CRPodMesh::load() {
    if (!path_.empty() && load(path_)) setUnloaded(false);
}

void CRPodMesh::releaseData() {
    if (path_.empty()) return;
    freeScene();
    setUnloaded(true);
}

CRBoundingBox CRPodMesh::boundingBox(float frame) {
    if (!scene_.loaded()) return {};
    return boundingBoxes_.valueAtTime(frame);
}

std::unique_ptr<CRAbstractMeshData> CRPodMesh::createMeshData() { return std::make_unique<CRPodMeshData>(); }

std::vector<CRPropertyKey> CRPodMesh::vertexPropertyKeys() const {
    return {CRKey::vertexPosition, CRKey::vertexTexcoord, CRKey::vertexColor, CRKey::vertexAltTexcoord};
}

std::unique_ptr<CRVertexBuffer> CRPodMesh::createVertexBuffer(const CRAbstractMeshData* data) {
    if (!data || !scene_.loaded()) return nullptr;
    // The fill writes three position floats, two per texture channel and one packed colour.
    uint32_t position = 0, texcoord = 0, alt = 0, color = 0;
    for (const PODMesh& mesh : scene_.meshes()) {
        if (mesh.position.components) position = 3;
        if (!mesh.uvw.empty() && mesh.uvw[0].components) texcoord = 2;
        if (mesh.uvw.size() >= 2 && mesh.uvw[1].components) alt = 2;
        if (mesh.color.components) color = 4;
    }
    const auto key = [](uint32_t components, CRPropertyKey k) { return components ? k : static_cast<CRPropertyKey>(-1); };
    const CRPropertyKey none = static_cast<CRPropertyKey>(-1);
    if (CRRenderSettings::instance().useVertexArrayObjects)
        return std::make_unique<CRVAOVertexBuffer>(position, key(position, CRKey::vertexPosition), texcoord,
                                                   key(texcoord, CRKey::vertexTexcoord), color, key(color, CRKey::vertexColor),
                                                   0, none, alt, key(alt, CRKey::vertexAltTexcoord), 3);
    return std::make_unique<CRVertexBuffer>(position, key(position, CRKey::vertexPosition), texcoord,
                                            key(texcoord, CRKey::vertexTexcoord), color, key(color, CRKey::vertexColor), 0,
                                            none, alt, key(alt, CRKey::vertexAltTexcoord), 3);
}

bool CRPodMesh::fillVertexBuffer(const CRAbstractMeshData& abstractData, CRVertexBuffer& buffer) {
    if (!scene_.loaded()) return false;
    const auto* data = dynamic_cast<const CRPodMeshData*>(&abstractData);
    const float requested = data ? data->frame : 0.0f;
    const uint32_t frames = scene_.frameCount();
    float f = 0;
    if (frames >= 2) {
        const float last = static_cast<float>(frames - 1);
        f = std::isfinite(requested) ? std::fmod(requested, last) : 0.0f;
        if (f < 0) f += last;
        scene_.setFrame(f);
    } else if (frames == 1) {
        scene_.setFrame(0);
    }

    uint32_t total = 0;
    for (uint32_t n = 0; n < scene_.meshNodeCount(); ++n)
        total += scene_.meshes()[static_cast<size_t>(scene_.nodes()[n].meshIndex)].vertexCount;
    buffer.setVertexCount(total);

    using A = CRVertexBuffer::Attribute;
    float* positions = buffer.hasAttribute(A::Position) ? buffer.mutableFloats(A::Position) : nullptr;
    float* texcoords = buffer.hasAttribute(A::Texcoord) ? buffer.mutableFloats(A::Texcoord) : nullptr;
    float* alts = buffer.hasAttribute(A::AltTexcoord) ? buffer.mutableFloats(A::AltTexcoord) : nullptr;
    uint8_t* colors = buffer.hasAttribute(A::Color) ? buffer.mutableColors() : nullptr;
    const uint32_t pc = buffer.components(A::Position), tc = buffer.components(A::Texcoord),
                   ac = buffer.components(A::AltTexcoord), cc = buffer.components(A::Color);

    uint32_t out = 0;
    std::vector<CRMatrix4> boneMatrices;
    for (uint32_t n = 0; n < scene_.meshNodeCount(); ++n) {
        const int32_t meshIndex = scene_.nodes()[n].meshIndex;
        const PODMesh& mesh = scene_.meshes()[static_cast<size_t>(meshIndex)];
        const auto bones = vertexBones_.find(meshIndex);
        const bool skinned = bones != vertexBones_.end();
        CRMatrix4 world;
        if (skinned) {
            // Each bone takes a point from its rest place (frame 0) to its place at frame f.
            boneMatrices.resize(static_cast<size_t>(bones->second.batchBoneCount));
            for (int32_t j = 0; j < bones->second.batchBoneCount; ++j) {
                const int32_t node = bones->second.batchBones[static_cast<size_t>(j)];
                scene_.setFrame(0);
                CRMatrix4 rest = scene_.worldMatrix(node);
                rest.inverse();
                scene_.setFrame(f);
                boneMatrices[static_cast<size_t>(j)] = scene_.worldMatrix(node).product(rest);
            }
        } else {
            world = scene_.worldMatrix(static_cast<int32_t>(n));
        }
        for (uint32_t v = 0; v < mesh.vertexCount; ++v, ++out) {
            const uint8_t* record = mesh.record(v);
            CRVertex p;
            std::memcpy(&p, record + mesh.position.offset, 12);
            if (skinned) {
                const VertBonesData& b = bones->second;
                CRVertex sum;
                for (int32_t k = 0; k < b.bonesPerVertex; ++k) {
                    const auto [bone, weight] = b.vertexBones[static_cast<size_t>(v) * b.bonesPerVertex + k];
                    if (bone == 255) continue;
                    CRVertex q = p;
                    boneMatrices[bone].transformPoint(q);
                    sum = {sum.x + weight * q.x, sum.y + weight * q.y, sum.z + weight * q.z};
                }
                p = sum;
            } else {
                world.transformPoint(p);
            }
            if (positions) {
                float* to = positions + static_cast<size_t>(out) * pc;
                to[0] = p.x, to[1] = p.y, to[2] = p.z;
            }
            if (texcoords && !mesh.uvw.empty()) std::memcpy(texcoords + static_cast<size_t>(out) * tc, record + mesh.uvw[0].offset, 8);
            if (alts && mesh.uvw.size() >= 2) std::memcpy(alts + static_cast<size_t>(out) * ac, record + mesh.uvw[1].offset, 8);
            if (colors && mesh.color.components) std::memcpy(colors + static_cast<size_t>(out) * cc, record + mesh.color.offset, 4);
        }
    }
    for (int a : {A::Position, A::Texcoord, A::Color, A::AltTexcoord}) buffer.markDirty(a);
    buffer.drawMode = static_cast<uint32_t>(abstractData.drawMode);
    return true;
}
