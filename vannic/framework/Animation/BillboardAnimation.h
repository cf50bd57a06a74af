#pragma once
// One animation of a billboard: it takes the billboard's state when started (position,
// offset, size, alpha), waits its delay, then moves its progress (interpolate) from 0 to 1
// over its duration, measured on the application clock; with an acceleration, the progress
// grows instead by a speed that grows by the acceleration each second (up to the maximum
// speed, when one is set), and ends at the latest when the duration has passed. A repeating
// animation starts again at its end, without its first delay. Targets below 0 are not
// animated: the value is the billboard's own, as last given. A screen-point target flies the billboard across
// the screen through the animation's scene layer. When the progress first rises above 0 the
// animation calls initAnimation. Main thread only.

#include <limits>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/String.h"

// What an animation reads from and gives back to its billboard.
struct BillboardAnimationState {
    Vertex position;
    Vertex offset;
    float width = 0;
    float height = 0;
    float alpha = 255;
};

// The projections of the scene the billboard is drawn in. This one shows nothing and
// answers zeros.
class BillboardSceneLayer : public Object {
    DECLARE_CLASS(BillboardSceneLayer, Object)
public:
    BillboardSceneLayer() = default;
    // Where a world point shows on the screen (points), and the world point at height 0 under
    // a screen point.
    virtual Point screenPointOf(const Vertex& worldPoint) { return {}; }
    virtual Vertex worldPointOf(const Point& screenPoint) { return {}; }
    virtual Vertex cameraPosition() { return {}; }
};

class BillboardAnimation : public Object {
    DECLARE_CLASS(BillboardAnimation, Object)
public:
    static constexpr double kNotStarted = std::numeric_limits<double>::lowest();

    BillboardAnimation() : BillboardAnimation(nullptr) {}
    // Without a layer, the one that shows nothing.
    explicit BillboardAnimation(Ref<BillboardSceneLayer> sceneLayer);

    // Takes the start state and starts now; the progress goes back to 0.
    virtual void startWith(const BillboardAnimationState& state);
    // The billboard's present values, which the values without a target follow; the start
    // state until given.
    void setBillboardState(const BillboardAnimationState& state) { billboard_ = state; }
    const BillboardAnimationState& billboardState() const { return billboard_; }
    // Starts now when not started; stop returns to not started (progress held at 0).
    void start();
    void stop();
    bool isStarted() const { return startTime_ != kNotStarted; }
    // Advances the progress from the time passed since the start less the delay.
    virtual void update();

    double delay() const { return delay_; }
    // A negative delay holds the animation at its start.
    void setDelay(double delay) { delay_ = delay; }
    double duration() const { return duration_; }
    // Zero or less ends the animation as soon as its delay has passed.
    void setDuration(double duration) { duration_ = duration; }
    bool repeat() const { return repeat_; }
    void setRepeat(bool repeat) { repeat_ = repeat; }
    // Progress per second, its growth per second and its cap (0: none).
    double speed() const { return speed_; }
    void setSpeed(double speed) { speed_ = speed; }
    double acceleration() const { return acceleration_; }
    void setAcceleration(double acceleration) { acceleration_ = acceleration; }
    double maxSpeed() const { return maxSpeed_; }
    void setMaxSpeed(double maxSpeed) { maxSpeed_ = maxSpeed; }
    double lastAnimationTime() const { return lastAnimationTime_; }
    double interpolate() const { return interpolate_; }
    bool hasStarted() const { return interpolate_ > 0; }
    bool hasEnded() const { return interpolate_ >= 1; }

    const BillboardAnimationState& startState() const { return start_; }
    double startTime() const { return startTime_; }
    const Point& startScreenPoint() const { return startScreenPoint_; }
    void setStartScreenPoint(const Point& point) { startScreenPoint_ = point; }
    // Used when both coordinates are 0 or more.
    const Point& targetScreenPoint() const { return targetScreenPoint_; }
    void setTargetScreenPoint(const Point& point) { targetScreenPoint_ = point; }
    // Each used when its y is 0 or more.
    const Vertex& targetWorldPoint() const { return targetWorldPoint_; }
    void setTargetWorldPoint(const Vertex& point) { targetWorldPoint_ = point; }
    const Vertex& targetOffset() const { return targetOffset_; }
    void setTargetOffset(const Vertex& offset) { targetOffset_ = offset; }
    float targetWidth() const { return targetWidth_; }
    void setTargetWidth(float width) { targetWidth_ = width; }
    float targetHeight() const { return targetHeight_; }
    void setTargetHeight(float height) { targetHeight_ = height; }
    float targetAlpha() const { return targetAlpha_; }
    void setTargetAlpha(float alpha) { targetAlpha_ = alpha; }
    BillboardSceneLayer& sceneLayer() const { return *sceneLayer_; }
    // Nil: the layer that shows nothing.
    void setSceneLayer(Ref<BillboardSceneLayer> layer) { sceneLayer_ = layer ? std::move(layer) : make<BillboardSceneLayer>(); }

    // Where and how the billboard is drawn now.
    virtual Point screenPoint() const;
    virtual Vertex position();
    virtual Vertex offset();
    virtual float width();
    virtual float height();
    virtual float alpha();
    // Whether position() follows a target rather than the billboard's own place.
    bool positionIsAnimated() const {
        return (interpolate_ > 0 && targetScreenPoint_.x >= 0 && targetScreenPoint_.y >= 0) || targetWorldPoint_.y >= 0;
    }
    // The texture to show; empty keeps the billboard's own.
    virtual String texture() const { return {}; }
    // The application clock, seconds.
    static double now();

protected:
    // The motion starts (progress first above 0): the start screen point is taken here.
    virtual void initAnimation();
    // YES spreads repeated animations: each cycle then starts 1 to 10 whole seconds later.
    virtual bool shouldHaveRandomDelay() const { return false; }
    // From the start value to the target; the billboard's own value without a target.
    float towards(float from, float to, float own) const { return to < 0 ? own : from + static_cast<float>(interpolate_) * (to - from); }

private:
    Ref<BillboardSceneLayer> sceneLayer_;
    BillboardAnimationState start_;
    BillboardAnimationState billboard_;
    double startTime_ = kNotStarted;
    double delay_ = 0;
    double duration_ = 0;
    bool repeat_ = false;
    double speed_ = 0;
    double acceleration_ = 0;
    double maxSpeed_ = 0;
    double lastAnimationTime_ = 0;
    double interpolate_ = 0;
    Point startScreenPoint_{};
    Point targetScreenPoint_{-1, -1};
    Vertex targetWorldPoint_{0, -1, 0};
    Vertex targetOffset_{0, -1, 0};
    float targetWidth_ = -1;
    float targetHeight_ = -1;
    float targetAlpha_ = -1;
};
