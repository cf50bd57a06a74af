#include "base/CoreRender/CoreRender/CoreRenderApi.h"

#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRAssetManager.h"
#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRCommands.h"
#include "base/CoreRender/CoreRender/CRDrawObject.h"
#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRMesh.h"
#include "base/CoreRender/CoreRender/CRParticle2EmitterGroup.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/CoreRender/CoreRender/CRScreenOverlay.h"
#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/platform/gl/GLFunctions.h"

namespace {

// The managers the frame collects and whose deferred removals it carries out, in the order
// they were registered.
std::vector<CRAssetManagerBase*>& registeredManagers() {
    static std::vector<CRAssetManagerBase*> managers;
    return managers;
}

void registerManager(CRAssetManagerBase& manager) {
    std::lock_guard<CRCoreLock> lock(crCommandMutex());
    registeredManagers().push_back(&manager);
}

}  // namespace

void CoreRenderApi::init() {
    static bool started = false;
    if (started) return;
    started = true;
    // The thread that starts the core issues nearly every command.
    crCommandMutex().favourThisThread();
    crUpdateCurrentTime();
    CRGLStateCache::instance().setUpDefaults();
    crSetResetGarbageCollectClocksPending(false);
    registerManager(CRTextureManager::instance());
    registerManager(CRCameraManager::instance());
    registerManager(CRLightManager::instance());
    registerManager(CREffectManager::instance());
    registerManager(CRDrawObjectManager::instance());
    registerManager(CRMeshManager::instance());
    registerManager(CRParticle2Manager::instance());
}

namespace {
std::function<void()>& overlayRefresher() {
    static std::function<void()> refresh;
    return refresh;
}
}  // namespace

void CoreRenderApi::setScreenOverlayRefresher(std::function<void()> refresh) { overlayRefresher() = std::move(refresh); }

void CoreRenderApi::render() {
    // Outside the lock: the refresher sets the overlay through it.
    if (GLFunctions::rasterising() && overlayRefresher()) overlayRefresher()();
    // A command from a background queue could otherwise grow a table while the frame walks it.
    std::lock_guard<CRCoreLock> lock(crCommandMutex());
    CRRenderList::instance().draw();
    CRScreenOverlay::instance().draw();
    const std::vector<CRAssetManagerBase*>& managers = registeredManagers();
    if (crResetGarbageCollectClocksPending()) {
        for (CRAssetManagerBase* manager : managers) manager->resetGarbageCollectClocks();
        crSetResetGarbageCollectClocksPending(false);
    }
    if (const int level = crPendingGarbageCollectLevel(); level != 0) {
        for (CRAssetManagerBase* manager : managers) manager->garbageCollect(level);
        crClearPendingGarbageCollectLevel();
    }
    for (CRAssetManagerBase* manager : managers) manager->deleteRemovedAssets();
    crUpdateCurrentTime();
}

void CoreRenderApi::setScreenPictures(const std::vector<CRScreenOverlay::Picture>& pictures, int width, int height) {
    std::lock_guard<CRCoreLock> lock(crCommandMutex());
    CRScreenOverlay::instance().set(pictures, width, height);
}

void CoreRenderApi::clearFrameBuffer() { crRunCommand(std::make_unique<CRClearFrameBuffer>()); }

void CoreRenderApi::setClearColor(float red, float green, float blue, float alpha) {
    crSubmitCommand(std::make_unique<CRClearColor>(red, green, blue, alpha));
}

void CoreRenderApi::clearRenderList() {
    CRClearRenderList command;
    crRunCommand(command);
}

void CoreRenderApi::addGLClearToRenderList(uint32_t mask) {
    crSubmitCommand(std::make_unique<CRAddGLClearToRenderList>(mask));
}

uint32_t CoreRenderApi::generateCamera() {
    uint32_t key = 0;
    crRunCommand(std::make_unique<CRGenerateCamera>(&key));
    return key;
}

void CoreRenderApi::addCameraToRenderList(uint32_t camera) {
    CRAddCameraToRenderList command(camera);
    crRunCommand(command);
}

void CoreRenderApi::setCameraProperties(uint32_t camera, const CRCameraProperties* properties) {
    crSubmitCommand(std::make_unique<CRSetCameraProperties>(camera, properties));
}

void CoreRenderApi::removeCamera(uint32_t camera) { crSubmitCommand(std::make_unique<CRRemoveCamera>(camera)); }

uint32_t CoreRenderApi::generateLight(int kind) {
    uint32_t key = 0;
    crRunCommand(std::make_unique<CRGenerateLight>(&key, kind));
    return key;
}

void CoreRenderApi::addLightToRenderList(uint32_t light) {
    CRAddLightToRenderList command(light);
    crRunCommand(command);
}

