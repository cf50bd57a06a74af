#pragma once
// One micro-tappable: a small reward of one kind (an index into the game context's
// microTappableRewardInfo) standing at a board point (grid units) that the player taps
// for coins and experience. With life spans on it lives a whole number of seconds from
// its start on the game clock; with them off both are 0 and it never expires. Main
// thread only.

#include <cstdint>

#include "vannic/framework/Scene/DriveModel.h"

class MicroTappableBase : public DriveModel {
    DECLARE_CLASS(MicroTappableBase, DriveModel)
public:
    MicroTappableBase() = default;
    // Sets the kind and draws the life span between the server's bounds.
    void initWithRewardIndex(int32_t rewardIndex);

    int32_t rewardIndex() const { return rewardIndex_; }
    float x() const { return x_; }
    void setX(float x) { x_ = x; }
    float z() const { return z_; }
    void setZ(float z) { z_ = z; }
    double startTime() const { return startTime_; }
    double lifeSpan() const { return lifeSpan_; }
    const String& soundName() const { return soundName_; }
    // Whether it expires at all.
    bool hasLifeSpan() const { return lifeSpan_ > 0; }
    // Seconds left at the game-clock time.
    double remainingTime(double now) const { return startTime_ + lifeSpan_ - now; }

    Vertex position() const override { return Vertex{x_, 0, z_}; }
    String description() const override;

private:
    int32_t rewardIndex_ = 0;
    float x_ = 0;
    float z_ = 0;
    double startTime_ = 0;
    double lifeSpan_ = 0;
    String soundName_;
};
