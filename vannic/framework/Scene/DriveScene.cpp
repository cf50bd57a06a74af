#include "vannic/framework/Scene/DriveScene.h"

#include <algorithm>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureModelGroup.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

// The game loop's timer re-sorts the billboards by name.
BEGIN_METHODS(DriveScene)
METHOD("dirtyBillboardSort", &DriveScene::dirtyBillboardSort)
END_METHODS

namespace {
constexpr int64_t kMainLayerPriority = 10;
}

DriveScene::DriveScene() {
    gradientCamera_ = make<Camera>();
    gradientCamera_->setCameraType(0);
    gradientCamera_->setPosition({0, 0, 0});
    gradientCamera_->setTarget({0, 1, 0});
    gradientCamera_->setNearPlane(1);
    gradientCamera_->setFarPlane(1000);
    mainLayer_ = layerFromName("main");
    mainLayer_->setScenePriority(kMainLayerPriority);
    sceneLayerSortDirty_ = true;
    setOrientation(ScreenMetrics::orientation(), 0);
    gradientCamera_->setOrientation(mainLayer_->camera()->orientation());
}

VannicCameraBase* DriveScene::camera() const { return mainLayer_ ? mainLayer_->camera() : nullptr; }

DriveScene::~DriveScene() = default;

SceneLayer* DriveScene::layerFromName(const String& name) {
    if (name.isEmpty()) return nullptr;
    if (auto found = stringToLayer_.find(name); found != stringToLayer_.end()) return found->second;
    Ref<SceneLayer> layer = make<SceneLayer>();
    VannicCameraBase* main = camera();
    if (layer->camera()) layer->camera()->setOrientation(main ? main->orientation() : 0);
    layer->setLayerName(name);
    layers_.push_back(layer);
    stringToLayer_.emplace(name, layer.get());
    dirtySceneLayerSort();
    return layer.get();
}

void DriveScene::addLayer(SceneLayer* layer) {
    if (!layer || layer->layerName().isEmpty()) return;
    const Ref<SceneLayer> keep(layer);
    if (auto found = stringToLayer_.find(layer->layerName()); found != stringToLayer_.end()) {
        if (found->second == layer) return;
        std::erase(layerArray_, found->second);
        std::erase_if(layers_, [&](const Ref<SceneLayer>& l) { return l.get() == found->second; });
        if (mainLayer_ == found->second) mainLayer_ = nullptr;
        stringToLayer_.erase(found);
    }
    layers_.push_back(keep);
    stringToLayer_.emplace(layer->layerName(), layer);
    dirtySceneLayerSort();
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
    gradientCamera_->setOrientation(orientation, duration);
}

void DriveScene::setUsesOrientation(bool uses) {
    for (const Ref<SceneLayer>& layer : layers_)
        if (layer->camera()) layer->camera()->setUseOrientation(uses);
}

void DriveScene::dirtyBillboardSort() {
    for (const Ref<SceneLayer>& layer : layers_) layer->dirtyBillboardSort();
}

void DriveScene::sortBillboards() {
    for (const Ref<SceneLayer>& layer : layers_)
        if (!layer->hidden()) layer->sortBillboards();
}

void DriveScene::cleanBillboardSort() {
    for (const Ref<SceneLayer>& layer : layers_) layer->setIsBillboardSortDirty(false);
}

Point DriveScene::screenCoordinatesForVertex(const Vertex& v) const { return mainLayer_ ? mainLayer_->screenCoordinatesForVertex(v) : Point{}; }

Vertex DriveScene::worldPointFromScreenPoint(const Point& point) const {
    return mainLayer_ ? mainLayer_->worldPointFromScreenPoint(point) : Vertex{};
}

Vertex DriveScene::worldPointFromScreenPoint(const Point& point, int32_t xDenominator, int32_t zDenominator, float height) const {
    return mainLayer_ ? mainLayer_->worldPointFromScreenPoint(point, xDenominator, zDenominator, height) : Vertex{};
}

void DriveScene::focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier) {
    if (mainLayer_) mainLayer_->focusCameraOnPoint(point, translateSpeedMultiplier);
}

void DriveScene::scrollFromScreenPoint(const Point& from, const Point& to) {
    if (mainLayer_) mainLayer_->scrollFromScreenPoint(from, to);
}

void DriveScene::zoom(float factor, const Point& at) {
    if (mainLayer_) mainLayer_->zoom(factor, at);
}

void DriveScene::zoomToTarget(float zoom, const Point& at) {
    if (mainLayer_) mainLayer_->zoomToTarget(zoom, at);
}

void DriveScene::setZoomMinByRatio(float ratio) {
    if (mainLayer_) mainLayer_->setZoomMinByRatio(ratio);
}

void DriveScene::setZoomMaxModifier(float modifier) {
    if (mainLayer_) mainLayer_->setZoomMaxModifier(modifier);
}

void DriveScene::updateZoom() {
    if (mainLayer_) mainLayer_->updateZoom();
}

void DriveScene::setInnerCorner(const Size& size) {
    if (mainLayer_) mainLayer_->setInnerCorner(size);
}

void DriveScene::setDrawBorder(bool draw) {
    if (mainLayer_) mainLayer_->setDrawBorder(draw);
}

void DriveScene::didReceiveMemoryWarning() {
    for (const Ref<SceneLayer>& layer : layers_) layer->didReceiveMemoryWarning();
    if (SingletonSlot<TextureModelGroupManager>::exists()) TextureModelGroupManager::instance().compactAndShrink();
}
