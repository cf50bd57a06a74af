#include "vannic/framework/Scene/DriveModel.h"

#include <array>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/PerformanceController.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/SceneGeometry.h"

DEFINE_CLASS(DriveStar)
DEFINE_CLASS(DriveModel)

namespace {
std::function<bool()>& canRenderItemsHook() {
    static std::function<bool()> hook;
    return hook;
}
}  // namespace

DriveStar::~DriveStar() {
    if (!performanceCategoryName_.isNil() && SingletonSlot<PerformanceController>::exists())
        PerformanceController::instance().unregisterDriveStar(this, performanceCategoryName_);
}

void DriveStar::setPerformanceCategoryName(const String& name) {
    if (!performanceCategoryName_.isNil()) {
        if (performanceCategoryName_ == name) return;
        PerformanceController::instance().unregisterDriveStar(this, performanceCategoryName_);
        performanceCategoryName_ = String();
    }
    if (name.isNil()) return;
    performanceCategoryName_ = name;
    PerformanceController::instance().registerDriveStar(this, name);
}

void DriveStar::initWithModel(DriveModel* model) {
    model_ = model;
    alphaMultiplier_ = 1.0f;
    setPosition(model ? model->position() : Vertex{});
}

void DriveStar::setPosition(const Vertex& position) {
    if (position.x == position_.x && position.y == position_.y && position.z == position_.z) return;
    position_ = position;
    updatePosition();
}

namespace {
using PrimitiveList = std::array<Primitive*, DriveStar::kMaxPrimitives>;

// The count a drive star answers, kept within the list it was given.
size_t listed(DriveStar& star, PrimitiveList& list) {
    list.fill(nullptr);
    const int32_t count = star.billboardList(std::span<Primitive*>(list));
    return count < 1 ? 0 : std::min(static_cast<size_t>(count), list.size());
}

// The picking line through a screen point comes from the camera of the primitive's layer;
// without a layer camera the line is all zero.
Line pickingLine(const Primitive& primitive, const Point& pixels) {
    SceneLayer* layer = primitive.sceneLayerPtr();
    VannicCameraBase* camera = layer ? layer->camera() : nullptr;
    return camera ? camera->getRay(pixels) : Line{};
}
}  // namespace

Ref<Array> DriveStar::billboardList() {
    PrimitiveList list;
    const size_t count = listed(*this, list);
    Ref<Array> array = Array::mutableArray();
    for (size_t i = 0; i < count; ++i) array->addObject(Ref<Object>(list[i]));
    return array;
}

void DriveStar::updatePosition() {
    PrimitiveList list;
    const size_t count = listed(*this, list);
    for (size_t i = 0; i < count; ++i)
        if (list[i]) list[i]->updatePosition();
}

void DriveStar::setOverrideLayer(int32_t layer) {
    PrimitiveList list;
    const size_t count = listed(*this, list);
    for (size_t i = 0; i < count; ++i)
        if (list[i]) list[i]->setOverrideLayer(layer);
}

float DriveStar::nearestHit(const Line* ray, const Point& pixels, std::vector<Primitive*>* hits) {
    PrimitiveList list;
    const size_t count = listed(*this, list);
    float nearest = kNoHit;
    for (size_t i = 0; i < count; ++i) {
        Primitive* primitive = list[i];
        if (!primitive || primitive->hidden() || !primitive->isTappable()) continue;
        const Line line = ray ? *ray : pickingLine(*primitive, pixels);
        Vertex at;
        if (!primitive->intersectsWithRay(line, &at)) continue;
        nearest = std::min(nearest, line.start.distanceTo(at));
        if (hits) hits->push_back(primitive);
    }
    return nearest;
}

float DriveStar::isIntersectingWithScreenPoint(const Point& pixels, std::vector<Primitive*>* hits) {
    return nearestHit(nullptr, pixels, hits);
}

bool DriveStar::wasTapped(const Point& points) {
    const double scale = ScreenMetrics::scale();
    return isIntersectingWithScreenPoint(Point{points.x * scale, points.y * scale});
}

float DriveStar::intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) { return nearestHit(&line, Point{}, hits); }

bool DriveStar::isIntersectingWithRay(const Line& line) { return intersectsWithRay(line, nullptr) < kNoHit; }

DriveModel::~DriveModel() {
    if (associatedView_) associatedView_->clear();
}

Ref<DriveStar> DriveModel::driveStarInstanceForThisModel() {
    Ref<DriveStar> star = make<DriveStar>();
    star->initWithModel(this);
    return star;
}

Ref<DriveStar> DriveModel::associatedView() {
    if (!canRenderItems()) return {};
    if (associatedView_ && !associatedViewDirty_) return associatedView_;
    if (associatedView_) associatedView_->clear();
    setAssociatedView(driveStarInstanceForThisModel());
    associatedViewDirty_ = false;
    if (associatedView_) {
        associatedView_->refresh();
        associatedView_->updatePosition();
    }
    return associatedView_;
}

void DriveModel::setAssociatedView(const Ref<DriveStar>& view) { associatedView_ = view; }

void DriveModel::refreshView() {
    if (Ref<DriveStar> view = associatedView()) view->refresh();
}

void DriveModel::clearAssociatedView() {
    if (associatedView_) associatedView_->clear();
    associatedView_ = nullptr;
}

void DriveModel::setHidden(bool hidden) {
    if (Ref<DriveStar> view = associatedView()) view->setHidden(hidden);
}

void DriveModel::setCanRenderItemsHook(std::function<bool()> hook) { canRenderItemsHook() = std::move(hook); }

bool DriveModel::canRenderItems() {
    const std::function<bool()>& hook = canRenderItemsHook();
    return hook && hook();
}
