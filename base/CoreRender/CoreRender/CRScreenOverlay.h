#pragma once
// The pictures laid over the finished frame (the platform's views over the world): one
// texture each, uploaded only when the picture was drawn again, drawn after the render list
// as blended quads, each placed, faded and clipped as the frame asks. The pictures between a
// group's start and end are mixed as one (in a texture of their box) and laid on faded as
// one, so a tree fades without being drawn again. Render-core state,
// under the core's lock, in the core's one context; GL calls go through the state cache so
// the next frame finds GL as the cache says.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/platform/gl/GLFunctions.h"

class CRScreenOverlay {
public:
    struct Picture {
        enum class Kind { Picture, GroupStart, GroupEnd };
        // A group's start carries its opacity and clip, its end nothing more.
        Kind kind = Kind::Picture;
        uint64_t id = 0;  // the same picture in every frame it is in
        // Premultiplied 32-bit pixels in native order (Cairo's ARGB32), rows top first,
        // stride bytes apart, when the picture changed; null keeps the texture as it is.
        const uint8_t* rows = nullptr;
        int width = 0, height = 0, stride = 0;
        float corners[4][2] = {};  // top left, top right, bottom left, bottom right, in frame pixels
        float opacity = 1;
        bool exact = true;  // pixel for pixel: sampled without filtering
        bool clipped = false;
        int clip[4] = {};  // x, y, width, height in frame pixels, rows top first
    };

    static CRScreenOverlay& instance();

    // The pictures of a frame of width x height pixels, back to front; textures of pictures
    // no longer in it are deleted. An empty list removes them all.
    void set(const std::vector<Picture>& pictures, int width, int height);
    // Draws the pictures over what the frame holds.
    void draw();
    bool shown() const { return !pictures_.empty(); }

private:
    // False (logged once) when the program cannot be made.
    bool prepare();
    // Where a group's pictures fall (within its clip and the frame): x, y, width, height.
    std::array<int, 4> groupBox(size_t start) const;
    // The index of the group's end.
    size_t groupEnd(size_t start) const;

    struct Texture {
        GLuint name = 0;
        int width = 0, height = 0;
        bool smooth = false;
    };
    GLuint program_ = 0;
    GLint position_ = -1;
    GLint texcoord_ = -1;
    GLint sampler_ = -1;
    GLint opacity_ = -1;
    GLint swap_ = -1;
    int width_ = 0;
    int height_ = 0;
    bool failed_ = false;
    std::vector<Picture> pictures_;
    std::unordered_map<uint64_t, Texture> textures_;
    // A texture and frame buffer per depth of groups, kept while frames have groups.
    struct GroupTarget {
        GLuint framebuffer = 0;
        Texture texture;
    };
    std::vector<GroupTarget> groupTargets_;
    void freeGroupTargets();
};
