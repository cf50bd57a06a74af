#include "base/CoreRender/CoreRender/CRMotionMesh.h"

#include <algorithm>
#include <cstring>

#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"
#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"

void CRMotionMeshData::registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) {
    for (CRPropertyKey key : {CRKey::glBufferDataMode, CRKey::frameA, CRKey::frameB, CRKey::lerp, CRKey::translateU,
                              CRKey::translateV, CRKey::scaleU, CRKey::scaleV, CRKey::interpolatePositions,
                              CRKey::interpolateUvs, CRKey::interpolateColors, CRKey::usePremultipliedAlpha,
                              CRKey::glDrawMode})
        listeners.put(key, this);
}

void CRMotionMeshData::updateFromProxy(const CRDrawPropertyProxy& proxy) {
    CRAbstractMeshData::updateFromProxy(proxy);
    crProxyInt(proxy, CRKey::glBufferDataMode, bufferMode);
    crProxyInt(proxy, CRKey::frameA, frameA);
    crProxyInt(proxy, CRKey::frameB, frameB);
    crProxyFloat(proxy, CRKey::lerp, lerp);
    crProxyFloat(proxy, CRKey::translateU, translateU);
    crProxyFloat(proxy, CRKey::translateV, translateV);
    crProxyFloat(proxy, CRKey::scaleU, scaleU);
    crProxyFloat(proxy, CRKey::scaleV, scaleV);
    crProxyBool(proxy, CRKey::interpolatePositions, interpolatePositions);
    crProxyBool(proxy, CRKey::interpolateUvs, interpolateUVs);
    crProxyBool(proxy, CRKey::interpolateColors, interpolateColors);
    crProxyBool(proxy, CRKey::usePremultipliedAlpha, usePremultipliedAlpha);
    crProxyInt(proxy, CRKey::glDrawMode, drawMode);
}

CRFrameMesh::CRFrameMesh() : vertexBuffer(crMakeVertexBuffer(3)) {}
CRFrameMesh::~CRFrameMesh() = default;

CRMotionMesh::CRMotionMesh() = default;
CRMotionMesh::~CRMotionMesh() = default;

uint64_t CRMotionMesh::memorySize() const {
    uint64_t total = indexBuffer_ ? static_cast<uint64_t>(indexBuffer_->indexCount()) * indexBuffer_->bytesPerIndex() : 0;
    for (const auto& frame : frames_) {
        if (frame->vertexBuffer) total += frame->vertexBuffer->memorySize();
        total += frame->tweenedQuads.capacity() * sizeof(int32_t) + 8 * frame->discardRanges.size();
    }
    return total;
}

std::unique_ptr<CRVertexBuffer> CRMotionMesh::createVertexBuffer(const CRAbstractMeshData* data) {
    const auto* record = dynamic_cast<const CRMotionMeshData*>(data);
    if (!record) return nullptr;
    std::unique_ptr<CRVertexBuffer> buffer = crMakeVertexBuffer(3);
    buffer->usage = static_cast<uint32_t>(record->bufferMode);
    return buffer;
}

std::unique_ptr<CRAbstractMeshData> CRMotionMesh::createMeshData() { return std::make_unique<CRMotionMeshData>(); }

std::vector<CRPropertyKey> CRMotionMesh::vertexPropertyKeys() const {
    return {CRKey::vertexPosition, CRKey::vertexTexcoord, CRKey::vertexColor};
}

namespace {

bool hasDefaultLayout(const CRVertexBuffer& b) {
    return b.components(CRVertexBuffer::Position) == 3 && b.components(CRVertexBuffer::Texcoord) == 2 &&
           b.components(CRVertexBuffer::Color) == 4;
}

}  // namespace

