#include "vannic/framework/Animation/BillboardAnimation.h"

#include <algorithm>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Random.h"

DEFINE_CLASS(BillboardSceneLayer)
DEFINE_CLASS(BillboardAnimation)

namespace {
Vertex lerpVertex(const Vertex& from, const Vertex& to, float f) {
    return Vertex{from.x + f * (to.x - from.x), from.y + f * (to.y - from.y), from.z + f * (to.z - from.z)};
}
}  // namespace

BillboardAnimation::BillboardAnimation(Ref<BillboardSceneLayer> sceneLayer)
    : sceneLayer_(sceneLayer ? std::move(sceneLayer) : make<BillboardSceneLayer>()) {}

double BillboardAnimation::now() { return Clock::current()->now(); }

void BillboardAnimation::startWith(const BillboardAnimationState& state) {
    start_ = billboard_ = state;
    startTime_ = now();
    interpolate_ = 0;
}

void BillboardAnimation::start() {
    if (!isStarted()) startTime_ = now();
}

void BillboardAnimation::stop() { startTime_ = kNotStarted; }

void BillboardAnimation::update() {
    const double time = now();
    const double previous = interpolate_;
    interpolate_ = 0;
    if (delay_ >= 0 && isStarted()) {
        const double t = time - (startTime_ + delay_);
        // A zero-length animation ends once its delay has passed rather than waiting for
        // ever: its billboard would otherwise never be released.
        if (t >= duration_) {
            if (repeat_) {
                startTime_ = time + (shouldHaveRandomDelay() ? gameRandomUniform(10) + 1 : 0);
                delay_ = 0;
            } else {
                interpolate_ = 1;
            }
        } else if (t >= 0) {
            if (acceleration_ > 0 && lastAnimationTime_ > 0) {
                const double dt = time - lastAnimationTime_;
                if (maxSpeed_ == 0 || speed_ < maxSpeed_) speed_ += dt * acceleration_;
                if (maxSpeed_ != 0 && speed_ > maxSpeed_) speed_ = maxSpeed_;
                interpolate_ = std::min(1.0, previous + dt * speed_);
            } else {
                interpolate_ = t / duration_;
            }
        }
        lastAnimationTime_ = time;
    }
    if (previous <= 0 && interpolate_ > 0) initAnimation();
}

void BillboardAnimation::initAnimation() { startScreenPoint_ = sceneLayer_->screenPointOf(start_.position); }

Point BillboardAnimation::screenPoint() const {
    return Point{startScreenPoint_.x + (targetScreenPoint_.x - startScreenPoint_.x) * interpolate_,
                 startScreenPoint_.y + (targetScreenPoint_.y - startScreenPoint_.y) * interpolate_};
}

Vertex BillboardAnimation::position() {
    if (interpolate_ > 0 && targetScreenPoint_.x >= 0 && targetScreenPoint_.y >= 0) return sceneLayer_->worldPointOf(screenPoint());
    if (targetWorldPoint_.y >= 0) return lerpVertex(start_.position, targetWorldPoint_, static_cast<float>(interpolate_));
    return billboard_.position;
}

Vertex BillboardAnimation::offset() {
    if (targetOffset_.y >= 0) return lerpVertex(start_.offset, targetOffset_, static_cast<float>(interpolate_));
    return billboard_.offset;
}

float BillboardAnimation::width() { return towards(start_.width, targetWidth_, billboard_.width); }
float BillboardAnimation::height() { return towards(start_.height, targetHeight_, billboard_.height); }
float BillboardAnimation::alpha() { return towards(start_.alpha, targetAlpha_, billboard_.alpha); }
