#include "vannic/framework/Scene/SelfRefreshDriveStar.h"

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"



BEGIN_METHODS(SelfRefreshDriveStar)
METHOD("selfRefresh", &SelfRefreshDriveStar::selfRefresh)
END_METHODS

SelfRefreshDriveStar::SelfRefreshDriveStar() = default;

SelfRefreshDriveStar::~SelfRefreshDriveStar() { removeTimer(); }

void SelfRefreshDriveStar::initWithModel(DriveModel* model, int32_t refreshFrequency) {
    DriveStar::initWithModel(model);
    setRefreshFrequency(refreshFrequency);
    hidingAnimationStarted_ = false;
}

void SelfRefreshDriveStar::removeTimer() {
    if (!timerSelector_) return;
    GameLoopTimerSelector::removeFromGameLoop(timerSelector_);
    timerSelector_ = nullptr;
}

void SelfRefreshDriveStar::setRefreshFrequency(int32_t frequency) {
    if (frequency == refreshFrequency_ && timerSelector_) return;
    removeTimer();
    refreshFrequency_ = frequency;
    if (frequency < 1 || timerSelector_) return;
    const double interval = 1.0f / static_cast<float>(frequency);
    timerSelector_ = GameLoopTimerSelector::timerSelectorWithTarget(this, "selfRefresh", 0, nullptr, interval);
    timerSelector_->letGoOfTarget();
    GameLoopTimerSelector::addToGameLoop(timerSelector_);
}

void SelfRefreshDriveStar::clear() {
    setRefreshFrequency(0);
    DriveStar::clear();
}

void SelfRefreshDriveStar::setAlphaOn(std::span<Primitive* const> primitives, float alpha) {
    setAlphaMultiplier(alpha);
    for (Primitive* primitive : primitives)
        if (primitive) primitive->setAlphaMultiplier(alpha);
}

void SelfRefreshDriveStar::selfRefreshHideAnimation(std::span<Primitive* const> primitives, float frequency) {
    if (alphaMultiplier() <= 0) return;
    const float step = (1 / frequency) * 0.5f;
    if (!hidingAnimationStarted_) {
        hidingAnimationStarted_ = true;
        animatedHideDidStart();
    }
    const float alpha = alphaMultiplier() - step;
    setAlphaOn(primitives, alpha > 0 ? alpha : 0);
}

void SelfRefreshDriveStar::selfRefreshShowAnimation(std::span<Primitive* const> primitives, float frequency) {
    if (alphaMultiplier() >= 1) return;
    const float step = (1 / frequency) * 0.5f;
    if (hidingAnimationStarted_) {
        hidingAnimationStarted_ = false;
        animatedUnhideDidStart();
    }
    const float alpha = alphaMultiplier() + step;
    setAlphaOn(primitives, alpha < 1 ? alpha : 1);
}
