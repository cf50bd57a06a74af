#include "base/CoreRender/CoreRender/CRCommands.h"

#include "base/CoreRender/CoreRender/CRCamera.h"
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
