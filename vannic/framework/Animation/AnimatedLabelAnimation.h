#pragma once
// A floating label: from where its billboard stands it moves a fixed distance on the
// screen (the game's offset, scaled to the screen) while it fades or grows as its targets
// say. Following the camera, its start stays over the billboard's world point while the
// view moves. The scene layer it is drawn in answers the projections; a layer that shows
// nothing answers zeros. Main thread only.

#include "vannic/framework/Animation/BillboardAnimation.h"

class AnimatedLabelAnimation : public BillboardAnimation {
    DECLARE_CLASS(AnimatedLabelAnimation, BillboardAnimation)
public:
    AnimatedLabelAnimation() = default;
    explicit AnimatedLabelAnimation(Ref<BillboardSceneLayer> layer) : BillboardAnimation(std::move(layer)) {}

    bool moveWithCamera() const { return moveWithCamera_; }
    void setMoveWithCamera(bool move) { moveWithCamera_ = move; }
    // From start to target in points before the screen's scaling.
    void setEndPointOffset(const Point& offset) { endPointOffset_ = offset; }
    // The scaled offset, taken when the motion starts.
    const Point& endPointPixelOffset() const { return endPointPixelOffset_; }

    void update() override;
    // Flies even when the target lies off the screen.
    Vertex position() override;

protected:
    void initAnimation() override;

private:
    void placeFromStart();

    bool moveWithCamera_ = false;
    Vertex oldCameraPosition_;
    Point endPointOffset_{};
    Point endPointPixelOffset_{};
};
