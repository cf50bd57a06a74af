#include "base/CoreRender/CoreRender/CRIndexBuffer.h"

#include "base/CoreRender/CoreRender/CRGLStateCache.h"

CRIndexBuffer::~CRIndexBuffer() { release(); }

void CRIndexBuffer::upload() {
    if (ibo_) return;
    crGL().genBuffers(1, &ibo_);
    CRGLStateCache::instance().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    crGL().bufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count_) * bytesPerIndex(), bytes(), GL_STATIC_DRAW);
    CRGLStateCache::instance().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void CRIndexBuffer::release() {
    if (!ibo_) return;
    CRGLStateCache::instance().deleteBuffers(1, &ibo_);
    ibo_ = 0;
}

std::unique_ptr<CRIndexBuffer> CRIndexBuffer::cloneIfInClientMemory() const {
    if (uploaded()) return nullptr;
    std::unique_ptr<CRIndexBuffer> copy = makeEmpty();
    for (uint32_t i = 0; i < count_; ++i) copy->append(index(i));
    return copy;
}

void CRIndexBuffer::draw(GLenum mode) const {
    CRGLStateCache& cache = CRGLStateCache::instance();
    if (ibo_) {
        cache.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        cache.drawElements(mode, static_cast<GLsizei>(count_), glType(), nullptr);
        cache.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
        cache.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        cache.drawElements(mode, static_cast<GLsizei>(count_), glType(), bytes());
    }
}
