#pragma once
// A billboard that owns one BillboardAnimation: every draw advances the animation, copies
// its values onto the billboard (an animated height goes into the offset, the position stays
// on the ground plane), draws, and tells the delegate when the motion starts and when it
// ends. An ended animation is dropped after the frame it ended in. Main thread only.

#include "vannic/framework/Animation/BillboardAnimation.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

class AnimatedBillboardPrimitive;

class AnimatedBillboardDelegate : public Object {
    DECLARE_CLASS(AnimatedBillboardDelegate, Object)
public:
    AnimatedBillboardDelegate() = default;
    virtual void animationStarted(AnimatedBillboardPrimitive* primitive) {}
    virtual void animationEnded(AnimatedBillboardPrimitive* primitive) {}
};

class AnimatedBillboardPrimitive : public BillboardPrimitive {
    DECLARE_CLASS(AnimatedBillboardPrimitive, BillboardPrimitive)
public:
    AnimatedBillboardPrimitive() = default;
    explicit AnimatedBillboardPrimitive(DriveStar* owner) : BillboardPrimitive(owner) {}

    // Keeps the animation and starts it from where this billboard stands, over this
    // billboard's scene layer.
    void animate(const Ref<BillboardAnimation>& animation);
    BillboardAnimation* animation() const { return animation_.get(); }
    void setAnimation(Ref<BillboardAnimation> animation) { animation_ = std::move(animation); }
    AnimatedBillboardDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(Ref<AnimatedBillboardDelegate> delegate) { delegate_ = std::move(delegate); }
    // Hidden billboards still animate.
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    void draw() override;

protected:
    // Hooks for kinds that add effects.
    virtual void animationStarted() {}
    virtual void animationEnded() {}

private:
    // Position, offset, size and alpha (0 to 255, truncated) as the billboard has them now.
    BillboardAnimationState presentState();

    Ref<BillboardAnimation> animation_;
    Ref<AnimatedBillboardDelegate> delegate_;
    bool visible_ = true;
};
