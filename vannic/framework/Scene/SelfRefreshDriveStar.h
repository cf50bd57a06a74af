#pragma once
// A drive star that refreshes itself from the game loop at a fixed rate (animated
// buildings, avatars, progress displays) and fades its primitives in and out, one step per
// refresh. Its timer keeps it alive until clear() or a frequency of 0 stops it. Main
// thread only.

#include <cstdint>
#include <functional>
#include <span>

#include "vannic/framework/Scene/DriveModel.h"

class GameLoopTimerSelector;

class SelfRefreshDriveStar : public DriveStar {
    DECLARE_CLASS(SelfRefreshDriveStar, DriveStar)
public:
    SelfRefreshDriveStar();
    ~SelfRefreshDriveStar() override;

    void initWithModel(DriveModel* model) override { initWithModel(model, 0); }
    void initWithModel(DriveModel* model, int32_t refreshFrequency);

    int32_t refreshFrequency() const { return refreshFrequency_; }
    // Refreshes per second: from 1 on, one game-loop timer of its own; 0 or less, none.
    void setRefreshFrequency(int32_t frequency);
    const Ref<GameLoopTimerSelector>& timerSelector() const { return timerSelector_; }
    // Stops the timer, then lets go of the model.
    void clear() override;

    // Sent by the timer.
    virtual void selfRefresh() {}
    virtual void animatedHideDidStart() {}
    virtual void animatedUnhideDidStart() {}
    // One fade step of (1 / frequency) × 0.5 on the drive star and the primitives: twenty
    // steps at frequency 10 take the alpha from 1 to 0.
    void selfRefreshHideAnimation(std::span<Primitive* const> primitives) {
        selfRefreshHideAnimation(primitives, static_cast<float>(refreshFrequency_));
    }
    void selfRefreshShowAnimation(std::span<Primitive* const> primitives) {
        selfRefreshShowAnimation(primitives, static_cast<float>(refreshFrequency_));
    }
    void selfRefreshHideAnimation(std::span<Primitive* const> primitives, float frequency);
    void selfRefreshShowAnimation(std::span<Primitive* const> primitives, float frequency);
    bool hidingAnimationStarted() const { return hidingAnimationStarted_; }
    void setHidingAnimationStarted(bool started) { hidingAnimationStarted_ = started; }

private:
    void removeTimer();
    void setAlphaOn(std::span<Primitive* const> primitives, float alpha);

    Ref<GameLoopTimerSelector> timerSelector_;
    int32_t refreshFrequency_ = 0;
    bool hidingAnimationStarted_ = false;
};