void CoreRenderApi::setLightProperties(uint32_t light, const CRLightProperties* properties) {
    crSubmitCommand(std::make_unique<CRSetLightProperties>(light, properties));
}

void CoreRenderApi::removeLight(uint32_t light) { crSubmitCommand(std::make_unique<CRRemoveLight>(light)); }

uint32_t CoreRenderApi::generateEffect() {
    uint32_t key = 0;
    crRunCommand(std::make_unique<CRGenerateEffect>(&key));
    return key;
}

void CoreRenderApi::loadEffect(uint32_t effect, const EffectPB* effectFile,
                               const std::unordered_map<uint64_t, std::string>* passFileMap) {
    crSubmitCommand(std::make_unique<CRLoadEffect>(effect, effectFile, passFileMap));
}

uint32_t CoreRenderApi::generateDrawObject() {
    uint32_t key = 0;
    crRunCommand(std::make_unique<CRGenerateDrawObject>(&key));
    return key;
}

void CoreRenderApi::removeDrawObject(uint32_t drawObject) {
    crSubmitCommand(std::make_unique<CRRemoveDrawObject>(drawObject));
}

void CoreRenderApi::setDrawObjectVertices(uint32_t drawObject, const CRVertexBuffer* vertices, uint32_t drawMode) {
    // Sent for every streamed primitive of every frame: built in place, not on the heap.
    CRSetDrawObjectVertices command(drawObject, drawMode, vertices);
    crRunCommand(command);
}

void CoreRenderApi::setDrawObjectDirectVertexBuffer(uint32_t drawObject, CRAbstractVertexBuffer* buffer) {
    crSubmitCommand(std::make_unique<CRSetDrawObjectDirectBuffer>(drawObject, buffer));
}

void CoreRenderApi::setDrawObjectProperties(uint32_t drawObject, const CRDrawPropertyProxy* properties) {
    crSubmitCommand(std::make_unique<CRSetDrawObjectProperties>(drawObject, properties));
}

void CoreRenderApi::addDrawObjectToRenderList(uint32_t drawObject) {
    CRAddDrawObjectToRenderList command(drawObject);
    crRunCommand(command);
}

void CoreRenderApi::getDrawObjectVertex(uint32_t drawObject, int index, CRVertex* vertex) {
    crRunCommand(std::make_unique<CRGetDrawObjectVertex>(drawObject, index, vertex));
}

void CoreRenderApi::lineIntersectsWithDrawObject(uint32_t drawObject, const CRLine& line, bool stopAtFirstCollision,
                                                 bool useAlphaTest, CRCollisionResult* result) {
    crRunCommand(std::make_unique<CRLineIntersectsWithDrawObject>(drawObject, result, useAlphaTest, stopAtFirstCollision,
                                                                  false, line));
}

void CoreRenderApi::lineIntersectsWithDrawObjectTransformed(uint32_t drawObject, const CRLine& line,
                                                            bool stopAtFirstCollision, bool useAlphaTest,
                                                            CRCollisionResult* result) {
    crRunCommand(std::make_unique<CRLineIntersectsWithDrawObject>(drawObject, result, useAlphaTest, stopAtFirstCollision,
                                                                  true, line));
}

uint32_t CoreRenderApi::generateTexture() {
    uint32_t key = 0;
    crRunCommand(std::make_unique<CRGenerateTexture>(&key));
    return key;
}

void CoreRenderApi::loadTexture(uint32_t texture, const char* path, bool* success) {
    bool loaded = false;
    crRunCommand(std::make_unique<CRLoadTexture>(texture, path, &loaded));
    if (success) *success = loaded;
}

void CoreRenderApi::loadTexture(uint32_t texture, const CRQ7i* image) {
    crRunCommand(std::make_unique<CRLoadTextureUsingQ7i>(texture, image));
}

void CoreRenderApi::getTextureDimensions(uint32_t texture, unsigned* width, unsigned* height) {
    crRunCommand(std::make_unique<CRGetTextureDimensions>(texture, width, height));
}

void CoreRenderApi::removeTexture(uint32_t texture) { crSubmitCommand(std::make_unique<CRRemoveTexture>(texture)); }

void CoreRenderApi::changeTexture(uint32_t texture, bool shouldBeGarbageCollected) {
    crSubmitCommand(std::make_unique<CRChangeTextureGCSetting>(texture, shouldBeGarbageCollected));
}

void CoreRenderApi::garbageCollect(int level) { crRaisePendingGarbageCollectLevel(level); }

void CoreRenderApi::resetGarbageCollectClocks() { crSetResetGarbageCollectClocksPending(true); }
