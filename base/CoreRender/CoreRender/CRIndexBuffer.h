#pragma once
// The indices of a vertex buffer, 8 or 16 bits each, drawn from client memory or from a GL
// element-array buffer once uploaded.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/platform/gl/GLFunctions.h"

class CRIndexBuffer {
public:
    virtual ~CRIndexBuffer();
    // GL_UNSIGNED_BYTE or GL_UNSIGNED_SHORT.
    virtual GLenum glType() const = 0;
    virtual uint32_t bytesPerIndex() const = 0;
    // Index i, widened.
    virtual uint32_t index(uint32_t i) const = 0;
    virtual void append(uint32_t value) = 0;
    virtual std::unique_ptr<CRIndexBuffer> makeEmpty() const = 0;

    uint32_t indexCount() const { return count_; }
    bool uploaded() const { return ibo_ != 0; }
    GLuint ibo() const { return ibo_; }
    // Into a GL element-array buffer, left unbound; the client copy is kept for picking.
    void upload();
    void release();
    // A copy while the indices are in client memory only; none once uploaded.
    std::unique_ptr<CRIndexBuffer> cloneIfInClientMemory() const;
    // With the element-array buffer bound when uploaded, from client memory otherwise.
    void draw(GLenum mode) const;

protected:
    virtual const void* bytes() const = 0;
    uint32_t count_ = 0;
    GLuint ibo_ = 0;
};

template <typename T, GLenum Type>
class CRIndexBufferOf : public CRIndexBuffer {
public:
    GLenum glType() const override { return Type; }
    uint32_t bytesPerIndex() const override { return sizeof(T); }
    uint32_t index(uint32_t i) const override { return i < count_ ? indices_[i] : 0; }
    void append(uint32_t value) override {
        indices_.push_back(static_cast<T>(value));
        count_ = static_cast<uint32_t>(indices_.size());
    }
    std::unique_ptr<CRIndexBuffer> makeEmpty() const override { return std::make_unique<CRIndexBufferOf>(); }

private:
    const void* bytes() const override { return indices_.data(); }
    std::vector<T> indices_;
};
using CRIndexBuffer8 = CRIndexBufferOf<uint8_t, GL_UNSIGNED_BYTE>;
using CRIndexBuffer16 = CRIndexBufferOf<uint16_t, GL_UNSIGNED_SHORT>;
