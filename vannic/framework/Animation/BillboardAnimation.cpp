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
    const double time = now();
    const double previousTime = lastAnimationTime_;
    lastAnimationTime_ = time;
    const double elapsed = time - startTime_ - delay_;
    if (elapsed <= 0) return;
    const bool wasStarted = hasStarted();
    if (duration_ <= 0 || elapsed >= duration_) {
        t_ = 1;
    } else if (acceleration_ > 0 && previousTime > 0) {
        const double dt = time - previousTime;
        if (maxSpeed_ == 0 || speed_ < maxSpeed_) speed_ += dt * acceleration_;
        if (maxSpeed_ != 0 && speed_ > maxSpeed_) speed_ = maxSpeed_;
        t_ = std::min(1.0, t_ + dt * speed_);
    } else {
        t_ = elapsed / duration_;
    }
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
