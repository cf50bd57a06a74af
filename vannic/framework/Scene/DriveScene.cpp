#include "vannic/framework/Scene/DriveScene.h"

#include <algorithm>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(DriveScene)

namespace {
constexpr int64_t kMainLayerPriority = 10;
}

DriveScene::DriveScene() {
    mainLayer_ = layerFromName("main");
    mainLayer_->setScenePriority(kMainLayerPriority);
    sceneLayerSortDirty_ = true;
    setOrientation(ScreenMetrics::orientation(), 0);
}

DriveScene::~DriveScene() = default;

SceneLayer* DriveScene::layerFromName(const String& name) {
    if (name.isEmpty()) return nullptr;
    if (auto found = stringToLayer_.find(name); found != stringToLayer_.end()) return found->second;
    Ref<SceneLayer> layer = make<SceneLayer>();
    layer->setLayerName(name);
    layers_.push_back(layer);
    stringToLayer_.emplace(name, layer.get());
    dirtySceneLayerSort();
    return layer.get();
}

bool DriveScene::layerExistsFromName(const String& name) const { return stringToLayer_.count(name) != 0; }

void DriveScene::setupNextFrame(double elapsed) {
    if (sceneLayerSortDirty_) {
        layerArray_.clear();
        for (const Ref<SceneLayer>& layer : layers_) layerArray_.push_back(layer.get());
        std::stable_sort(layerArray_.begin(), layerArray_.end(),
                         [](const SceneLayer* a, const SceneLayer* b) { return a->scenePriority() < b->scenePriority(); });
        sceneLayerSortDirty_ = false;
    }
    for (const Ref<SceneLayer>& layer : layers_)
        if (!layer->hidden()) layer->setupNextFrame(elapsed);
}

void DriveScene::drawFrame(double elapsed) {
    ++frameCount_;
    currentFrameStartTime_ = AppDelegateBase::absoluteTimeGetCurrent();
    const Color& c = topGradientColor_;
    CoreRenderApi::setClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    CoreRenderApi::clearFrameBuffer();
    drawLayers(elapsed, false);
}

void DriveScene::drawLayers(double, bool excludeUI) {
    if (skipRendering_) return;
    for (SceneLayer* layer : layerArray_) {
        if (layer->hidden() || (excludeUI && layer->isUILayer())) continue;
        layer->draw(currentFrameStartTime_);
    }
}

void DriveScene::setOrientation(long long orientation, double duration) {
    for (const Ref<SceneLayer>& layer : layers_) layer->setOrientation(orientation, duration);
}

void DriveScene::didReceiveMemoryWarning() {
    for (const Ref<SceneLayer>& layer : layers_) layer->didReceiveMemoryWarning();
}
