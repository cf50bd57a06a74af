#include "base/CoreRender/CoreRender/CRVertexBuffer.h"

#include <cstring>

#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CRMesh.h"
#include "base/CoreRender/CoreRender/CRRenderSettings.h"

void CRAttribute::set(int32_t componentCount, uint32_t glType, bool normalize, const void* pointer) {
    components = componentCount;
    type = glType;
    normalized = normalize ? 1 : 0;
    stride = 0;
    data = pointer;
}

void CRBufferedAttribute::bind(int at) {
    CRGLStateCache& cache = CRGLStateCache::instance();
    cache.bindBuffer(GL_ARRAY_BUFFER, buffer);
    cache.requestAttribute(at);
    location = at;
    crGL().vertexAttribPointer(static_cast<GLuint>(at), components, type, normalized, stride,
                               reinterpret_cast<const void*>(offset));
}

void CRBufferedAttribute::unbind() {
    if (location < 0) return;
    CRGLStateCache::instance().releaseAttribute(location);
    location = -1;
}

void CRVAOAttribute::bind(int at) {
    if (recorded) return;
    CRGLStateCache::instance().bindBufferUncached(GL_ARRAY_BUFFER, buffer);
    crGL().enableVertexAttribArray(static_cast<GLuint>(at));
    crGL().vertexAttribPointer(static_cast<GLuint>(at), components, type, normalized, stride,
                               reinterpret_cast<const void*>(offset));
    recorded = true;
}

CRAbstractVertexBuffer::~CRAbstractVertexBuffer() = default;

CRVertexBuffer::CRVertexBuffer(uint32_t positionComponents, CRPropertyKey positionKey, uint32_t texcoordComponents,
                               CRPropertyKey texcoordKey, uint32_t colorComponents, CRPropertyKey colorKey,
                               uint32_t normalComponents, CRPropertyKey normalKey, uint32_t altComponents,
                               CRPropertyKey altKey, uint32_t capacity)
    : components_{positionComponents, texcoordComponents, colorComponents, normalComponents, altComponents},
      attributeKey_{positionKey, texcoordKey, colorKey, normalKey, altKey} {
    positions_.init(positionComponents, capacity);
    texcoords_.init(texcoordComponents, capacity);
    colors_.init(colorComponents, capacity);
    normals_.init(normalComponents, capacity);
    altTexcoords_.init(altComponents, capacity);
    for (int a = 0; a < kAttributes; ++a) {
        bytesPerVertex_[a] = a == Color ? components_[a] : 4 * components_[a];
        dirty_[a] = a == Position || components_[a] != 0;
    }
}

CRVertexBuffer::CRVertexBuffer(uint32_t capacity)
    : CRVertexBuffer(3, CRKey::vertexPosition, 2, CRKey::vertexTexcoord, 4, CRKey::vertexColor, 0,
                     static_cast<CRPropertyKey>(-1), 0, static_cast<CRPropertyKey>(-1), capacity) {}

CRVertexBuffer::~CRVertexBuffer() {
    if (vbo_) CRGLStateCache::instance().deleteBuffers(1, &vbo_);
    if (vao_) CRGLStateCache::instance().deleteVertexArrays(1, &vao_);
}

CRVertexInfoArray<float>& CRVertexBuffer::floatArray(int a) {
    switch (a) {
        case Position: return positions_;
        case Texcoord: return texcoords_;
        case Normal: return normals_;
        default: return altTexcoords_;
    }
}

const float* CRVertexBuffer::floats(int a) const {
    return const_cast<CRVertexBuffer*>(this)->floatArray(a).data.data();
}

const void* CRVertexBuffer::arrayBytes(int a) const {
    return a == Color ? static_cast<const void*>(colors_.data.data()) : static_cast<const void*>(floats(a));
}

void CRVertexBuffer::addVertices(const CRInterleavedVertex* vertices, uint32_t n) {
    if (!vertices) return;
    ++arrayMoves_;
    positions_.reserveMore(n);
    texcoords_.reserveMore(n);
    colors_.reserveMore(n);
    for (uint32_t i = 0; i < n; ++i) {
        const auto* record = reinterpret_cast<const uint8_t*>(vertices + i);
        std::memcpy(positions_.at(positions_.count + i), record, 4 * std::min(positions_.components, 3u));
        if (texcoords_.components) std::memcpy(texcoords_.at(texcoords_.count + i), record + 12, 4 * std::min(texcoords_.components, 2u));
        if (colors_.components) std::memcpy(colors_.at(colors_.count + i), record + 20, std::min(colors_.components, 4u));
    }
    positions_.count += n;
    if (texcoords_.components) texcoords_.count += n;
    if (colors_.components) colors_.count += n;
    vertexCount += n;
}

