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

    // Whether the real functions rasterise: clears and draws reach the GPU only while a frame's
    // pixels will be read or shown. Every other call (state, uploads) goes through regardless,
    // so the next rasterised frame is drawn from the same state.
    static bool rasterising() { return rasterising_; }
    static void setRasterising(bool on) { rasterising_ = on; }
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

#define LUMORA_GL_RASTER(ret, name, glName, params, args) \
    ret name params override {                            \
        if (rasterising()) ::glName args;                 \
    }
    LUMORA_GL_RASTER_FUNCTIONS(LUMORA_GL_RASTER)
#undef LUMORA_GL_RASTER

#define LUMORA_GL_EXTENSION(ret, name, glName, params, args) \
    ret name params override { return name##_ ? name##_ args : glNoAnswer<ret>(); }
    LUMORA_GL_EXTENSION_FUNCTIONS(LUMORA_GL_EXTENSION)
#undef LUMORA_GL_EXTENSION

private:
#define LUMORA_GL_POINTER(ret, name, glName, params, args) ret(GL_APIENTRY* name##_) params = nullptr;
    LUMORA_GL_EXTENSION_FUNCTIONS(LUMORA_GL_POINTER)
#undef LUMORA_GL_POINTER
};
