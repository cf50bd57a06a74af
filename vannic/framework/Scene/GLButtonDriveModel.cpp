#include "vannic/framework/Scene/GLButtonDriveModel.h"

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneGeometry.h"
#include "vannic/framework/Scene/SceneInput.h"
#include "vannic/framework/Audio/SoundEffect.h"

DEFINE_CLASS(GLButtonDriveModel)

namespace {
// The touch point of an input notification; nothing for an object of another kind.
const SceneTouchInput* touchOf(const Notification& notification) {
    return dynamic_cast<const SceneTouchInput*>(notification.object().object());
}
}  // namespace

GLButtonDriveModel::GLButtonDriveModel() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    auto up = [this](const Notification& n) { handleTouchUp(n); };
    for (const char* name : {"didReceiveTouchUp", "didReceiveDoubleTouchDown", "didReceiveDragEnd"})
        center.addObserver(this, up, name);
    center.addObserver(this, [this](const Notification& n) { handleTouchDown(n); }, "didReceiveTouchDown");
}

GLButtonDriveModel::~GLButtonDriveModel() { NotificationCenter::defaultCenter().removeObserver(this); }

bool GLButtonDriveModel::intersectsWithPoint(const Point& point) {
    const double scale = ScreenMetrics::scale();
    DriveScene* scene = DriveEngine::currentScene();
    VannicCameraBase* camera = scene ? scene->camera() : nullptr;
    const Line ray = camera ? camera->getRay(Point{point.x * scale, point.y * scale}) : Line{};
    Ref<DriveStar> view = associatedView();
    return view && view->isIntersectingWithRay(ray);
}

void GLButtonDriveModel::handleTouchDown(const Notification& notification) {
    if (!canInteractWith()) return;
    const SceneTouchInput* touch = touchOf(notification);
    if (!touch || !intersectsWithPoint(touch->point1())) {
        initialTouchDownInside_ = false;
        return;
    }
    initialTouchDownInside_ = true;
    SoundEffect::play(tapSound());
}

void GLButtonDriveModel::handleTouchMoved(const Point& point) {
    if (canInteractWith() && initialTouchDownInside_) selected_ = intersectsWithPoint(point);
}

void GLButtonDriveModel::handleTouchUp(const Notification& notification) {
    if (!canInteractWith() || !initialTouchDownInside_) return;
    selected_ = false;
    const SceneTouchInput* touch = touchOf(notification);
    if (touch && intersectsWithPoint(touch->point1())) touchUpInside();
}

void GLButtonDriveModel::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    refreshView();
}

void GLButtonDriveModel::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    DriveModel::setHidden(hidden);
}