void CRVertexBuffer::setVertexCount(uint32_t n) {
    ++arrayMoves_;
    auto resize = [n](auto& array) {
        if (!array.components) return;
        if (n > array.count) array.reserveMore(n - array.count);
        array.count = n;
    };
    resize(positions_), resize(texcoords_), resize(colors_), resize(normals_), resize(altTexcoords_);
    vertexCount = n;
}

namespace {
// Appends n vertices of `theirs`, the first `copy` components of each, the rest zero.
template <class T>
void appendArray(CRVertexInfoArray<T>& mine, const CRVertexInfoArray<T>& theirs, uint32_t n, uint32_t copy) {
    mine.reserveMore(n);
    if (copy == mine.components && copy == theirs.components) {
        // The same layout: one block.
        if (n) std::memcpy(mine.at(mine.count), theirs.at(0), sizeof(T) * n * copy);
    } else {
        for (uint32_t i = 0; i < n; ++i) {
            T* to = mine.at(mine.count + i);
            std::fill(to, to + mine.components, T{0});
            if (copy) std::memcpy(to, theirs.at(i), sizeof(T) * copy);
        }
    }
    mine.count += n;
}
}  // namespace

void CRVertexBuffer::appendVertexBuffer(const CRAbstractVertexBuffer* abstractOther) {
    const auto* other = dynamic_cast<const CRVertexBuffer*>(abstractOther);
    if (!other) return;
    ++arrayMoves_;
    const uint32_t n = other->vertexCount;
    for (int a = 0; a < kAttributes; ++a) {
        if (!components_[a]) continue;
        // An attribute the other lacks is zero-filled: every array must keep up with
        // vertexCount, or uploads, draws and picking read past its end.
        const uint32_t copy = std::min(components_[a], other->components_[a]);
        if (a == Color) appendArray(colors_, other->colors_, n, copy);
        else appendArray(floatArray(a), const_cast<CRVertexBuffer*>(other)->floatArray(a), n, copy);
    }
    vertexCount += n;
}

CRAbstractMesh* CRVertexBuffer::mesh() const { return meshKey_ ? CRMeshManager::instance().lookup(meshKey_) : nullptr; }

CRIndexBuffer* CRVertexBuffer::drawnIndexBuffer() const {
    if (indexBuffer) return indexBuffer.get();
    const CRAbstractMesh* bound = mesh();
    return bound ? bound->indexBuffer() : nullptr;
}

void CRVertexBuffer::bindMesh(const CRAbstractMeshData& data) {
    const auto key = static_cast<uint32_t>(data.meshKey);
    meshKey_ = CRMeshManager::instance().touch(key) ? key : 0;
}

bool CRVertexBuffer::fillFromMesh(const CRAbstractMeshData& data) {
    CRAbstractMesh* bound = mesh();
    if (!bound) return false;
    vertexCount = 0;
    indexBuffer.reset();
    clear();
    if (!bound->fillVertexBuffer(data, *this)) return false;
    drawMode = static_cast<uint32_t>(data.drawMode);
    return true;
}

void CRVertexBuffer::clear() {
    positions_.count = texcoords_.count = colors_.count = normals_.count = altTexcoords_.count = 0;
}

GLuint CRVertexBuffer::fillNewBuffer(bool mapped) {
    CRGLStateCache& cache = CRGLStateCache::instance();
    GLuint name = 0;
    crGL().genBuffers(1, &name);
    cache.bindBuffer(GL_ARRAY_BUFFER, name);
    uint32_t total = 0;
    for (int a = 0; a < kAttributes; ++a) total += blockBytes(a);
    crGL().bufferData(GL_ARRAY_BUFFER, total, nullptr, usage);
    uint32_t offset = 0;
    for (int a = 0; a < kAttributes; ++a) {
        if (!components_[a]) continue;
        blockOffset_[a] = offset;
        if (mapped) cache.writeBuffer(GL_ARRAY_BUFFER, offset, blockBytes(a), arrayBytes(a));
        else crGL().bufferSubData(GL_ARRAY_BUFFER, offset, blockBytes(a), arrayBytes(a));
        offset += blockBytes(a);
    }
    cache.bindBuffer(GL_ARRAY_BUFFER, 0);
    gpuVertexCount_ = vertexCount;
    return name;
}

