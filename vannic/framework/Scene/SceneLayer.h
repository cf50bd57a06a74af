#pragma once
// One named layer of the scene. It holds what is drawn in it (primitives, lights, cameras)
// and decides the draw order: primitives go into three render queues by render group
// (opaque, cut-out, transparent); the first two are ordered by texture, the transparent one
// by depth once per camera, and each primitive gets a running sort index just before it
// draws. Unregistering writes null into the lists; nulls are dropped at the next compaction.
// It also maps the screen to the board through its default camera. Main thread only.

#include <cstdint>
#include <vector>

#include "base/PAL/VertexMath.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class CameraBase;
class Light;
class Primitive;
class VannicCameraBase;

class SceneLayer : public Object {
    DECLARE_CLASS(SceneLayer, Object)
public:
    // With a new Camera as its default camera.
    SceneLayer();
    ~SceneLayer() override;

    const String& layerName() const { return layerName_; }
    void setLayerName(const String& name) { layerName_ = name; }
    int64_t scenePriority() const { return scenePriority_; }
    // Marks the current scene's draw order for rebuilding.
    void setScenePriority(int64_t priority);
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool isUILayer() const { return isUILayer_; }
    void setIsUILayer(bool isUILayer) { isUILayer_ = isUILayer; }

    // ---- primitives and lights ----
    // No duplicate check: a primitive registered twice draws twice.
    void registerPrimitive(Primitive* primitive, bool forceSorting = true);
    void unregisterPrimitive(Primitive* primitive);
    void refreshPrimitiveQueue() { needRefreshPrimitiveQueue_ = true; }
    void dirtyBillboardSort() { isBillboardSortDirty_ = true; }
    void removeNullBillboards();
    void updateBillboardLists();
    void sortBillboards();
    const std::vector<Primitive*>& billboardsToDraw() const { return billboardsToDraw_; }
    const std::vector<Primitive*>& opaquePrimitives() const { return opaquePrimitives_; }
    const std::vector<Primitive*>& alphaTestPrimitives() const { return alphaTestPrimitives_; }
    const std::vector<Primitive*>& transparentPrimitives() const { return transparentPrimitives_; }
    // Lights (not owned) register while shown; unregistering removes every occurrence.
    void registerLight(Light* light) { lightList_.push_back(light); }
    void unregisterLight(Light* light);
    const std::vector<Light*>& lightList() const { return lightList_; }

    // The orders: negative when a goes before b.
    static int comparePrimitivesByDepth(const Primitive* a, const Primitive* b);
    static int comparePrimitivesByLayer(const Primitive* a, const Primitive* b);
    static int comparePrimitivesInRenderGroup(const Primitive* a, const Primitive* b);

    // ---- the frame ----
    // Rebuilds the queues when flagged, sorts when flagged, updates the lights.
    virtual void setupNextFrame(double elapsed);
    // Nothing while hidden; otherwise counts the frame and draws through each active camera.
    virtual void draw(double frameStartTime);
    void draw(double frameStartTime, CameraBase* camera);
    // Drops the cached models; they are read again when next asked for.
    virtual void didReceiveMemoryWarning();

    // ---- cameras ----
    VannicCameraBase* camera() const { return defaultCamera_; }
    void setCamera(VannicCameraBase* camera);
    // Takes one reference per entry.
    void addCamera(CameraBase* camera, bool activate = true);
    void removeCamera(CameraBase* camera);
    void activateCamera(CameraBase* camera) { activeCameraList_.push_back(camera); }
    void deactivateCamera(CameraBase* camera);
    const std::vector<CameraBase*>& cameraList() const { return cameraList_; }
    const std::vector<CameraBase*>& activeCameraList() const { return activeCameraList_; }

    // Shortcuts to the default camera.
    void focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier = 1.0f);
    void scrollFromScreenPoint(const Point& from, const Point& to);
    void zoom(float factor, const Point& at);
    void zoomToTarget(float zoom, const Point& at);
    void setZoomMinByRatio(float ratio);
    void setZoomMaxModifier(float modifier);
    virtual void setOrientation(long long orientation, double duration);
    void setCamera3d(bool is3d);
    Point screenCoordinatesForVertex(const Vertex& v) const;
    // (0, 0, 0) without a camera.
    Vertex cameraPosition() const;
    void updateZoom();

    // ---- screen to board ----
    // The ground point under a screen point (points), on a half-unit grid.
    Vertex worldPointFromScreenPoint(const Point& point) const { return worldPointFromScreenPoint(point, 2, 2, 0); }
    // Snapped to 1/xDenominator and 1/zDenominator units when both are 1 or more.
    Vertex worldPointFromScreenPoint(const Point& point, int32_t xDenominator, int32_t zDenominator, float height) const;

    // ---- stored settings ----
    bool isBillboardSortDirty() const { return isBillboardSortDirty_; }
    void setIsBillboardSortDirty(bool dirty) { isBillboardSortDirty_ = dirty; }
    bool transparentListDirty() const { return transparentListDirty_; }
    bool needRefreshPrimitiveQueue() const { return needRefreshPrimitiveQueue_; }
    bool disableAutomaticSorting() const { return disableAutomaticSorting_; }
    void setDisableAutomaticSorting(bool value) { disableAutomaticSorting_ = value; }
    bool forceSortWhenBillboardMove() const { return forceSortWhenBillboardMove_; }
    void setForceSortWhenBillboardMove(bool value) { forceSortWhenBillboardMove_ = value; }
    bool drawBorder() const { return drawBorder_; }
    void setDrawBorder(bool value) { drawBorder_ = value; }
    bool drawDebugOutline() const { return drawDebugOutline_; }
    void setDrawDebugOutline(bool value) { drawDebugOutline_ = value; }
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color) { borderColor_ = color; }
    const Size& innerCorner() const { return innerCorner_; }
    void setInnerCorner(const Size& size) { innerCorner_ = size; }
    int64_t frameCount() const { return frameCount_; }
    double currentFrameStartTime() const { return currentFrameStartTime_; }

private:
    std::vector<Primitive*> billboardsToDraw_;
    size_t listedCount_ = 0;  // the entries of billboardsToDraw_ the draw lists were built from
    std::vector<CameraBase*> cameraList_;
    std::vector<CameraBase*> activeCameraList_;
    std::vector<Primitive*> opaquePrimitives_;
    std::vector<Primitive*> alphaTestPrimitives_;
    std::vector<Primitive*> transparentPrimitives_;
    std::vector<Light*> lightList_;
    VannicCameraBase* defaultCamera_ = nullptr;
    bool needRefreshPrimitiveQueue_ = false;
    bool transparentListDirty_ = false;
    bool drawBorder_ = false;
    bool isBillboardSortDirty_ = false;
    bool hidden_ = false;
    bool disableAutomaticSorting_ = false;
    bool drawDebugOutline_ = false;
    bool forceSortWhenBillboardMove_ = true;
    bool isUILayer_ = false;
    Color borderColor_{84, 130, 28, 255};
    int64_t frameCount_ = 0;
    String layerName_;
    double currentFrameStartTime_ = 0;
    int64_t scenePriority_ = 0;
    Size innerCorner_;
};
