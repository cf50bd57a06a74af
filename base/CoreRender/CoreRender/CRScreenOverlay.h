#pragma once
// One picture laid over the finished frame (the platform's views over the world): kept as
// a texture of the frame's pixel size, replaced only when it changes, and drawn after the
// render list as one blended quad over the viewport. Render-core state, under the core's
// lock, in the core's one context; GL calls go through the state cache so the next frame
// finds GL as the cache says.

#include <cstdint>

#include "base/platform/gl/GLFunctions.h"

class CRScreenOverlay {
public:
    static CRScreenOverlay& instance();

    // Premultiplied 32-bit pixels in native order (Cairo's ARGB32), rows top first, stride
    // bytes apart. Null rows or an empty size remove the picture.
    void set(const uint8_t* rows, int width, int height, int stride);
    // Draws the picture over what the frame holds; nothing without one.
    void draw();
    bool shown() const { return shown_; }

private:
    // False (logged once) when the program cannot be made.
    bool prepare();

    GLuint program_ = 0;
    GLuint texture_ = 0;
    GLint position_ = -1;
    GLint sampler_ = -1;
    int width_ = 0;
    int height_ = 0;
    bool shown_ = false;
    bool failed_ = false;
};
