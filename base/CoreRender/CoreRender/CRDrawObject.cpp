#include "base/CoreRender/CoreRender/CRDrawObject.h"

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CRLinePicking.h"
#include "base/CoreRender/CoreRender/CRMesh.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/CoreRender/CoreRender/CRRenderSettings.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"

CRDrawObjectPropertyBlock::CRDrawObjectPropertyBlock() = default;
CRDrawObjectPropertyBlock::~CRDrawObjectPropertyBlock() = default;

void CRDrawObjectPropertyBlock::clear() {
    properties.clear();
    listeners.clear();
    material.reset();
    effectKey = 0;
    meshData.reset();
    stateGroup.reset();
    renderMatrix.reset();
}

void CRDrawObjectPropertyBlock::rebuild(const CRDrawPropertyProxy& proxy) {
    clear();
    material = std::make_unique<CRMaterial>(proxy.effectKey);
    effectKey = static_cast<uint32_t>(material->effectKey);
    material->registerKeys(listeners);
    stateGroup = std::make_unique<CRStateGroup>();
    stateGroup->registerKeys(listeners);
    renderMatrix = std::make_unique<CRRenderMatrix>();
    renderMatrix->registerKeys(listeners);
    if (proxy.meshKey != 0)
        if (CRAbstractMesh* mesh = CRMeshManager::instance().touch(static_cast<uint32_t>(proxy.meshKey))) {
            meshData = mesh->createMeshData();
            meshData->registerKeys(listeners);
        }
    update(proxy);
}

void CRDrawObjectPropertyBlock::update(const CRDrawPropertyProxy& proxy) {
    for (uint64_t key = 0; key < proxy.properties.capacity(); ++key) {
        if (!proxy.has(key) || !(proxy.meshEffectDirty || proxy.entry(key)->dirty)) continue;
        if (CRDrawPropertyProxyListener* listener = listeners.get(key)) listener->dirty = true;
    }
    CRDrawPropertyProxyListener* ordered[] = {material.get(), stateGroup.get(), renderMatrix.get()};
    for (CRDrawPropertyProxyListener* listener : ordered) {
        if (!listener || !listener->dirty) continue;
        listener->updateFromProxy(proxy);
        listener->collectProperties(properties);
        listener->dirty = false;
    }
    if (meshData && meshData->dirty) {
        meshData->updateFromProxy(proxy);
        meshData->collectProperties(properties);
    }
    invisible = proxy.invisible;
}

CRDrawObject::CRDrawObject() {
    const CRRenderSettings& settings = CRRenderSettings::instance();
    setIdleTimes(settings.drawObjectIdleTimeLevel1, settings.drawObjectIdleTimeLevel2);
}

CRDrawObject::~CRDrawObject() { CRRenderList::instance().removeDrawable(this); }

void CRDrawObject::unload(int level) {
    if (ownVertexBuffer_) ownVertexBuffer_->releaseGpuBuffers();
}

CRAbstractVertexBuffer* CRDrawObject::makeOwnVertexBuffer() {
    if (const CRAbstractMeshData* data = block_.meshData.get()) {
        CRAbstractMesh* mesh = CRMeshManager::instance().touch(static_cast<uint32_t>(data->meshKey));
        if (!mesh) return nullptr;
        ownVertexBuffer_ = mesh->createVertexBuffer(data);
    } else {
        ownVertexBuffer_ = crMakeVertexBuffer(3);
    }
    return ownVertexBuffer_.get();
}

void CRDrawObject::setVertices(const CRVertexBuffer& vertices, uint32_t drawMode) {
    CRAbstractVertexBuffer* buffer = currentVertexBuffer();
    if (!buffer) return;
    buffer->vertexCount = 0;
    buffer->indexBuffer.reset();
    buffer->clear();
    buffer->appendVertexBuffer(&vertices);
    if (vertices.indexBuffer) buffer->indexBuffer = vertices.indexBuffer->cloneIfInClientMemory();
    buffer->drawMode = drawMode;
    framesUnchanged_ = 0;
    buffer->prepare();
    buffer->registerAttributes(block_.properties);
}

void CRDrawObject::setDirectVertexBuffer(CRAbstractVertexBuffer* buffer) {
    directVertexBuffer_ = buffer;
    framesUnchanged_ = 0;
    CRAbstractVertexBuffer* current = currentVertexBuffer();
    if (!current) return;
    current->prepare();
    current->registerAttributes(block_.properties);
}

