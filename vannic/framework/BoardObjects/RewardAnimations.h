#pragma once
// The two motions of a reward billboard. RewardAnimation pops it out of its cell: it
// grows to its size while it eases towards its landing point, jumping up and bouncing on
// the ground (and, with a squeezing ratio, squashing as it lands). CollectAnimation flies
// it on a circular arc on the screen to the header (a straight line when start and target
// share a coordinate; no move at all towards a target of (-1, -1)). Main thread only.

#include "vannic/framework/Animation/AnimatedLabelAnimation.h"
#include "vannic/framework/Animation/BillboardAnimation.h"

class RewardAnimation : public BillboardAnimation {
    DECLARE_CLASS(RewardAnimation, BillboardAnimation)
public:
    RewardAnimation();

    Vertex position() override;
    float width() override;
    float height() override;

    bool stable() const { return stable_; }
    float yVelocity() const { return yVelocity_; }

protected:
    void initAnimation() override;

private:
    // The share of the size change made: the size is reached half-way through the ease.
    float sizeFactor() const;
    bool squashes() const;

    float squeezingRatio_ = 0;
    double initSqueezingDuration_ = 0;
    double lastTime_ = 0;
    float yVelocity_ = 0;
    Vertex curPos_;
    Vertex lastPos_;
    bool squeezing_ = false;
    bool stable_ = false;
    double squeezingDuration_ = 0;
    double squeezingStartTime_ = 0;
    float hitVelocity_ = 0;
};

class CollectAnimation : public BillboardAnimation {
    DECLARE_CLASS(CollectAnimation, BillboardAnimation)
public:
    // Over the board's scene.
    CollectAnimation();

    // Recomputes the arc from the start and target screen points.
    void updateAnimationPath();
    Point screenPoint() const override;

    double radius() const { return radius_; }
    // The arc's centre in screen points.
    Point centre() const { return Point{center_.x, -center_.y}; }

protected:
    void initAnimation() override;

private:
    double radius_ = 0;
    Point center_{};
    double startAngle_ = 0;
    double targetAngle_ = 0;
};

// The board's scene as a reward animation's layer: the current scene's projections and camera.
class RewardSceneLayer : public BillboardSceneLayer {
    DECLARE_CLASS(RewardSceneLayer, BillboardSceneLayer)
public:
    RewardSceneLayer() = default;
    Point screenPointOf(const Vertex& worldPoint) override;
    Vertex worldPointOf(const Point& screenPoint) override;
    Vertex cameraPosition() override;
};
