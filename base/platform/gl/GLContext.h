#pragma once
// An OpenGL ES 2 context the game view draws into: a headless one with its own framebuffer,
// or a window's. Both read the finished frame back and show it (a headless context keeps it).

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/platform/gl/GLFunctions.h"

class GLContext {
public:
    virtual ~GLContext() = default;
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes the context current on this thread and its functions the current GL table.
    virtual void makeCurrent() = 0;
    virtual GLFunctions& functions() = 0;
    // The frame's size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Whether GL_EXTENSIONS names the extension (a whole word).
    bool hasExtension(std::string_view name);
    // The bound framebuffer as RGBA bytes, bottom row first (as GL reads it); read before
    // present(), which may leave a window's back buffer undefined.
    std::vector<uint8_t> readPixels();
    // Shows the finished frame: a window puts it on the screen; a headless context keeps the
    // frame in its framebuffer.
    virtual void present() {}

protected:
    GLContext() = default;
    int width_ = 0;
    int height_ = 0;
};
