#include "vannic/lumora/Images/LumoraScreenCaptureServices.h"

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/TextureManager.h"

DEFINE_CLASS(LumoraScreenCaptureServices)

void LumoraScreenCaptureServices::drawSceneLayersWithoutInterface() {
    if (DriveScene* scene = DriveEngine::currentScene()) scene->drawLayers(scene->currentFrameStartTime(), true);
}

void LumoraScreenCaptureServices::createTextureForQ7i(const Ref<Q7i>& image, const String& texturePath) {
    if (!image || image->errorLoading() || texturePath.isEmpty()) return;
    const uint64_t texKey = TextureManager::texKeyForTexFile(texturePath);
    uint32_t crTexKey = TextureManager::crTexKeyForTexKey(texKey);
    if (crTexKey == 0) crTexKey = CoreRenderApi::generateTexture();
    CoreRenderApi::loadTexture(crTexKey, image->crQ7i());
    TextureManager::setCrTexKeyForTexKey(texKey, crTexKey);
}
