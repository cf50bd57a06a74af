#pragma once
// The only way into the render core from the rest of the game. Every operation but init,
// render, swapBuffers, removeCamera, garbageCollect and resetGarbageCollectClocks builds one
// command and runs it at once under the core's lock; its results are in place when it
// returns. Assets are named by the keys their generate operations return; key 0 names
// nothing, and an operation given a key that names nothing does nothing.

#include <cstdint>
#include <string>
#include <unordered_map>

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


class CoreRenderApi {
public:
    CoreRenderApi() = delete;

    // Sets the core up: the clock, the GL state defaults, the registered managers. Called once
    // the GL context is current; later calls do nothing.
    static void init();
    // Draws the render list queue by queue, then applies the garbage collection asked for
    // since the last frame, deletes the assets whose removal was deferred and moves the core
    // clock on. Holds the core's lock throughout.
    static void render();
    // Presenting the picture is the GL view's task.
    static void swapBuffers() {}

    static void clearFrameBuffer();
    static void setClearColor(float red, float green, float blue, float alpha);
    static void clearRenderList();
    // A clear of the mask's buffers (GL bits), drawn in the current queue's order.
    static void addGLClearToRenderList(uint32_t mask);

    static uint32_t generateCamera();
    static void addCameraToRenderList(uint32_t camera);
    static void setCameraProperties(uint32_t camera, const CRCameraProperties* properties);
    // Out of every render queue, deleted; the key is handed out again.
    static void removeCamera(uint32_t camera);

    // Kind 0: a point light.
    static uint32_t generateLight(int kind);
    static void addLightToRenderList(uint32_t light);
    static void setLightProperties(uint32_t light, const CRLightProperties* properties);
    static void removeLight(uint32_t light);

    static uint32_t generateEffect();
    // passFileMap: each pass file's path under crHashStringLowercase of its name.
    static void loadEffect(uint32_t effect, const EffectPB* effectFile,
                           const std::unordered_map<uint64_t, std::string>* passFileMap);

    static uint32_t generateDrawObject();
    static void removeDrawObject(uint32_t drawObject);
    // The vertices are copied; the caller keeps its buffer.
    static void setDrawObjectVertices(uint32_t drawObject, const CRVertexBuffer* vertices, uint32_t drawMode);
    // Drawn in place, not owned; null returns to the object's own vertices.
    static void setDrawObjectDirectVertexBuffer(uint32_t drawObject, CRAbstractVertexBuffer* buffer);
    static void setDrawObjectProperties(uint32_t drawObject, const CRDrawPropertyProxy* properties);
    static void addDrawObjectToRenderList(uint32_t drawObject);
    static void getDrawObjectVertex(uint32_t drawObject, int index, CRVertex* vertex);
    // The line in world space, brought into the object's space by its model matrix.
    static void lineIntersectsWithDrawObject(uint32_t drawObject, const CRLine& line, bool stopAtFirstCollision,
                                             bool useAlphaTest, CRCollisionResult* result);
    // The line already in the object's space.
    static void lineIntersectsWithDrawObjectTransformed(uint32_t drawObject, const CRLine& line,
                                                        bool stopAtFirstCollision, bool useAlphaTest,
                                                        CRCollisionResult* result);

    static uint32_t generateTexture();
    // success may be null.
    static void loadTexture(uint32_t texture, const char* path, bool* success);
    // The picture is read during the call only.
    static void loadTexture(uint32_t texture, const CRQ7i* image);
    static void getTextureDimensions(uint32_t texture, unsigned* width, unsigned* height);
    static void removeTexture(uint32_t texture);
    static void changeTexture(uint32_t texture, bool shouldBeGarbageCollected);

    // Keeps the highest level asked until the next frame applies it: 1 unloads assets idle
    // longer than their level-1 time (15 s by default), 2 longer than their level-2 time (1 s).
    static void garbageCollect(int level);
    // The next frame first counts every asset as used now.
    static void resetGarbageCollectClocks();
};
