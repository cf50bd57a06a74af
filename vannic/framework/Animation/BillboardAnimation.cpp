#include "vannic/framework/Animation/BillboardAnimation.h"

#include <algorithm>

#include "base/platform/foundation/Clock.h"

DEFINE_CLASS(BillboardAnimation)

double BillboardAnimation::now() { return Clock::current()->now(); }

void BillboardAnimation::startWith(const BillboardAnimationState& state) {
    start_ = state;
    startTime_ = now();
    t_ = 0;
}

void BillboardAnimation::update() {
    const double elapsed = now() - startTime_ - delay_;
    if (elapsed <= 0) return;
    const bool wasStarted = hasStarted();
    t_ = duration_ > 0 ? std::min(1.0, elapsed / duration_) : 1.0;
    if (!wasStarted && hasStarted()) initAnimation();
}

Vertex BillboardAnimation::position() {
    if (targetPosition_.x < 0 && targetPosition_.z < 0) return start_.position;
    const float f = static_cast<float>(t_);
    return Vertex{start_.position.x + f * (targetPosition_.x - start_.position.x),
                  start_.position.y + f * (targetPosition_.y - start_.position.y),
                  start_.position.z + f * (targetPosition_.z - start_.position.z)};
}

float BillboardAnimation::width() { return towards(start_.width, targetWidth_); }
float BillboardAnimation::height() { return towards(start_.height, targetHeight_); }
float BillboardAnimation::alpha() { return towards(start_.alpha, targetAlpha_); }
