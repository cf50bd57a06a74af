#pragma once
// An OpenGL ES 2 context without a display: EGL on Mesa's surfaceless platform, an exactly
// 8/8/8/8 configuration, and a framebuffer object of its own (RGBA8 colour, packed 24/8
// depth-stencil) that stays bound. For tests, benchmarks and headless runs; set
// MESA_GLES_VERSION_OVERRIDE=2.0 for a true ES 2.0 context.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform/gl/GLFunctions.h"

class HeadlessGLContext {
public:
    // nullptr when EGL cannot start; the reason then goes to *failure.
    static std::unique_ptr<HeadlessGLContext> create(int width, int height, std::string* failure = nullptr);
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    // Makes the context current on this thread and its functions the current GL table.
    void makeCurrent();
    GLFunctions& functions() { return *functions_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Whether GL_EXTENSIONS names the extension (a whole word).
    bool hasExtension(std::string_view name);
    // The framebuffer as RGBA bytes, bottom row first (as GL reads it).
    std::vector<uint8_t> readPixels();

private:
    HeadlessGLContext() = default;

    struct Egl;
    std::unique_ptr<Egl> egl_;
    std::unique_ptr<GLESFunctions> functions_;
    int width_ = 0;
    int height_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
};
