#pragma once
// A floating label: from where its billboard stands it moves a fixed distance on the
// screen (the game's offset, scaled to the screen) while it fades or grows as its targets
// say. Following the camera, its start stays over the billboard's world point while the
// view moves. The scene layer it is drawn in answers the projections; a layer that shows
// nothing answers zeros. Main thread only.

#include "vannic/framework/Animation/BillboardAnimation.h"

// What the label asks of the scene layer it is drawn in.
class LabelSceneLayer : public Object {
    DECLARE_CLASS(LabelSceneLayer, Object)
public:
    LabelSceneLayer() = default;
    // Where a world point shows on the screen (points), and the world point at height 0 under
    // a screen point.
    virtual Point screenPointOf(const Vertex& worldPoint) { return {}; }
    virtual Vertex worldPointOf(const Point& screenPoint) { return {}; }
    virtual Vertex cameraPosition() { return {}; }
};

class AnimatedLabelAnimation : public BillboardAnimation {
    DECLARE_CLASS(AnimatedLabelAnimation, BillboardAnimation)
public:
    AnimatedLabelAnimation() : AnimatedLabelAnimation(nullptr) {}
    explicit AnimatedLabelAnimation(Ref<LabelSceneLayer> layer);

    bool moveWithCamera() const { return moveWithCamera_; }
    void setMoveWithCamera(bool move) { moveWithCamera_ = move; }
    // From start to target in points before the screen's scaling.
    void setEndPointOffset(const Point& offset) { endPointOffset_ = offset; }
    // The scaled offset, taken when the motion starts.
    const Point& endPointPixelOffset() const { return endPointPixelOffset_; }

    void update() override;
    Point screenPoint() const;
    Vertex position() override;

protected:
    void initAnimation() override;

private:
    void placeFromStart();

    Ref<LabelSceneLayer> layer_;
    bool moveWithCamera_ = false;
    Vertex oldCameraPosition_;
    Point endPointOffset_{};
    Point endPointPixelOffset_{};
};
