#pragma once
// One visible pile of a granted reward. It pops out of its cell to a landing point, waits
// there to be tapped (or for the showing period to pass) and then flies to the game
// screen's header; its owner, the reward drive star, credits it when it arrives. The
// picture is a board billboard made through BoardObjectVisuals; this object keeps the
// reward, the stage it is in and the animation of that stage, and moves the picture once
// a frame (step). Main thread only.
//
// Stages: created (nothing started) -> pop-out waiting for its delay -> popping out ->
// waiting on the board -> flying -> arrived (collected, no animation: canRemove).

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"

class BillboardAnimation;
class BillboardPrimitive;
class InteractiveRewardDriveStar;

class RewardBillboardPrimitive : public Object {
    DECLARE_CLASS(RewardBillboardPrimitive, Object)
public:
    // Placed at the centre of the rectangle (grid units, y the board's z), hidden, size 0.
    RewardBillboardPrimitive(InteractiveRewardDriveStar* owner, int32_t rewardType, int64_t value, int64_t quantity,
                             const Rect& rect);
    ~RewardBillboardPrimitive() override;

    int32_t rewardType() const { return rewardType_; }
    int64_t value() const { return value_; }
    int64_t quantity() const { return quantity_; }
    const Rect& rect() const { return rect_; }
    bool rewarded() const { return rewarded_; }
    bool collected() const { return collected_; }
    bool tapped() const { return tapped_; }
    void setTapped(bool tapped) { tapped_ = tapped; }

    InteractiveRewardDriveStar* owner() const { return owner_; }
    // The owner lets go: the picture leaves the scene.
    void ownerClear();
    BillboardPrimitive* billboard() const { return billboard_.get(); }
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    const Vertex& position() const { return position_; }
    Vertex offset() const;
    float width() const { return width_; }
    float height() const { return height_; }
    BillboardAnimation* animation() const { return animation_.get(); }

    // The pop-out after `delay` seconds; NO when already started or held back (the
    // street-cred item during the tutorial).
    bool startRewardAnimationWithDelay(double delay);
    // The wait of the showing period, then the flight; NO when already set up.
    bool startCollectAnimation();
    // Restarts the current animation from where the billboard is now, without delay.
    void restartAnimationNow();
    // Points a waiting or running flight at the header's present place.
    void updateCollectionTarget();

    // Waiting for its animation to start.
    bool canCollect() const;
    // Arrived.
    bool canRemove() const;

    // Once a frame: moves the animation on, draws the billboard where it says and reports
    // the start and the end of the motion.
    void step();

private:
    void animate(const Ref<BillboardAnimation>& animation);
    void applyState();
    // An untapped billboard that leaves on its own shows its own summary.
    void animationStarted();

    InteractiveRewardDriveStar* owner_;
    int32_t rewardType_;
    int64_t value_;
    int64_t quantity_;
    Rect rect_;
    bool rewarded_ = false;
    bool collected_ = false;
    bool tapped_ = false;
    bool visible_ = false;
    Vertex position_;
    float width_ = 0;
    float height_ = 0;
    float alpha_ = 255;
    Ref<BillboardPrimitive> billboard_;
    Ref<BillboardAnimation> animation_;
};
