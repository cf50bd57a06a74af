#include "base/CoreRender/CoreRender/CRDrawable.h"

#include "base/CoreRender/CoreRender/CRGLStateCache.h"

void CRGLClearDrawable::draw() {
    CRGLStateCache& cache = CRGLStateCache::instance();
    if (mask_ & GL_COLOR_BUFFER_BIT) cache.setColorWrite(true);
    if (mask_ & GL_DEPTH_BUFFER_BIT) cache.setDepthWrite(true);
    if (mask_ & GL_STENCIL_BUFFER_BIT) cache.setStencilWriteMask(255);
    crGL().clear(mask_);
}
