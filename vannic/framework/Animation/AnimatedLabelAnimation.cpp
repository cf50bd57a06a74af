#include "vannic/framework/Animation/AnimatedLabelAnimation.h"

#include "base/PAL/ConfigManager.h"

DEFINE_CLASS(LabelSceneLayer)
DEFINE_CLASS(AnimatedLabelAnimation)

AnimatedLabelAnimation::AnimatedLabelAnimation(Ref<LabelSceneLayer> layer)
    : layer_(layer ? std::move(layer) : make<LabelSceneLayer>()) {}

void AnimatedLabelAnimation::placeFromStart() {
    const Point s = layer_->screenPointOf(start().position);
    setStartScreenPoint(s);
    setTargetScreenPoint(Point{s.x + endPointPixelOffset_.x, s.y + endPointPixelOffset_.y});
}

void AnimatedLabelAnimation::initAnimation() {
    if (moveWithCamera_) oldCameraPosition_ = layer_->cameraPosition();
    const double scaling = ConfigManager::instance().C_SCALING_FACTOR();
    endPointPixelOffset_ = Point{endPointOffset_.x * scaling, endPointOffset_.y * scaling};
    placeFromStart();
}

void AnimatedLabelAnimation::update() {
    // The start follows the projected world point while the view moves.
    if (moveWithCamera_ && hasStarted()) {
        const Vertex camera = layer_->cameraPosition();
        if (camera.x != oldCameraPosition_.x || camera.y != oldCameraPosition_.y || camera.z != oldCameraPosition_.z) placeFromStart();
    }
    BillboardAnimation::update();
}

Point AnimatedLabelAnimation::screenPoint() const {
    const double f = t();
    const Point s = startScreenPoint();
    const Point target = targetScreenPoint();
    return Point{s.x + (target.x - s.x) * f, s.y + (target.y - s.y) * f};
}

Vertex AnimatedLabelAnimation::position() {
    if (t() > 0) return layer_->worldPointOf(screenPoint());
    return BillboardAnimation::position();
}
