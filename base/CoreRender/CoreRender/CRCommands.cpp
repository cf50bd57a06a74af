#include "base/CoreRender/CoreRender/CRCommands.h"

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRDrawObject.h"
#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRLinePicking.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/CoreRender/CoreRender/CRRenderSettings.h"
#include "base/CoreRender/CoreRender/CRTexture.h"

void CRClearRenderList::execute() { CRRenderList::instance().clear(); }

void CRClearFrameBuffer::execute() {
    const CRRenderSettings& settings = CRRenderSettings::instance();
    CRGLStateCache& cache = CRGLStateCache::instance();
    GLbitfield mask = 0;
    if (settings.clearColorBuffer) {
        cache.setColorWrite(true);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (settings.clearDepthBuffer) {
        cache.setDepthWrite(true);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (settings.clearStencilBuffer) {
        cache.setStencilWriteMask(255);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask) crGL().clear(mask);
}

void CRClearColor::execute() { CRGLStateCache::instance().setClearColor(red_, green_, blue_, alpha_); }

void CRAddGLClearToRenderList::execute() { CRRenderList::instance().addGLClear(mask_); }

void CRGenerateCamera::execute() {
    if (key_) *key_ = static_cast<uint32_t>(CRCameraManager::instance().generateKey(0));
}

void CRAddCameraToRenderList::execute() {
    if (CRCamera* camera = CRCameraManager::instance().touch(key_)) CRRenderList::instance().addCamera(camera);
}

void CRGenerateTexture::execute() {
    if (key_) *key_ = static_cast<uint32_t>(CRTextureManager::instance().generateKey(0));
}

void CRLoadTexture::execute() {
    CRTexture* texture = CRTextureManager::instance().touch(key_);
    if (!texture) return;
    texture->loadFromFile(path_);
    if (success_) *success_ = !texture->loadFailed();
}

void CRLoadTextureUsingQ7i::execute() {
    CRTexture* texture = CRTextureManager::instance().touch(key_);
    if (texture && image_) texture->uploadQ7iImage(*image_);
}

void CRGetTextureDimensions::execute() {
    if (!width_ || !height_) return;
    if (CRTexture* texture = CRTextureManager::instance().touch(key_)) {
        *width_ = texture->width();
        *height_ = texture->height();
    }
}

void CRRemoveTexture::execute() { CRTextureManager::instance().remove(key_); }

void CRChangeTextureGCSetting::execute() {
    if (CRTexture* texture = CRTextureManager::instance().touch(key_)) texture->setCollectable(collectable_);
}

void CRSetCameraProperties::execute() {
    CRCamera* camera = CRCameraManager::instance().touch(key_);
    if (camera && properties_) camera->setProperties(*properties_);
}

void CRRemoveCamera::execute() {
    CRCamera* camera = CRCameraManager::instance().lookup(key_);
    if (!camera) return;
    CRRenderList::instance().removeCamera(camera);
    CRCameraManager::instance().remove(key_);
}

void CRGenerateLight::execute() {
    if (key_) *key_ = static_cast<uint32_t>(CRLightManager::instance().generateKey(kind_));
}

void CRRemoveLight::execute() {
    CRLight* light = CRLightManager::instance().touch(key_);
    if (!light) return;
    CRRenderList::instance().removeLight(light);
    CRLightManager::instance().remove(key_);
}

void CRAddLightToRenderList::execute() {
    if (CRLight* light = CRLightManager::instance().touch(key_)) CRRenderList::instance().addLight(light);
}

void CRSetLightProperties::execute() {
    if (!properties_) return;
    CRLight* light = CRLightManager::instance().touch(key_);
    if (light && light->properties) light->properties->copyFrom(*properties_);
}

void CRGenerateEffect::execute() {
    if (key_) *key_ = static_cast<uint32_t>(CREffectManager::instance().generateKey(0));
}

void CRLoadEffect::execute() {
    if (!effect_ || !passFiles_) return;
    CREffect* effect = CREffectManager::instance().touch(key_);
    if (!effect) return;
    effect->load(*effect_, *passFiles_);
    effect->compile();
}

void CRGenerateDrawObject::execute() {
    if (key_) *key_ = static_cast<uint32_t>(CRDrawObjectManager::instance().generateKey(0));
}

void CRRemoveDrawObject::execute() {
    // The destructor takes the object out of every render queue.
    if (CRDrawObjectManager::instance().touch(key_)) CRDrawObjectManager::instance().remove(key_);
}

void CRSetDrawObjectVertices::execute() {
    CRDrawObject* object = CRDrawObjectManager::instance().touch(key_);
    if (object && vertices_) object->setVertices(*vertices_, drawMode_);
}

void CRSetDrawObjectDirectBuffer::execute() {
    if (CRDrawObject* object = CRDrawObjectManager::instance().touch(key_)) object->setDirectVertexBuffer(buffer_);
}

void CRSetDrawObjectProperties::execute() {
    if (!proxy_) return;
    if (CRDrawObject* object = CRDrawObjectManager::instance().touch(key_)) object->setProperties(*proxy_);
}

void CRAddDrawObjectToRenderList::execute() {
    if (CRDrawObject* object = CRDrawObjectManager::instance().touch(key_)) CRRenderList::instance().addDrawable(object);
}

void CRGetDrawObjectVertex::execute() {
    if (!vertex_) return;
    CRDrawObject* object = CRDrawObjectManager::instance().touch(key_);
    *vertex_ = object ? object->vertex(index_) : CRVertex{};
}

CRLineIntersectsWithDrawObject::CRLineIntersectsWithDrawObject(uint32_t key, CRCollisionResult* result, bool useAlphaTest,
                                                               bool stopAtFirstCollision, bool transformed, const CRLine& line)
    : key_(key), result_(result), useAlphaTest_(useAlphaTest), stopAtFirstCollision_(stopAtFirstCollision),
      transformed_(transformed), start_(line.start), end_(line.end) {}

void CRLineIntersectsWithDrawObject::execute() {
    if (!result_) return;
    CRDrawObject* object = CRDrawObjectManager::instance().touch(key_);
    if (object) object->intersectLine(CRLine{start_, end_}, transformed_, stopAtFirstCollision_, useAlphaTest_, *result_);
}
