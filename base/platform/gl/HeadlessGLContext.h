#pragma once
// An OpenGL ES 2 context without a display: EGL on Mesa's surfaceless platform, an exactly
// 8/8/8/8 configuration, and a framebuffer object of its own (RGBA8 colour, packed 24/8
// depth-stencil) that stays bound. For tests, benchmarks and headless runs; set
// MESA_GLES_VERSION_OVERRIDE=2.0 for a true ES 2.0 context.

#include <memory>
#include <string>

#include "base/platform/gl/GLContext.h"

class HeadlessGLContext : public GLContext {
public:
    // nullptr when EGL cannot start; the reason then goes to *failure.
    static std::unique_ptr<HeadlessGLContext> create(int width, int height, std::string* failure = nullptr);
    ~HeadlessGLContext() override;

    void makeCurrent() override;
    GLFunctions& functions() override { return *functions_; }

private:
    HeadlessGLContext() = default;

    struct Egl;
    std::unique_ptr<Egl> egl_;
    std::unique_ptr<GLESFunctions> functions_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
};