void CRDrawObject::setProperties(const CRDrawPropertyProxy& proxy) {
    if (proxy.meshEffectDirty) {
        // Vertices filled from another mesh are not this one's.
        if (block_.meshData && block_.meshData->meshKey != proxy.meshKey) ownVertexBuffer_.reset();
        block_.rebuild(proxy);
    } else {
        block_.update(proxy);
    }
    block_.invisible = proxy.invisible;
}

// In line in update, draw and updateAndDraw: every drawn object runs them every frame.
[[gnu::always_inline]] inline CREffect* CRDrawObject::updateBuffers() {
    if (!block_.material) return nullptr;
    CREffect* effect = CREffectManager::instance().touch(block_.effectKey);
    if (!effect || !effect->loaded()) return effect;
    CRAbstractVertexBuffer* buffer = currentVertexBuffer();
    if (!buffer) return effect;
    if (CRAbstractMeshData* data = block_.meshData.get()) {
        buffer->bindMesh(*data);
        if (data->dirty) {
            if (data->meshKey != bufferMeshKey_) {
                buffer->releaseGpuBuffers();
                bufferMeshKey_ = data->meshKey;
            }
            if (!buffer->fillFromMesh(*data)) {
                // The next frame asks the mesh for a buffer again.
                if (buffer == ownVertexBuffer_.get()) {
                    buffer->unregisterAttributes(block_.properties);
                    ownVertexBuffer_.reset();
                }
                return effect;
            }
            framesUnchanged_ = 0;
            buffer->prepare();
            data->dirty = false;
        }
    }
    buffer->registerAttributesIfChanged(block_.properties);
    if (buffer->uploaded) return effect;
    const CRRenderSettings& settings = CRRenderSettings::instance();
    // The count stops once it is enough: it must not wrap however long small vertices stay.
    if (framesUnchanged_ < settings.vboMinFrames) ++framesUnchanged_;
    if (framesUnchanged_ >= settings.vboMinFrames && buffer->vertexCount >= static_cast<uint32_t>(settings.vboMinVertices)) {
        if (buffer->createGpuBuffers(GL_STATIC_DRAW)) {
            buffer->uploadedUsage = GL_STATIC_DRAW;
            buffer->uploaded = true;
        }
        buffer->registerAttributesIfChanged(block_.properties);
    }
    return effect;
}

[[gnu::always_inline]] inline void CRDrawObject::drawWith(CREffect* effect) {
    CRAbstractVertexBuffer* buffer = currentVertexBuffer();
    if (!buffer) return;
    if (effect && buffer->drawsArraysUnbound() &&
        effect->drawSteady(*this, &block_.properties, block_.stateGroup.get(), buffer->drawMode,
                           static_cast<GLsizei>(buffer->vertexCount)))
        return;
    buffer->bind();
    if (effect && effect->loaded()) effect->render(*this);
    buffer->unbind();
}

void CRDrawObject::update() { updateBuffers(); }

void CRDrawObject::draw() {
    if (!block_.material || block_.invisible) return;
    drawWith(CREffectManager::instance().touch(block_.effectKey));
}

void CRDrawObject::updateAndDraw() {
    CREffect* effect = updateBuffers();
    if (block_.material && !block_.invisible) drawWith(effect);
}

void CRDrawObject::drawGeometry() {
    if (CRAbstractVertexBuffer* buffer = currentVertexBuffer()) buffer->draw();
}

CRVertex CRDrawObject::vertex(int index) {
    if (!ownVertexBuffer_ || index < 0) return {};
    return currentVertexBuffer()->vertexPosition(static_cast<uint32_t>(index));
}

void CRDrawObject::intersectLine(const CRLine& line, bool transformed, bool stopAtFirstCollision, bool useAlphaTest,
                                 CRCollisionResult& result) {
    result.hit = false;
    CRAbstractVertexBuffer* buffer = currentVertexBuffer();
    if (!buffer) return;
    if (block_.meshData) buffer->bindMesh(*block_.meshData);
    if (block_.material) buffer->intersectLine(block_, line, transformed, stopAtFirstCollision, useAlphaTest, result);
}

void CRDrawObjectManager::createAsset(int key, int kind) { setAsset(key, std::make_unique<CRDrawObject>()); }