bool CRVertexBuffer::createGpuBuffers(uint32_t bufferUsage) {
    const uint32_t saved = usage;
    usage = bufferUsage;
    if (vbo_) CRGLStateCache::instance().deleteBuffers(1, &vbo_);
    vbo_ = fillNewBuffer(false);
    usage = saved;
    for (int a = 0; a < kAttributes; ++a) {
        if (!components_[a]) continue;
        CRBufferedAttribute& attribute = bufferedAttributes_[a];
        attribute.buffer = vbo_;
        attribute.components = static_cast<int32_t>(components_[a]);
        attribute.type = glType(a);
        attribute.normalized = a == Color;
        attribute.stride = 0;
        attribute.offset = blockOffset_[a];
    }
    return true;
}

void CRVertexBuffer::releaseGpuBuffers() {
    if (!uploaded) return;
    if (vbo_) CRGLStateCache::instance().deleteBuffers(1, &vbo_);
    vbo_ = 0;
    uploaded = false;
}

void CRVertexBuffer::updateGpuBuffers() {
    // Blocks laid out for fewer vertices would be written past the buffer's end.
    if (vertexCount > gpuVertexCount_) {
        createGpuBuffers(uploadedUsage);
        return;
    }
    CRGLStateCache& cache = CRGLStateCache::instance();
    cache.bindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (int a = 0; a < kAttributes; ++a)
        if (components_[a] && dirty_[a]) crGL().bufferSubData(GL_ARRAY_BUFFER, blockOffset_[a], blockBytes(a), arrayBytes(a));
    cache.bindBuffer(GL_ARRAY_BUFFER, 0);
}

void CRVertexBuffer::prepare() {
    if (usage == GL_STATIC_DRAW) {
        releaseGpuBuffers();
    } else if (uploaded) {
        updateGpuBuffers();
    } else if (createGpuBuffers(usage)) {
        uploadedUsage = usage;
        uploaded = true;
    }
    CRIndexBuffer* indices = drawnIndexBuffer();
    if (indices && !indices->uploaded()) indices->upload();
}

uint32_t CRVertexBuffer::memorySize() const {
    return colors_.capacity + 4 * (positions_.capacity + texcoords_.capacity + normals_.capacity + altTexcoords_.capacity);
}

CRVertex CRVertexBuffer::vertexPosition(uint32_t index) const {
    if (index >= vertexCount || index >= positions_.count) return {};
    const float* p = positions_.at(index);
    CRVertex v;
    v.x = p[0];
    v.y = positions_.components > 1 ? p[1] : 0;
    v.z = positions_.components > 2 ? p[2] : 0;
    return v;
}

void CRVertexBuffer::drawVertices() {
    if (CRIndexBuffer* indices = drawnIndexBuffer()) indices->draw(drawMode);
    else CRGLStateCache::instance().drawArrays(drawMode, 0, static_cast<GLsizei>(vertexCount));
}

void CRVertexBuffer::draw() { drawVertices(); }

void CRVertexBuffer::registerAttributes(CRPropertyTable& properties) {
    for (int a = 0; a < kAttributes; ++a) {
        if (!components_[a]) continue;
        CRRenderProperty* attribute = &bufferedAttributes_[a];
        if (!uploaded) {
            attributes_[a].set(static_cast<int32_t>(components_[a]), glType(a), a == Color, arrayBytes(a));
            attribute = &attributes_[a];
        }
        properties.put(attributeKey_[a], attribute);
    }
    registered_ = {properties.changes(), arrayMoves_, uploaded};
}

void CRVertexBuffer::unregisterAttributes(CRPropertyTable& properties) const {
    for (int a = 0; a < kAttributes; ++a)
        if (components_[a]) properties.erase(attributeKey_[a]);
}

CRVAOVertexBuffer::~CRVAOVertexBuffer() { deleteGpuObjects(); }

void CRVAOVertexBuffer::deleteGpuObjects() {
    CRGLStateCache& cache = CRGLStateCache::instance();
    for (int i = 0; i < 2; ++i) {
        if (vbos_[i]) cache.deleteBuffers(1, &vbos_[i]);
        if (vaos_[i]) cache.deleteVertexArrays(1, &vaos_[i]);
        vbos_[i] = vaos_[i] = 0;
    }
}

