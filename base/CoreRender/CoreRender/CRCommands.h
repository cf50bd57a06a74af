#pragma once
// The command kinds of the frame, the GL state, cameras and textures. Each holds its
// arguments and pointers to its caller's result variables (not owned); a key that names no
// asset, or a null result pointer, makes a kind do nothing, leaving the results as the
// caller initialised them.

#include <cstdint>
#include <string>

#include "base/CoreRender/CoreRender/CRCommand.h"

class CRQ7i;

#define CR_COMMAND_KIND(name, async)                     \
    bool isAsync() const override { return async; }      \
    const char* className() const override { return #name; }

// Frame and GL state

class CRClearRenderList : public CRCommand {
public:
    CR_COMMAND_KIND(CRClearRenderList, true)
    void execute() override;
};

// Clears at once the buffers the render settings enable for clearing.
class CRClearFrameBuffer : public CRCommand {
public:
    CR_COMMAND_KIND(CRClearFrameBuffer, false)
    void execute() override;
};

class CRClearColor : public CRCommand {
public:
    CRClearColor(float red, float green, float blue, float alpha) : red_(red), green_(green), blue_(blue), alpha_(alpha) {}
    CR_COMMAND_KIND(CRClearColor, true)
    void execute() override;

private:
    float red_, green_, blue_, alpha_;
};

class CRAddGLClearToRenderList : public CRCommand {
public:
    explicit CRAddGLClearToRenderList(uint32_t mask) : mask_(mask) {}
    CR_COMMAND_KIND(CRAddGLClearToRenderList, true)
    void execute() override;

private:
    uint32_t mask_;
};

// Cameras

class CRGenerateCamera : public CRCommand {
public:
    explicit CRGenerateCamera(uint32_t* key) : key_(key) {}
    CR_COMMAND_KIND(CRGenerateCamera, false)
    void execute() override;

private:
    uint32_t* key_;
};

// Starts a new render queue for the camera; it becomes the current queue.
class CRAddCameraToRenderList : public CRCommand {
public:
    explicit CRAddCameraToRenderList(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRAddCameraToRenderList, true)
    void execute() override;

private:
    uint32_t key_;
};

// Textures

class CRGenerateTexture : public CRCommand {
public:
    explicit CRGenerateTexture(uint32_t* key) : key_(key) {}
    CR_COMMAND_KIND(CRGenerateTexture, false)
    void execute() override;

private:
    uint32_t* key_;
};

class CRLoadTexture : public CRCommand {
public:
    CRLoadTexture(uint32_t key, const char* path, bool* success) : key_(key), path_(path ? path : ""), success_(success) {}
    CR_COMMAND_KIND(CRLoadTexture, false)
    void execute() override;

private:
    uint32_t key_;
    std::string path_;
    bool* success_;
};

class CRLoadTextureUsingQ7i : public CRCommand {
public:
    CRLoadTextureUsingQ7i(uint32_t key, const CRQ7i* image) : key_(key), image_(image) {}
    CR_COMMAND_KIND(CRLoadTextureUsingQ7i, false)
    void execute() override;

private:
    uint32_t key_;
    const CRQ7i* image_;
};

class CRGetTextureDimensions : public CRCommand {
public:
    CRGetTextureDimensions(uint32_t key, unsigned* width, unsigned* height) : key_(key), width_(width), height_(height) {}
    CR_COMMAND_KIND(CRGetTextureDimensions, false)
    void execute() override;

private:
    uint32_t key_;
    unsigned* width_;
    unsigned* height_;
};

// Deletes the texture and frees its key at once.
class CRRemoveTexture : public CRCommand {
public:
    explicit CRRemoveTexture(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRRemoveTexture, true)
    void execute() override;

private:
    uint32_t key_;
};

class CRChangeTextureGCSetting : public CRCommand {
public:
    CRChangeTextureGCSetting(uint32_t key, bool collectable) : key_(key), collectable_(collectable) {}
    CR_COMMAND_KIND(CRChangeTextureGCSetting, true)
    void execute() override;

private:
    uint32_t key_;
    bool collectable_;
};

#undef CR_COMMAND_KIND
