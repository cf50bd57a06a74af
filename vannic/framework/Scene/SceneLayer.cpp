#include "vannic/framework/Scene/SceneLayer.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/MergeSort.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Light.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(SceneLayer)

namespace {

// Nulls are replaced by the last entry; the moved entry is looked at again.
template <class T>
void swapCompact(std::vector<T*>& list) {
    for (size_t i = 0; i < list.size();) {
        if (list[i]) {
            ++i;
            continue;
        }
        list[i] = list.back();
        list.pop_back();
    }
}

template <class T>
bool nullFirst(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    *it = nullptr;
    return true;
}

int compareKeys(uint64_t a, uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
uint64_t uniqueKey(const Primitive* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace

SceneLayer::SceneLayer() : drawDebugOutline_(ConfigManager::instance().C_ENABLE_DRAW_DEBUG_OUTLINE()) {
    Ref<Camera> camera = make<Camera>();
    defaultCamera_ = camera.get();
    camera->setSceneLayerPtr(this);
}

SceneLayer::~SceneLayer() {
    activeCameraList_.clear();
    std::vector<CameraBase*> cameras;
    cameras.swap(cameraList_);
    for (CameraBase* camera : cameras) {
        // The camera outlives its layer only through other references; it no longer belongs here.
        camera->setSceneLayerPtr(nullptr);
        camera->release();
    }
}

void SceneLayer::setScenePriority(int64_t priority) {
    scenePriority_ = priority;
    if (DriveScene* scene = DriveEngine::currentScene()) scene->dirtySceneLayerSort();
}

// ---- primitives and lights ----

void SceneLayer::registerPrimitive(Primitive* primitive, bool forceSorting) {
    billboardsToDraw_.push_back(primitive);
    isBillboardSortDirty_ = true;
    if (forceSorting) needRefreshPrimitiveQueue_ = true;
}

void SceneLayer::unregisterPrimitive(Primitive* primitive) {
    if (!primitive) return;
    // The draw lists are built from billboardsToDraw_: a primitive not in it, or in it only
    // past the entries they were built from, is in none of them.
    const auto entry = std::find(billboardsToDraw_.begin(), billboardsToDraw_.end(), primitive);
    if (entry == billboardsToDraw_.end()) return;
    *entry = nullptr;
    if (static_cast<size_t>(entry - billboardsToDraw_.begin()) >= listedCount_) return;
    if (nullFirst(opaquePrimitives_, primitive) || nullFirst(alphaTestPrimitives_, primitive)) return;
    if (!nullFirst(transparentPrimitives_, primitive)) return;
    for (CameraBase* camera : cameraList_)
        if (camera) nullFirst(camera->sortedTransparentPrimitives(), primitive);
    transparentListDirty_ = true;
}

void SceneLayer::removeNullBillboards() {
    swapCompact(billboardsToDraw_);
    // Entries moved forward into the gaps: any of them may be in the draw lists.
    listedCount_ = billboardsToDraw_.size();
}

void SceneLayer::updateBillboardLists() {
    removeNullBillboards();
    if (Primitive::useOptimizedPrimitiveQueue()) {
        opaquePrimitives_.clear();
        alphaTestPrimitives_.clear();
        transparentPrimitives_.clear();
        for (Primitive* p : billboardsToDraw_) {
            if (p->renderGroup() == 0) {
                opaquePrimitives_.push_back(p);
            } else if (p->renderGroup() == 1) {
                alphaTestPrimitives_.push_back(p);
            } else {
                transparentPrimitives_.push_back(p);
            }
        }
        const auto inGroup = [](const Primitive* a, const Primitive* b) { return comparePrimitivesInRenderGroup(a, b) < 0; };
        mergeSort(opaquePrimitives_, inGroup);
        mergeSort(alphaTestPrimitives_, inGroup);
    } else {
        transparentPrimitives_ = billboardsToDraw_;
    }
    transparentListDirty_ = true;
}

void SceneLayer::sortBillboards() {
    if (disableAutomaticSorting_) updateBillboardLists();
    if (!isBillboardSortDirty_ && !transparentListDirty_) return;
    swapCompact(transparentPrimitives_);
    for (CameraBase* camera : cameraList_) {
        std::vector<Primitive*>& sorted = camera->sortedTransparentPrimitives();
        sorted = transparentPrimitives_;
        // The depth order is not a strict weak ordering (its tolerance): the merge sort stays
        // in range and gives the same order for the same input.
        if (camera->cameraType() == 1) {
            mergeSort(sorted, [](const Primitive* a, const Primitive* b) { return comparePrimitivesByLayer(a, b) < 0; });
        } else {
            mergeSort(sorted, [](const Primitive* a, const Primitive* b) { return comparePrimitivesByDepth(a, b) < 0; });
        }
    }
    isBillboardSortDirty_ = false;
    transparentListDirty_ = false;
}

void SceneLayer::unregisterLight(Light* light) {
    std::replace(lightList_.begin(), lightList_.end(), light, static_cast<Light*>(nullptr));
    swapCompact(lightList_);
}

int SceneLayer::comparePrimitivesByDepth(const Primitive* a, const Primitive* b) {
    if (a->layer() != b->layer()) return a->layer() < b->layer() ? -1 : 1;
    const float fa = a->farDistance(), fb = b->farDistance();
    if (std::fabs(fa - fb) > 0.01f) return fa < fb ? -1 : 1;
    const Vertex& pa = a->customSorting() ? a->sortingPosition() : a->position();
    const Vertex& pb = b->customSorting() ? b->sortingPosition() : b->position();
    if (pa.x != pb.x) return pa.x < pb.x ? -1 : 1;
    if (pa.z != pb.z) return pa.z < pb.z ? -1 : 1;
    if (a->priority() != b->priority()) return a->priority() < b->priority() ? -1 : 1;
    return compareKeys(uniqueKey(a), uniqueKey(b));
}

int SceneLayer::comparePrimitivesByLayer(const Primitive* a, const Primitive* b) {
    if (a->layer() != b->layer()) return a->layer() < b->layer() ? -1 : 1;
    if (a->priority() != b->priority()) return a->priority() < b->priority() ? -1 : 1;
    return compareKeys(uniqueKey(a), uniqueKey(b));
}

int SceneLayer::comparePrimitivesInRenderGroup(const Primitive* a, const Primitive* b) {
    return compareKeys(a->priorityInRenderGroup(), b->priorityInRenderGroup());
}

// ---- the frame ----

void SceneLayer::setupNextFrame(double) {
    if (needRefreshPrimitiveQueue_) {
        updateBillboardLists();
        needRefreshPrimitiveQueue_ = false;
    }
    if (!disableAutomaticSorting_ || transparentListDirty_) sortBillboards();
    for (Light* light : lightList_) light->update();
}

void SceneLayer::draw(double frameStartTime) {
    if (hidden_) return;
    ++frameCount_;
    currentFrameStartTime_ = AppDelegateBase::absoluteTimeGetCurrent();
    // By index, reading the size each time: a camera may leave the list while drawing.
    for (size_t i = 0; i < activeCameraList_.size(); ++i) draw(frameStartTime, activeCameraList_[i]);
}

void SceneLayer::draw(double frameStartTime, CameraBase* camera) {
    camera->setupNextFrame(frameStartTime);
    camera->calculateFrustum();
    for (Light* light : lightList_) light->draw();
    int32_t index = 0;
    for (const std::vector<Primitive*>* queue : {&opaquePrimitives_, &alphaTestPrimitives_, &camera->sortedTransparentPrimitives()}) {
        for (size_t i = 0; i < queue->size(); ++i) {
            Primitive* p = (*queue)[i];
            if (!p) continue;
            p->setSortIndex(++index);
            p->draw();
        }
    }
}

// ---- cameras ----

void SceneLayer::setCamera(VannicCameraBase* camera) {
    if (camera == defaultCamera_) return;
    if (defaultCamera_) defaultCamera_->setSceneLayerPtr(nullptr);
    defaultCamera_ = camera;
    if (camera) camera->setSceneLayerPtr(this);
}

void SceneLayer::addCamera(CameraBase* camera, bool activate) {
    camera->retain();
    cameraList_.push_back(camera);
    if (activate) activateCamera(camera);
}

void SceneLayer::removeCamera(CameraBase* camera) {
    deactivateCamera(camera);
    const auto removed = std::erase(cameraList_, camera);
    if (camera == defaultCamera_) defaultCamera_ = nullptr;
    for (size_t i = 0; i < removed; ++i) camera->release();
}

void SceneLayer::deactivateCamera(CameraBase* camera) { std::erase(activeCameraList_, camera); }

void SceneLayer::focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier) {
    if (!defaultCamera_) return;
    defaultCamera_->setFocus(point, false);
    defaultCamera_->setTranslateSpeedMultiplier(translateSpeedMultiplier);
}

void SceneLayer::scrollFromScreenPoint(const Point& from, const Point& to) {
    if (!defaultCamera_) return;
    const Vertex wf = worldPointFromScreenPoint(from, 0, 0, 0);
    const Vertex wt = worldPointFromScreenPoint(to, 0, 0, 0);
    const Vertex& a = defaultCamera_->animateToPosition();
    DriveScene* scene = DriveEngine::currentScene();
    defaultCamera_->setFocus({a.x - (wt.x - wf.x), 0, a.z - (wt.z - wf.z)}, scene && scene->touchInProgress());
    defaultCamera_->setTranslateSpeedMultiplier(1.0f);
}

void SceneLayer::zoom(float factor, const Point& at) {
    if (defaultCamera_) defaultCamera_->setZoomDiff(at, factor);
}

void SceneLayer::zoomToTarget(float zoom, const Point& at) {
    if (defaultCamera_) defaultCamera_->setZoomToTarget(at, zoom);
}

void SceneLayer::setZoomMinByRatio(float ratio) {
    if (defaultCamera_) defaultCamera_->setZoomMinByRatio(ratio);
}

void SceneLayer::setZoomMaxModifier(float modifier) {
    if (defaultCamera_) defaultCamera_->setZoomMaxModifier(modifier);
}

void SceneLayer::setOrientation(long long orientation, double duration) {
    if (defaultCamera_) defaultCamera_->setOrientation(orientation, duration);
}

void SceneLayer::setCamera3d(bool is3d) {
    if (defaultCamera_) defaultCamera_->setIs3d(is3d);
}

Point SceneLayer::screenCoordinatesForVertex(const Vertex& v) const {
    return defaultCamera_ ? defaultCamera_->screenCoordinatesForVertex(v) : Point{};
}

Vertex SceneLayer::cameraPosition() const { return defaultCamera_ ? defaultCamera_->position() : Vertex{}; }

void SceneLayer::updateZoom() {
    for (CameraBase* base : activeCameraList_) {
        auto* camera = dynamic_cast<VannicCameraBase*>(base);
        if (!camera) continue;
        camera->updateTargetZoom();
        if (camera->zoom() > camera->zoomMax()) camera->setAnimateToZoom(camera->zoomMax());
    }
}

// ---- screen to board ----

Vertex SceneLayer::worldPointFromScreenPoint(const Point& point, int32_t xDenominator, int32_t zDenominator, float height) const {
    const double scale = ScreenMetrics::scale();
    const Line line = defaultCamera_ ? defaultCamera_->getRay({point.x * scale, point.y * scale}) : Line{};
    Vertex result{0, height, 0};
    line.intersectPlane(Plane{{0, height, 0}, {0, 1, 0}}, &result);
    if (xDenominator >= 1 && zDenominator >= 1) {
        result.x = std::floor(result.x * static_cast<float>(xDenominator)) / static_cast<float>(xDenominator);
        result.z = std::floor(result.z * static_cast<float>(zDenominator)) / static_cast<float>(zDenominator);
        result.y = height;
    }
    return result;
}

void SceneLayer::didReceiveMemoryWarning() {
    if (SingletonSlot<Model3DManager>::exists()) Model3DManager::instance().clear();
}
