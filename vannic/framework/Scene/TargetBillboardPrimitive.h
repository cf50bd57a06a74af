#pragma once
// A billboard that marks a target: its own texture at its normal size and, when animated, a
// second texture over it that pulses between two scales. It can stay where it was placed
// instead of following its owner, and fade out by a fixed alpha step per drawn frame.
// Main thread only.

#include "vannic/framework/Scene/BillboardPrimitive.h"

class TargetBillboardPrimitive : public BillboardPrimitive {
    DECLARE_CLASS(TargetBillboardPrimitive, BillboardPrimitive)
public:
    TargetBillboardPrimitive() : TargetBillboardPrimitive(nullptr) {}
    explicit TargetBillboardPrimitive(DriveStar* owner);
    ~TargetBillboardPrimitive() override;

    // "empty" hides the whole billboard, its own texture too; nil changes nothing.
    void setTextureFile2(const String& file);
    // The pulse from its largest scale.
    void restartAnimation() { time_ = 0; }
    // From full alpha down by fadingSpeed per drawn frame; stops by itself at 0.
    void startFading();
    // Fixed billboards stay at their local position.
    void updateWorldPosition() override;
    void performDraw() override;

    float time() const { return time_; }
    float animationSpeed() const { return animationSpeed_; }
    void setAnimationSpeed(float speed) { animationSpeed_ = speed; }
    float animationSizeStart() const { return animationSizeStart_; }
    void setAnimationSizeStart(float size) { animationSizeStart_ = size; }
    float animationSizeEnd() const { return animationSizeEnd_; }
    void setAnimationSizeEnd(float size) { animationSizeEnd_ = size; }
    bool animated() const { return animated_; }
    void setAnimated(bool animated) { animated_ = animated; }
    uint64_t texKey2() const { return texKey2_; }
    void setTexKey2(uint64_t key) { texKey2_ = key; }
    bool isMovingWithOwner() const { return isMovingWithOwner_; }
    void setIsMovingWithOwner(bool moving) { isMovingWithOwner_ = moving; }
    bool fading() const { return fading_; }
    void setFading(bool fading) { fading_ = fading; }
    float fadingSpeed() const { return fadingSpeed_; }
    void setFadingSpeed(float speed) { fadingSpeed_ = speed; }
    uint32_t animatedDrawObjKey() const { return animatedDrawObjKey_; }
    CRDrawPropertyProxy& animatedDrawProperty() { return animatedDrawProperty_; }

private:
    float time_ = 0;
    float animationSpeed_ = 0.2f;
    float animationSizeStart_ = 0.7f;
    float animationSizeEnd_ = 1.0f;
    bool animated_ = false;
    uint64_t texKey2_ = 0;
    bool isMovingWithOwner_ = true;
    bool fading_ = false;
    float fadingSpeed_ = 0.1f;
    uint32_t animatedDrawObjKey_ = 0;
    CRDrawPropertyProxy animatedDrawProperty_;
};
