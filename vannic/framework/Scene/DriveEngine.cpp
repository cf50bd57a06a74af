#include "vannic/framework/Scene/DriveEngine.h"

#include <vector>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/platform/gl/GLFunctions.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Scene/TextureModelGroup.h"

DEFINE_CLASS(DriveEngine)

DriveScene* DriveEngine::currentScene() { return instance().instanceScene(); }

SceneLayer* DriveEngine::layerFromName(const String& name) {
    DriveScene* scene = currentScene();
    return scene && !name.isEmpty() ? scene->layerFromName(name) : nullptr;
}

void DriveEngine::setInstanceScene(DriveScene* scene) { instanceScene_ = Ref<DriveScene>(scene); }

void DriveEngine::setupNextFrame(double elapsed) {
    if (DriveScene* scene = currentScene()) scene->setupNextFrame(elapsed);
}

void DriveEngine::drawFrame(double elapsed) {
    if (DriveScene* scene = currentScene()) scene->drawFrame(elapsed);
}

void DriveEngine::didReceiveMemoryWarning() {
    TextureManager::unloadUnusedTextures();
    if (SingletonSlot<TextureModelGroupManager>::exists()) TextureModelGroupManager::instance().compactAndShrink();
    if (DriveScene* scene = currentScene()) scene->didReceiveMemoryWarning();
}

DriveEngine::ScreenImage DriveEngine::q7iFromScreen(int32_t width, int32_t height) {
    ScreenImage image;
    if (width <= 0 || height <= 0) return image;
    const GLFunctions::Rasterised pixelsRead;
    GLFunctions& gl = GLFunctions::current();
    gl.viewport(0, 0, width, height);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (DriveScene* scene = currentScene()) {
        // The image is upright whatever the screen's turn; each camera gets its own setting
        // back, so one that ignored the turn keeps ignoring it.
        std::vector<std::pair<VannicCameraBase*, bool>> kept;
        for (const Ref<SceneLayer>& layer : scene->layers())
            if (VannicCameraBase* camera = layer->camera()) kept.emplace_back(camera, camera->useOrientation());
        scene->setUsesOrientation(false);
        scene->drawFrame(0);
        for (const auto& [camera, uses] : kept) camera->setUseOrientation(uses);
    }
    CoreRenderApi::render();
    image.width = width;
    image.height = height;
    image.pixelData.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl.readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixelData.data());
    EAGLView::setDefaultViewport();
    CoreRenderApi::clearFrameBuffer();
    return image;
}