bool CRMotionMesh::fillVertexBuffer(const CRAbstractMeshData& data, CRVertexBuffer& v) {
    const auto* r = dynamic_cast<const CRMotionMeshData*>(&data);
    if (!r) return false;
    const int32_t n = static_cast<int32_t>(frames_.size());
    if (r->frameA < 0 || r->frameB < 0 || r->frameA >= n) return false;
    const CRFrameMesh& fa = *frames_[static_cast<size_t>(r->frameA)];
    const bool hasB = r->frameB < n;
    const CRFrameMesh& fb = hasB ? *frames_[static_cast<size_t>(r->frameB)] : fa;
    if (!fa.vertexBuffer || !fb.vertexBuffer || fa.vertexBuffer->vertexCount != fb.vertexBuffer->vertexCount) return false;
    const CRVertexBuffer& a = *fa.vertexBuffer;
    const CRVertexBuffer& b = *fb.vertexBuffer;
    if (!hasDefaultLayout(a) || !hasDefaultLayout(b) || !hasDefaultLayout(v)) return false;
    const uint32_t l = a.vertexCount;
    // Indices that name vertices the frame does not have would draw from beyond its arrays.
    const CRIndexBuffer* indices = a.indexBuffer ? a.indexBuffer.get() : indexBuffer_.get();
    if (indices)
        for (uint32_t i = 0; i < indices->indexCount(); ++i)
            if (indices->index(i) >= l) return false;

    const bool blendPositions = r->interpolatePositions && hasB;
    const bool blendUVs = r->interpolateUVs && hasB;
    const bool blendColors = r->interpolateColors;
    const bool transformUVs = r->scaleU != 1 || r->scaleV != 1 || r->translateU != 0 || r->translateV != 0;
    using A = CRVertexBuffer::Attribute;
    v.markDirty(A::Position), v.markDirty(A::Texcoord), v.markDirty(A::Color);
    v.setVertexCount(l);
    float* vp = v.mutableFloats(A::Position);
    float* vt = v.mutableFloats(A::Texcoord);
    uint8_t* vc = v.mutableColors();
    const float *ap = a.floats(A::Position), *bp = b.floats(A::Position);
    const float *at = a.floats(A::Texcoord), *bt = b.floats(A::Texcoord);
    const uint8_t *ac = a.colors(), *bc = b.colors();
    if (l) {
        if (!blendPositions) std::memcpy(vp, ap, 12ull * l);
        if (!blendUVs) std::memcpy(vt, at, 8ull * l);
        std::memcpy(vc, ac, 4ull * l);
    }

    const bool tweened = !fa.tweenedQuads.empty() && !fb.tweenedQuads.empty();
    for (uint32_t i = 0; i < l; ++i) {
        float t = r->lerp;
        // Quads past the tween list hold at frame A.
        if (tweened) t = i / 6 < fa.tweenedQuads.size() ? r->lerp * static_cast<float>(fa.tweenedQuads[i / 6]) : 0.0f;
        if (blendPositions)
            for (int k = 0; k < 3; ++k) vp[3 * i + k] = ap[3 * i + k] + t * (bp[3 * i + k] - ap[3 * i + k]);
        if (blendUVs)
            for (int k = 0; k < 2; ++k) vt[2 * i + k] = at[2 * i + k] + t * (bt[2 * i + k] - at[2 * i + k]);
        if (blendColors) {
            const float alphaA = ac[4 * i + 3], alphaB = bc[4 * i + 3];
            const uint8_t alpha = static_cast<uint8_t>(static_cast<int32_t>(alphaA + t * (alphaB - alphaA)));
            vc[4 * i + 3] = alpha;
            if (r->usePremultipliedAlpha)
                for (int k = 0; k < 3; ++k)
                    vc[4 * i + k] = static_cast<uint8_t>(static_cast<int32_t>(vc[4 * i + k] * (alpha * 0.003921569f)));
        }
        if (transformUVs) {
            vt[2 * i] = r->scaleU * (r->translateU + vt[2 * i]);
            vt[2 * i + 1] = r->scaleV * (r->translateV + vt[2 * i + 1]);
        }
    }
    for (const CRFrameMesh::DiscardRange& range : fa.discardRanges) {
        const int64_t from = std::max<int64_t>(range.start, 0);
        const int64_t to = std::min<int64_t>(static_cast<int64_t>(range.start) + range.size, l);
        for (int64_t i = from; i < to; ++i) std::fill(vp + 3 * i, vp + 3 * i + 3, 0.0f);
    }
    v.drawMode = static_cast<uint32_t>(r->drawMode);
    // A frame's own indices go with its vertices; the mesh's shared ones are drawn from the mesh.
    if (a.indexBuffer && !v.indexBuffer) v.indexBuffer = a.indexBuffer->cloneIfInClientMemory();
    return true;
}

void CRMotionMesh::releaseData() {
    if (!compInfo_) return;
    if (compInfo_->isReloadable) {
        frames_.clear();
        indexBuffer_.reset();
        compInfo_->setNeedsReload();
    }
    setUnloaded(true);
}

