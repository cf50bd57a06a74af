#pragma once
// One visible pile of a granted reward. It pops out of its cell to a landing point, waits
// there to be tapped (or for the showing period to pass) and then flies to the game
// screen's header; its owner, the reward drive star, credits it when it arrives. The
// picture is a board billboard made through BoardObjectVisuals; this object keeps the
// reward, the stage it is in and the animation of that stage, and moves the picture once
// a frame (step). Main thread only.
//
// Stages: created (nothing started) -> pop-out waiting for its delay -> popping out ->
// waiting on the board -> flying -> arrived (collected, no animation: canRemove). Sent
// directly, it goes from created to flying at once, speeding up as it goes.
//
// RewardBillboardPrimitive2D is the count label that can go with a pile ("+2000"): a text
// that stays over its pile until the pile arrives or is dropped. It carries no reward of
// its own: it is never credited and never picked up by a touch.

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

    // NO for a count label: the drive star credits only what carries a reward.
    virtual bool carriesReward() const { return true; }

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
    virtual bool startRewardAnimationWithDelay(double delay);
    // The wait of the showing period, then the flight; NO when already set up.
    virtual bool startCollectAnimation();
    // The flight at once, speeding up by the game's reward acceleration; NO when already set up.
    virtual bool startAutoCollectAnimation();
    // A floating label: it moves a fixed distance on the screen and fades out.
    bool startAnimatedLabelAnimation(float width, float height, bool moveWithCamera);
    // Started by the drive star's direct fly-off, whose flight begins later.
    void setRewarded(bool rewarded) { rewarded_ = rewarded; }
    // Restarts the current animation from where the billboard is now, without delay.
    void restartAnimationNow();
    // Points a waiting or running flight at the header's present place.
    void updateCollectionTarget();

    // Waiting for its animation to start.
    virtual bool canCollect() const;
    // Arrived.
    virtual bool canRemove() const;

    // Once a frame: moves the animation on, draws the billboard where it says and reports
    // the start and the end of the motion.
    virtual void step();

protected:
    // The picture is made by the caller (nil: the board billboard of the owner).
    RewardBillboardPrimitive(InteractiveRewardDriveStar* owner, int32_t rewardType, int64_t value, int64_t quantity,
                             const Rect& rect, Ref<BillboardPrimitive> picture);
    void applyState();
    void setPlace(const Vertex& position) { position_ = position; }

private:
    void animate(const Ref<BillboardAnimation>& animation);
    // The texture of its type, when it has none yet.
    void setupTexture();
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

class RewardBillboardPrimitive2D : public RewardBillboardPrimitive {
    DECLARE_CLASS(RewardBillboardPrimitive2D, RewardBillboardPrimitive)
public:
    // Shown at once over its pile with the text.
    RewardBillboardPrimitive2D(InteractiveRewardDriveStar* owner, int32_t rewardType, int64_t value, int64_t quantity,
                               const Rect& rect, const Ref<RewardBillboardPrimitive>& associatedBillboard, const String& text);

    // "+2000", or a minus sign and the magnitude: the count for items, mastery and skills,
    // the value for the rest.
    static String countText(const RewardBillboardPrimitive& billboard);

    const Ref<RewardBillboardPrimitive>& associatedBillboard() const { return associatedBillboard_; }
    bool carriesReward() const override { return false; }
    // The label has no motion of its own; starting it only marks it.
    bool startRewardAnimationWithDelay(double delay) override;
    bool startCollectAnimation() override { return false; }
    bool startAutoCollectAnimation() override;
    bool canCollect() const override { return false; }
    // Its pile arrived or was dropped.
    bool canRemove() const override;
    // Stands over its pile.
    void step() override;

private:
    Ref<RewardBillboardPrimitive> associatedBillboard_;
};
