#pragma once
// The scene: named layers made on demand, drawn in ascending scene priority (layers of equal
// priority in the order they were made, so frames are the same every run), the frame's clear
// colour, the frame count and the start time of the frame being drawn. Main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/PAL/VertexMath.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class Camera;
class SceneLayer;
class VannicCameraBase;

class DriveScene : public Object {
    DECLARE_CLASS(DriveScene, Object)
    DECLARE_SINGLETON(DriveScene)
public:
    // Made with the layer "main" at priority 10.
    DriveScene();
    ~DriveScene() override;

    // The layer of that name, made when missing; nullptr for an empty name.
    SceneLayer* layerFromName(const String& name);
    bool layerExistsFromName(const String& name) const;
    // A layer made elsewhere joins under its name, replacing one of that name.
    void addLayer(SceneLayer* layer);
    SceneLayer* mainLayer() const { return mainLayer_; }
    // The main layer's camera; nullptr without a main layer.
    VannicCameraBase* camera() const;
    // The camera of the background: plain perspective, looking up from the origin.
    Camera* gradientCamera() const { return gradientCamera_.get(); }
    void setMainLayer(SceneLayer* layer) { mainLayer_ = layer; }
    void dirtySceneLayerSort() { sceneLayerSortDirty_ = true; }
    bool sceneLayerSortDirty() const { return sceneLayerSortDirty_; }

    // Rebuilds the draw order when marked, then sets up every visible layer.
    void setupNextFrame(double elapsed);
    // Counts and stamps the frame, clears it with topGradientColor, draws the layers.
    void drawFrame(double elapsed);
    // The visible layers in draw order, without interface layers when excludeUI; nothing
    // while skipRendering.
    void drawLayers(double elapsed, bool excludeUI);

    // Every layer, then the gradient camera.
    void setOrientation(long long orientation, double duration);
    void setUsesOrientation(bool uses);
    void didReceiveMemoryWarning();
    void dirtyBillboardSort();
    // Every visible layer.
    void sortBillboards();
    void cleanBillboardSort();

    // ---- forwarded to the main layer; zero answers without one ----
    Point screenCoordinatesForVertex(const Vertex& v) const;
    Vertex worldPointFromScreenPoint(const Point& point) const;
    Vertex worldPointFromScreenPoint(const Point& point, int32_t xDenominator, int32_t zDenominator, float height) const;
    void focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier = 1.0f);
    void scrollFromScreenPoint(const Point& from, const Point& to);
    void zoom(float factor, const Point& at);
    void zoomToTarget(float zoom, const Point& at);
    void setZoomMinByRatio(float ratio);
    void setZoomMaxModifier(float modifier);
    void updateZoom();
    void setInnerCorner(const Size& size);
    void setDrawBorder(bool draw);

    int64_t frameCount() const { return frameCount_; }
    double currentFrameStartTime() const { return currentFrameStartTime_; }
    const Color& topGradientColor() const { return topGradientColor_; }
    void setTopGradientColor(const Color& color) { topGradientColor_ = color; }
    const Color& bottomGradientColor() const { return bottomGradientColor_; }
    void setBottomGradientColor(const Color& color) { bottomGradientColor_ = color; }
    bool drawGradient() const { return drawGradient_; }
    void setDrawGradient(bool draw) { drawGradient_ = draw; }
    bool touchInProgress() const { return touchInProgress_; }
    void setTouchInProgress(bool inProgress) { touchInProgress_ = inProgress; }
    bool skipRendering() const { return skipRendering_; }
    void setSkipRendering(bool skip) { skipRendering_ = skip; }
    // Every layer in the order it was made.
    const std::vector<Ref<SceneLayer>>& layers() const { return layers_; }
    // The layers in draw order, as of the last setupNextFrame.
    const std::vector<SceneLayer*>& layerArray() const { return layerArray_; }

private:
    bool sceneLayerSortDirty_ = true;
    bool drawGradient_ = true;
    bool touchInProgress_ = false;
    bool skipRendering_ = false;
    Color topGradientColor_{0, 0, 0, 255};
    Color bottomGradientColor_{0, 0, 0, 255};
    SceneLayer* mainLayer_ = nullptr;
    Ref<Camera> gradientCamera_;
    std::vector<Ref<SceneLayer>> layers_;
    std::unordered_map<String, SceneLayer*> stringToLayer_;
    int64_t frameCount_ = 0;
    double currentFrameStartTime_ = 0;
    std::vector<SceneLayer*> layerArray_;
};
