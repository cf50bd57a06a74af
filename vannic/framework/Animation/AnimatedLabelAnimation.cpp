#include "vannic/framework/Animation/AnimatedLabelAnimation.h"

#include "base/PAL/ConfigManager.h"

DEFINE_CLASS(AnimatedLabelAnimation)

void AnimatedLabelAnimation::placeFromStart() {
    const Point s = sceneLayer().screenPointOf(startState().position);
    setStartScreenPoint(s);
    setTargetScreenPoint(Point{s.x + endPointPixelOffset_.x, s.y + endPointPixelOffset_.y});
}

void AnimatedLabelAnimation::initAnimation() {
    if (moveWithCamera_) oldCameraPosition_ = sceneLayer().cameraPosition();
    const double scaling = ConfigManager::instance().C_SCALING_FACTOR();
    endPointPixelOffset_ = Point{endPointOffset_.x * scaling, endPointOffset_.y * scaling};
    placeFromStart();
}

void AnimatedLabelAnimation::update() {
    // The start follows the projected world point while the view moves.
    if (moveWithCamera_ && hasStarted()) {
        const Vertex camera = sceneLayer().cameraPosition();
        if (camera.x != oldCameraPosition_.x || camera.y != oldCameraPosition_.y || camera.z != oldCameraPosition_.z) placeFromStart();
    }
    BillboardAnimation::update();
}

Vertex AnimatedLabelAnimation::position() {
    if (interpolate() > 0) return sceneLayer().worldPointOf(screenPoint());
    return BillboardAnimation::position();
}
