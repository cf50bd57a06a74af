#include "base/CoreRender/CoreRender/CoreRenderApi.h"

#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRAssetManager.h"
#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRCommands.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/CoreRender/CoreRender/CRTexture.h"

namespace {

// The managers the frame collects and whose deferred removals it carries out, in the order
// they were registered.
std::vector<CRAssetManagerBase*>& registeredManagers() {
    static std::vector<CRAssetManagerBase*> managers;
    return managers;
}

void registerManager(CRAssetManagerBase& manager) {
    std::lock_guard<std::mutex> lock(crCommandMutex());
    registeredManagers().push_back(&manager);
}

}  // namespace

void CoreRenderApi::init() {
    static bool started = false;
    if (started) return;
    started = true;
    crUpdateCurrentTime();
    CRGLStateCache::instance().setUpDefaults();
    crSetResetGarbageCollectClocksPending(false);
    registerManager(CRTextureManager::instance());
    registerManager(CRCameraManager::instance());
}

void CoreRenderApi::render() {
    // A command from a background queue could otherwise grow a table while the frame walks it.
    std::lock_guard<std::mutex> lock(crCommandMutex());
    CRRenderList::instance().draw();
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

void CoreRenderApi::clearFrameBuffer() { crRunCommand(std::make_unique<CRClearFrameBuffer>()); }

void CoreRenderApi::setClearColor(float red, float green, float blue, float alpha) {
    crSubmitCommand(std::make_unique<CRClearColor>(red, green, blue, alpha));
}

void CoreRenderApi::clearRenderList() { crSubmitCommand(std::make_unique<CRClearRenderList>()); }

void CoreRenderApi::addGLClearToRenderList(uint32_t mask) {
    crSubmitCommand(std::make_unique<CRAddGLClearToRenderList>(mask));
}

uint32_t CoreRenderApi::generateCamera() {
    uint32_t key = 0;
    crRunCommand(std::make_unique<CRGenerateCamera>(&key));
    return key;
}

void CoreRenderApi::addCameraToRenderList(uint32_t camera) {
    crSubmitCommand(std::make_unique<CRAddCameraToRenderList>(camera));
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
