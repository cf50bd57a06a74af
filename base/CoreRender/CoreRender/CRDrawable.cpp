#include "base/CoreRender/CoreRender/CRDrawable.h"

#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"

bool CRDrawable::hasProperty(int key) const {
    const CRPropertyTable* table = propertyTable();
    return table && table->contains(static_cast<uint64_t>(key));
}

CRRenderProperty* CRDrawable::property(int key) const {
    const CRPropertyTable* table = propertyTable();
    return table ? table->get(static_cast<uint64_t>(key)) : nullptr;
}

void CRGLClearDrawable::draw() {
    CRGLStateCache& cache = CRGLStateCache::instance();
    if (mask_ & GL_COLOR_BUFFER_BIT) cache.setColorWrite(true);
    if (mask_ & GL_DEPTH_BUFFER_BIT) cache.setDepthWrite(true);
    if (mask_ & GL_STENCIL_BUFFER_BIT) cache.setStencilWriteMask(255);
    crGL().clear(mask_);
}
