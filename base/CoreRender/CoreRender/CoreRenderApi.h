#pragma once
// The only way into the render core from the rest of the game. Every operation but init,
// render, swapBuffers, removeCamera, garbageCollect and resetGarbageCollectClocks builds one
// command and runs it at once under the core's lock; its results are in place when it
// returns. Assets are named by the keys their generate operations return; key 0 names
// nothing, and an operation given a key that names nothing does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/CoreRender/CoreRender/CRMath.h"
#include "base/CoreRender/CoreRender/CRScreenOverlay.h"

class CRAbstractVertexBuffer;
class CRCachedCompInfo;
class CRParticle2Scheme;
struct CRBoundingBox;
struct CRParticle2EmitterGroupProperties;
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
    // The pictures render lays over every frame after the render list (the platform's
    // views), back to front, for a frame of width x height pixels; their pixels are read
    // during the call only. An empty list removes them.
    static void setScreenPictures(const std::vector<CRScreenOverlay::Picture>& pictures, int width, int height);
    // Asked, before a render whose pixels are drawn (GLFunctions::rasterising), to bring the
    // overlay up to date: frames not drawn leave it as it was. Empty removes it.
    static void setScreenOverlayRefresher(std::function<void()> refresh);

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

    // Kind 0 a motion mesh, 1 a POD mesh.
    static uint32_t generateMesh(int kind);
    // Deleted at the next frame: the key is not handed out before.
    static void removeMesh(uint32_t mesh);
    // A motion mesh takes the frames of the motion mesh source.
    static void copyMesh(uint32_t mesh, uint32_t source);
    // A new frame of the buffer's vertices; the caller keeps its buffer.
    static void addMesh(uint32_t mesh, const CRVertexBuffer* vertices);
    static void addMesh(uint32_t mesh, const CRVertexBuffer* vertices, int toFrame);
    // Appends the composition's frames; false when they do not hold what they claim. The
    // mesh keeps the pointer, not the info.
    static bool addMeshCachedCompInfo(uint32_t mesh, CRCachedCompInfo* info);
    static bool loadPod(uint32_t mesh, const char* path);
    static unsigned getPodNumFrames(uint32_t mesh);
    static unsigned getPodAnimationFPS(uint32_t mesh);
    static CRBoundingBox getPodBoundingBox(uint32_t mesh, float frame);

    static uint32_t generateEmitter();
    static void removeEmitter(uint32_t group);
    // The record is read during the call only.
    static void setEmitterGroupProperties(uint32_t group, const CRParticle2EmitterGroupProperties* properties);
    static void addEmitterGroupToRenderList(uint32_t group);
    // False for a key that names no group.
    static bool getEmitterGroupEnded(uint32_t group);
    static void clearEmitterGroupEmitters(uint32_t group);

    // Particle schemes by scheme file; names differing only in case name one file.
    static bool schemeExistsForFile(const std::string& file);
    // The registry takes the scheme; loadedCount (may be null) gets the file's filled slots.
    static void addScheme(std::unique_ptr<CRParticle2Scheme> scheme, int index, int totalSchemeCount,
                          const std::string& file, int* loadedCount);
    static void removeSchemesForFile(const std::string& file);
    // The registry keeps copies.
    static void setSchemeGroup(const std::vector<const CRParticle2Scheme*>& schemes, const std::string& file);
    // Copies of the file's schemes in slot order, owned by the caller.
    static std::vector<std::unique_ptr<CRParticle2Scheme>> getSchemeGroup(const std::string& file);

    // Keeps the highest level asked until the next frame applies it: 1 unloads assets idle
    // longer than their level-1 time (15 s by default), 2 longer than their level-2 time (1 s).
    static void garbageCollect(int level);
    // The next frame first counts every asset as used now.
    static void resetGarbageCollectClocks();
};
