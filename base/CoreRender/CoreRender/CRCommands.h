#pragma once
// The command kinds of the frame, the GL state, cameras and textures. Each holds its
// arguments and pointers to its caller's result variables (not owned); a key that names no
// asset, or a null result pointer, makes a kind do nothing, leaving the results as the
// caller initialised them.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/CoreRender/CoreRender/CRCommand.h"
#include "base/CoreRender/CoreRender/CRMath.h"

class CRAbstractVertexBuffer;
class CRDrawPropertyProxy;
class CRLightProperties;
class CRQ7i;
class CRVertexBuffer;
struct CRCollisionResult;
struct CRLine;
class EffectPB;
struct CRCameraProperties;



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

class CRSetCameraProperties : public CRCommand {
public:
    CRSetCameraProperties(uint32_t key, const CRCameraProperties* properties) : key_(key), properties_(properties) {}
    CR_COMMAND_KIND(CRSetCameraProperties, true)
    void execute() override;

private:
    uint32_t key_;
    const CRCameraProperties* properties_;
};

// Out of every render queue, deleted, its key free again.
class CRRemoveCamera : public CRCommand {
public:
    explicit CRRemoveCamera(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRRemoveCamera, true)
    void execute() override;

private:
    uint32_t key_;
};

// Lights

class CRGenerateLight : public CRCommand {
public:
    CRGenerateLight(uint32_t* key, int kind) : key_(key), kind_(kind) {}
    CR_COMMAND_KIND(CRGenerateLight, false)
    void execute() override;

private:
    uint32_t* key_;
    int kind_;
};

class CRRemoveLight : public CRCommand {
public:
    explicit CRRemoveLight(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRRemoveLight, true)
    void execute() override;

private:
    uint32_t key_;
};

class CRAddLightToRenderList : public CRCommand {
public:
    explicit CRAddLightToRenderList(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRAddLightToRenderList, true)
    void execute() override;

private:
    uint32_t key_;
};

class CRSetLightProperties : public CRCommand {
public:
    CRSetLightProperties(uint32_t key, const CRLightProperties* properties) : key_(key), properties_(properties) {}
    CR_COMMAND_KIND(CRSetLightProperties, true)
    void execute() override;

private:
    uint32_t key_;
    const CRLightProperties* properties_;
};

// Effects

class CRGenerateEffect : public CRCommand {
public:
    explicit CRGenerateEffect(uint32_t* key) : key_(key) {}
    CR_COMMAND_KIND(CRGenerateEffect, false)
    void execute() override;

private:
    uint32_t* key_;
};

// Builds the effect from the message and its pass files (by lower-case name hash), then
// compiles it.
class CRLoadEffect : public CRCommand {
public:
    CRLoadEffect(uint32_t key, const EffectPB* effect, const std::unordered_map<uint64_t, std::string>* passFiles)
        : key_(key), effect_(effect), passFiles_(passFiles) {}
    CR_COMMAND_KIND(CRLoadEffect, true)
    void execute() override;

private:
    uint32_t key_;
    const EffectPB* effect_;
    const std::unordered_map<uint64_t, std::string>* passFiles_;
};

// Draw objects

class CRGenerateDrawObject : public CRCommand {
public:
    explicit CRGenerateDrawObject(uint32_t* key) : key_(key) {}
    CR_COMMAND_KIND(CRGenerateDrawObject, false)
    void execute() override;

private:
    uint32_t* key_;
};

class CRRemoveDrawObject : public CRCommand {
public:
    explicit CRRemoveDrawObject(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRRemoveDrawObject, true)
    void execute() override;

private:
    uint32_t key_;
};

class CRSetDrawObjectVertices : public CRCommand {
public:
    CRSetDrawObjectVertices(uint32_t key, uint32_t drawMode, const CRVertexBuffer* vertices)
        : key_(key), drawMode_(drawMode), vertices_(vertices) {}
    CR_COMMAND_KIND(CRSetDrawObjectVertices, true)
    void execute() override;

private:
    uint32_t key_;
    uint32_t drawMode_;
    const CRVertexBuffer* vertices_;
};

class CRSetDrawObjectDirectBuffer : public CRCommand {
public:
    CRSetDrawObjectDirectBuffer(uint32_t key, CRAbstractVertexBuffer* buffer) : key_(key), buffer_(buffer) {}
    CR_COMMAND_KIND(CRSetDrawObjectDirectBuffer, true)
    void execute() override;

private:
    uint32_t key_;
    CRAbstractVertexBuffer* buffer_;
};

class CRSetDrawObjectProperties : public CRCommand {
public:
    CRSetDrawObjectProperties(uint32_t key, const CRDrawPropertyProxy* proxy) : key_(key), proxy_(proxy) {}
    CR_COMMAND_KIND(CRSetDrawObjectProperties, true)
    void execute() override;

private:
    uint32_t key_;
    const CRDrawPropertyProxy* proxy_;
};

class CRAddDrawObjectToRenderList : public CRCommand {
public:
    explicit CRAddDrawObjectToRenderList(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRAddDrawObjectToRenderList, true)
    void execute() override;

private:
    uint32_t key_;
};

// (0, 0, 0) for a key that names nothing.
class CRGetDrawObjectVertex : public CRCommand {
public:
    CRGetDrawObjectVertex(uint32_t key, int index, CRVertex* vertex) : key_(key), index_(index), vertex_(vertex) {}
    CR_COMMAND_KIND(CRGetDrawObjectVertex, false)
    void execute() override;

private:
    uint32_t key_;
    int index_;
    CRVertex* vertex_;
};

// Stops, leaving the result as it was, without a result or for a key that names nothing.
class CRLineIntersectsWithDrawObject : public CRCommand {
public:
    CRLineIntersectsWithDrawObject(uint32_t key, CRCollisionResult* result, bool useAlphaTest, bool stopAtFirstCollision,
                                   bool transformed, const CRLine& line);
    CR_COMMAND_KIND(CRLineIntersectsWithDrawObject, false)
    void execute() override;

private:
    uint32_t key_;
    CRCollisionResult* result_;
    bool useAlphaTest_, stopAtFirstCollision_, transformed_;
    CRVertex start_, end_;
};

#undef CR_COMMAND_KIND
