#include "vannic/framework/BoardObjects/RewardAnimations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/GameController/GameControllerServices.h"

DEFINE_CLASS(RewardAnimation)
DEFINE_CLASS(CollectAnimation)
DEFINE_CLASS(RewardSceneLayer)

namespace {
constexpr float kJumpSpeed = 6;
constexpr float kGravity = 33;
constexpr float kBounceStopSpeed = -2;
constexpr double kBounceStopT = 0.6;
constexpr float kGroundEpsilon = 1.1920929e-7f;
}  // namespace

RewardAnimation::RewardAnimation()
    : squeezingRatio_(ConfigManager::instance().C_REWARD_SQUEEZING_RATIO()),
      initSqueezingDuration_(squeezingRatio_ * 0.15) {}

void RewardAnimation::initAnimation() {
    lastTime_ = now();
    squeezingRatio_ *= 0.65f;
    yVelocity_ = kJumpSpeed;
    curPos_ = lastPos_ = startState().position;
    squeezing_ = stable_ = false;
}

Vertex RewardAnimation::position() {
    if (interpolate() <= 0) return BillboardAnimation::position();
    if (stable_) return lastPos_;
    const double time = now();
    const float dt = static_cast<float>(time - lastTime_);
    const float f = static_cast<float>(interpolate());
    const float ease = 1 - (1 - f) * (1 - f);
    const Vertex& s = startState().position;
    const Vertex& target = targetWorldPoint();
    curPos_.x = s.x + ease * (target.x - s.x);
    curPos_.z = s.z + ease * (target.z - s.z);
    if (squeezing_) {
        curPos_.y = target.y;
        if (time - squeezingStartTime_ >= squeezingDuration_) {
            const float u = (1 - f) * hitVelocity_;
            yVelocity_ = -u;
            if (u > kBounceStopSpeed || interpolate() > kBounceStopT) {
                yVelocity_ = 0;
                stable_ = true;
            }
            squeezing_ = false;
        }
    } else {
        float y = lastPos_.y + dt * yVelocity_;
        if (y < target.y - kGroundEpsilon) {
            y = target.y;
            if (yVelocity_ < 0) {
                hitVelocity_ = yVelocity_;
                squeezingStartTime_ = time;
                squeezing_ = true;
                yVelocity_ = 0;
                squeezingDuration_ = initSqueezingDuration_ * std::fabs(hitVelocity_ / kJumpSpeed);
                if (squeezingDuration_ < initSqueezingDuration_ * 0.65) {
                    squeezing_ = false;
                    stable_ = true;
                }
            }
        } else {
            yVelocity_ -= kGravity * dt;
        }
        curPos_.y = y;
    }
    lastTime_ = time;
    lastPos_ = curPos_;
    return curPos_;
}

float RewardAnimation::sizeFactor() const {
    const double f = interpolate();
    return static_cast<float>(std::min(1.0, 2 * (1 - (1 - f) * (1 - f))));
}

bool RewardAnimation::squashes() const { return initSqueezingDuration_ > 0 && interpolate() < 1 && !stable_; }

float RewardAnimation::height() {
    const float h0 = startState().height + sizeFactor() * (targetHeight() - startState().height);
    if (!squashes()) return h0;
    if (squeezing_) {
        const double phase = (now() - squeezingStartTime_) / squeezingDuration_;
        return static_cast<float>(h0 * (1 - squeezingRatio_ * (squeezingDuration_ / initSqueezingDuration_) * (0.5 - std::fabs(phase - 0.5))));
    }
    return h0 * ((lastPos_.y - targetWorldPoint().y) * squeezingRatio_ + 1);
}

float RewardAnimation::width() {
    const float w0 = startState().width + sizeFactor() * (targetWidth() - startState().width);
    if (!squashes()) return w0;
    if (squeezing_) {
        const float h0 = startState().height + sizeFactor() * (targetHeight() - startState().height);
        const float h = height();
        return h > 0 ? w0 * std::min(1.2f, h0 / h) : w0;
    }
    return w0 * (1 - (lastPos_.y - targetWorldPoint().y) * squeezingRatio_);
}

CollectAnimation::CollectAnimation() : BillboardAnimation(make<RewardSceneLayer>()) {}

void CollectAnimation::initAnimation() {
    BillboardAnimation::initAnimation();
    updateAnimationPath();
}

void CollectAnimation::updateAnimationPath() {
    radius_ = 0;
    const Point s = startScreenPoint();
    const Point target = targetScreenPoint();
    const double dx = s.x - target.x;
    const double dy = target.y - s.y;
    if (dx == 0 || dy == 0) return;
    // In a frame centred on the target with y up, two circles pass through the start and
    // the target; the flatter one is flown.
    const double d2 = dx * dx + dy * dy;
    Point a, b;
    if (dy >= 0) {
        a = {0, d2 / (2 * dy)};
        b = {(dx * dx - dy * dy) / (2 * dx), dy};
    } else {
        a = {dx, (dy * dy - dx * dx) / (2 * dy)};
        b = {d2 / (2 * dx), 0};
    }
    const double ra = std::hypot(a.x, a.y);
    const double rb = std::hypot(b.x, b.y);
    const Point c = rb < ra ? a : b;
    radius_ = rb < ra ? ra : rb;
    startAngle_ = (dy == c.y && dx < c.x) ? -std::numbers::pi : std::atan2(dy - c.y, dx - c.x);
    targetAngle_ = (c.y == 0 && c.x > 0) ? -std::numbers::pi : std::atan2(-c.y, -c.x);
    center_ = {target.x + c.x, c.y - target.y};
}

Point CollectAnimation::screenPoint() const {
    const double f = interpolate();
    if (radius_ > 0) {
        const double angle = startAngle_ + (targetAngle_ - startAngle_) * f;
        return Point{center_.x + radius_ * std::cos(angle), -center_.y - radius_ * std::sin(angle)};
    }
    const Point s = startScreenPoint();
    const Point target = targetScreenPoint();
    return Point{s.x + (target.x - s.x) * f, s.y + (target.y - s.y) * f};
}

Point RewardSceneLayer::screenPointOf(const Vertex& worldPoint) { return BoardServices::instance().screenCoordinatesForVertex(worldPoint); }
Vertex RewardSceneLayer::worldPointOf(const Point& screenPoint) { return BoardServices::instance().worldPointFromScreenPoint(screenPoint); }
Vertex RewardSceneLayer::cameraPosition() { return GameControllerServices::instance().cameraPosition(); }
