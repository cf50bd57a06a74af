#pragma once
// The drive star of a micro-tappable: one billboard of its kind's picture (the drive-star
// data's "microTappableTextures" entry at the kind's index) with a particle effect on top.
// It is made only while micro-tappables may be seen (home board, no tutorial, not moving or
// editing) and hides with them; it answers the manager's tap and placement tests. A kind
// without an entry gets no billboard. The collect animation shrinks and fades the
// billboard over a duration on the game clock. Main thread only.

#include <cstdint>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"

class BillboardPrimitive;
class ParticleEmittersBillboardPrimitive;

class MicroTappableDriveStarBase : public DriveStar {
    DECLARE_CLASS(MicroTappableDriveStarBase, DriveStar)
public:
    MicroTappableDriveStarBase();
    ~MicroTappableDriveStarBase() override;

    using DriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;

    // Made right after the micro-tappable; x and z in grid units, cut to whole units.
    void addMicroTappableBillboard(int32_t rewardIndex, float x, float z);
    bool canShowMicrotappables() const;
    // Hides or shows the billboards when the visibility changed.
    void refresh() override;
    // Within 40 points of its screen point, unless hidden.
    bool tappedAtScreenPoint(const Point& screenPoint);
    // Whether it stands on the whole grid spot.
    bool billboardAt(int32_t x, int32_t z) const;
    // Where it shows: position plus offset (grid units).
    Vertex displayPoint() const;
    int32_t billboardList(std::span<Primitive*> list) override;

    BillboardPrimitive* billboard() const { return billboard_.get(); }
    ParticleEmittersBillboardPrimitive* particleBillboard() const { return particleBillboard_.get(); }
    bool hideMicroTappables() const { return hideMicroTappables_; }

    // The shrink-and-fade: started with a duration, applied on each update.
    void startCollectAnimationWithDuration(float duration);
    void updateCollectAnimation();
    bool animating() const { return animating_; }

private:
    Ref<BillboardPrimitive> billboard_;
    Ref<ParticleEmittersBillboardPrimitive> particleBillboard_;
    bool hideMicroTappables_ = false;
    int32_t rewardIndex_ = 0;
    bool animating_ = false;
    double animationStartTime_ = 0;
    float animationDuration_ = 0;
    float oriWidth_ = 0;
    float oriHeight_ = 0;
    float oriAlphaMultiplier_ = 1;
};

class MicroTappableDriveStar : public MicroTappableDriveStarBase {
    DECLARE_CLASS(MicroTappableDriveStar, MicroTappableDriveStarBase)
public:
    MicroTappableDriveStar() = default;
};