void CRMotionMesh::copyFrom(const CRAbstractMesh& abstractSource) {
    const auto* source = dynamic_cast<const CRMotionMesh*>(&abstractSource);
    if (!source || source == this) return;
    frames_.clear();
    indexBuffer_.reset();
    for (const auto& theirs : source->frames_) {
        if (!theirs->vertexBuffer) break;
        auto frame = std::make_unique<CRFrameMesh>();
        CRVertexBuffer& mine = *frame->vertexBuffer;
        mine.vertexCount = 0;
        mine.indexBuffer.reset();
        mine.clear();
        mine.appendVertexBuffer(theirs->vertexBuffer.get());
        if (theirs->vertexBuffer->indexBuffer) mine.indexBuffer = theirs->vertexBuffer->indexBuffer->cloneIfInClientMemory();
        frames_.push_back(std::move(frame));
    }
    if (source->indexBuffer_) indexBuffer_ = source->indexBuffer_->cloneIfInClientMemory();
}

void CRMotionMesh::addVertices(const CRVertexBuffer* buffer) {
    if (!buffer) return;
    auto frame = std::make_unique<CRFrameMesh>();
    CRVertexBuffer& mine = *frame->vertexBuffer;
    mine.vertexCount = 0;
    mine.indexBuffer.reset();
    mine.clear();
    mine.appendVertexBuffer(buffer);
    if (buffer->indexBuffer) mine.indexBuffer = buffer->indexBuffer->cloneIfInClientMemory();
    frames_.push_back(std::move(frame));
}

void CRMotionMesh::addVerticesToFrame(const CRVertexBuffer* buffer, int frame) {
    if (!buffer || frame < 0 || frame >= static_cast<int>(frames_.size())) return;
    CRVertexBuffer& mine = *frames_[static_cast<size_t>(frame)]->vertexBuffer;
    mine.appendVertexBuffer(buffer);
    if (buffer->indexBuffer) mine.indexBuffer = buffer->indexBuffer->cloneIfInClientMemory();
}

bool CRMotionMesh::addCachedCompInfo(CRCachedCompInfo* info) {
    if (!info || !info->composition) return true;
    compInfo_ = info;
    const CRCachedComposition& composition = *info->composition;
    if (composition.cachedframes().empty()) return false;
    const CRCachedMotionFrame& first = composition.cachedframes(0);
    if (!first.indices().empty()) {
        // The width follows the largest index, not how many there are.
        int32_t largest = 0;
        for (int32_t index : first.indices()) {
            if (index < 0 || index > 65535) return false;
            largest = std::max(largest, index);
        }
        std::unique_ptr<CRIndexBuffer> indices;
        if (largest < 256) indices = std::make_unique<CRIndexBuffer8>();
        else indices = std::make_unique<CRIndexBuffer16>();
        for (int32_t index : first.indices()) indices->append(static_cast<uint32_t>(index));
        indexBuffer_ = std::move(indices);
    }
    for (const CRCachedMotionFrame& cached : composition.cachedframes()) {
        if (cached.count() < 0 || cached.count() > cached.vertices_size() || cached.count() > first.vertices_size())
            return false;
        auto frame = std::make_unique<CRFrameMesh>();
        frame->vertexBuffer = crMakeVertexBuffer(static_cast<uint32_t>(std::max(cached.count(), 1)));
        for (int32_t i = 0; i < cached.count(); ++i) {
            const CRInterleavedVertexPB& v = cached.vertices(i);
            const CRInterleavedVertexPB& reference = first.vertices(i);
            const CRInterleavedVertexPB& uv = v.has_u() ? v : reference;
            const CRInterleavedVertexPB& rgb = v.has_r() ? v : reference;
            const CRInterleavedVertexPB& alpha = v.has_a() ? v : reference;
            const CRInterleavedVertex out{v.x(), v.y(), v.z(), uv.u(), uv.v(), static_cast<uint8_t>(rgb.r()),
                                          static_cast<uint8_t>(rgb.g()), static_cast<uint8_t>(rgb.b()),
                                          static_cast<uint8_t>(alpha.a())};
            frame->vertexBuffer->addVertices(&out, 1);
        }
        frame->tweenedQuads.assign(cached.vttweened().begin(), cached.vttweened().end());
        for (const CRDiscardSegment& segment : cached.discardpile())
            frame->discardRanges.push_back({segment.start(), segment.size()});
        frames_.push_back(std::move(frame));
    }
    return true;
}