bool CRVAOVertexBuffer::createGpuBuffers(uint32_t bufferUsage) {
    deleteGpuObjects();
    CRGLStateCache& cache = CRGLStateCache::instance();
    current_ = next_ = 0;
    bufferCount_ = bufferUsage == GL_STREAM_DRAW ? 2 : 1;
    indexBufferBound_ = false;
    const uint32_t saved = usage;
    usage = bufferUsage;
    CRIndexBuffer* indices = drawnIndexBuffer();
    if (indices && !indices->uploaded()) indices->upload();
    for (int i = 0; i < bufferCount_; ++i) {
        vbos_[i] = fillNewBuffer(i == 1);
        crGL().genVertexArraysOES(1, &vaos_[i]);
        cache.bindVertexArray(vaos_[i]);
        cache.bindBufferUncached(GL_ARRAY_BUFFER, vbos_[i]);
        if (indices) {
            cache.bindBufferUncached(GL_ELEMENT_ARRAY_BUFFER, indices->ibo());
            indexBufferBound_ = true;
        }
        cache.unbindVertexArray();
    }
    usage = saved;
    for (int i = 0; i < bufferCount_; ++i)
        for (int a = 0; a < kAttributes; ++a) {
            if (!components_[a]) continue;
            CRVAOAttribute& attribute = vaoAttributes_[a][i];
            attribute.vao = vaos_[i];
            attribute.buffer = vbos_[i];
            attribute.components = static_cast<int32_t>(components_[a]);
            attribute.type = glType(a);
            attribute.normalized = a == Color;
            attribute.stride = 0;
            attribute.offset = blockOffset_[a];
            attribute.recorded = false;
        }
    return true;
}

void CRVAOVertexBuffer::releaseGpuBuffers() {
    if (!uploaded) return;
    deleteGpuObjects();
    current_ = next_ = 0;
    indexBufferBound_ = false;
    uploaded = false;
}

void CRVAOVertexBuffer::updateGpuBuffers() {
    if (vertexCount > gpuVertexCount_) {
        createGpuBuffers(uploadedUsage);
        return;
    }
    CRGLStateCache& cache = CRGLStateCache::instance();
    next_ = (current_ + 1) % bufferCount_;
    cache.bindBuffer(GL_ARRAY_BUFFER, vbos_[next_]);
    for (int a = 0; a < kAttributes; ++a)
        if (components_[a] && dirty_[a]) cache.writeBuffer(GL_ARRAY_BUFFER, blockOffset_[a], blockBytes(a), arrayBytes(a));
    cache.bindBuffer(GL_ARRAY_BUFFER, 0);
}

void CRVAOVertexBuffer::bind() {
    if (uploaded) CRGLStateCache::instance().bindVertexArray(vaos_[current_]);
}

void CRVAOVertexBuffer::unbind() {
    current_ = next_;
    CRGLStateCache::instance().unbindVertexArray();
}

void CRVAOVertexBuffer::prepare() {
    CRVertexBuffer::prepare();
    CRIndexBuffer* indices = drawnIndexBuffer();
    if (indices && !indexBufferBound_ && vaos_[current_]) {
        CRGLStateCache& cache = CRGLStateCache::instance();
        if (!indices->uploaded()) indices->upload();
        cache.bindVertexArray(vaos_[current_]);
        cache.bindBufferUncached(GL_ELEMENT_ARRAY_BUFFER, indices->ibo());
        cache.unbindVertexArray();
        indexBufferBound_ = true;
    }
}

void CRVAOVertexBuffer::draw() {
    const CRIndexBuffer* indices = drawnIndexBuffer();
    if (indices && indexBufferBound_ && uploaded) {
        CRGLStateCache::instance().drawElements(drawMode, static_cast<GLsizei>(indices->indexCount()), indices->glType(),
                                                nullptr);
        return;
    }
    drawVertices();
}

void CRVAOVertexBuffer::registerAttributes(CRPropertyTable& properties) {
    if (!uploaded) {
        CRVertexBuffer::registerAttributes(properties);
        return;
    }
    for (int a = 0; a < kAttributes; ++a)
        if (components_[a]) properties.put(attributeKey_[a], &vaoAttributes_[a][current_]);
}

std::unique_ptr<CRVertexBuffer> crMakeVertexBuffer(uint32_t capacity) {
    if (CRRenderSettings::instance().useVertexArrayObjects) return std::make_unique<CRVAOVertexBuffer>(capacity);
    return std::make_unique<CRVertexBuffer>(capacity);
}
