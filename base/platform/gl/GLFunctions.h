#pragma once
// The OpenGL ES 2 entry points as one swappable table. The render core calls
// GLFunctions::current(): the real functions of a context (GLESFunctions), a recording table
// for tests and benchmarks (RecordingGLFunctions), or, before any context exists, this base
// table, whose functions do nothing and answer 0.

#include <type_traits>

#include "base/platform/gl/GLFunctionList.h"

template <typename T>
inline T glNoAnswer() {
    if constexpr (!std::is_void_v<T>) return T{};
}

class GLFunctions {
public:
    virtual ~GLFunctions() = default;

#define LUMORA_GL_DECLARE(ret, name, glName, params, args) \
    virtual ret name params { return glNoAnswer<ret>(); }
    LUMORA_GL_FUNCTIONS(LUMORA_GL_DECLARE)
#undef LUMORA_GL_DECLARE

    // The table GL calls go to; used only on the thread that owns the GL context. In line:
    // every GL call of the render core asks for it.
    static GLFunctions& current() { return current_ ? *current_ : nothing(); }
    // Not owned; nullptr restores the table that does nothing.
    static void setCurrent(GLFunctions* functions) { current_ = functions; }

    // Whether the real functions rasterise into the frame: clears and draws into the frame
    // buffer bound when rasterising was turned off reach the GPU only while it is on, that is
    // while the frame's pixels will be read or shown. Every other call (state, uploads, drawing
    // into other frame buffers, which may be kept as textures) goes through regardless, so the
    // next rasterised frame is drawn from the same state.
    static bool rasterising() { return rasterising_; }
    static void setRasterising(bool on);
    // Rasterising for the scope's life, whatever the setting: for code that reads pixels back.
    class Rasterised {
    public:
        Rasterised() : was_(rasterising_) { rasterising_ = true; }
        ~Rasterised() { rasterising_ = was_; }
        Rasterised(const Rasterised&) = delete;
        Rasterised& operator=(const Rasterised&) = delete;

    private:
        bool was_;
    };

private:
    static GLFunctions& nothing();
    static inline GLFunctions* current_ = nullptr;
    static inline bool rasterising_ = true;

protected:
    static bool drawsReachFrameBuffer() { return rasterising_ || boundFramebuffer_ != unseenFramebuffer_; }
    static inline GLuint boundFramebuffer_ = 0;
    static inline GLuint unseenFramebuffer_ = 0;
};

// The functions of the GL context current on the calling thread.
class GLESFunctions : public GLFunctions {
public:
    // Looks the extension entry points up; call with a context current.
    GLESFunctions();

#define LUMORA_GL_CORE(ret, name, glName, params, args) \
    ret name params override { return ::glName args; }
    LUMORA_GL_CORE_FUNCTIONS(LUMORA_GL_CORE)
#undef LUMORA_GL_CORE

    void bindFramebuffer(GLenum target, GLuint framebuffer) override {
        boundFramebuffer_ = framebuffer;
        ::glBindFramebuffer(target, framebuffer);
    }
    void clear(GLbitfield mask) override {
        if (drawsReachFrameBuffer()) ::glClear(mask);
    }
    void drawArrays(GLenum mode, GLint first, GLsizei count) override {
        if (drawsReachFrameBuffer()) ::glDrawArrays(mode, first, count);
    }
    void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) override {
        if (drawsReachFrameBuffer()) ::glDrawElements(mode, count, type, indices);
    }

#define LUMORA_GL_EXTENSION(ret, name, glName, params, args) \
    ret name params override { return name##_ ? name##_ args : glNoAnswer<ret>(); }
    LUMORA_GL_EXTENSION_FUNCTIONS(LUMORA_GL_EXTENSION)
#undef LUMORA_GL_EXTENSION

private:
#define LUMORA_GL_POINTER(ret, name, glName, params, args) ret(GL_APIENTRY* name##_) params = nullptr;
    LUMORA_GL_EXTENSION_FUNCTIONS(LUMORA_GL_POINTER)
#undef LUMORA_GL_POINTER
};
