#pragma once
// One animation of a billboard: it takes the billboard's state when started (position,
// offset, size, alpha), waits its delay, then moves an interpolation value t from 0 to 1
// over its duration, measured on the application clock; with an acceleration, t grows
// instead by a speed that grows by the acceleration each second (up to the maximum speed,
// when one is set), and ends at the latest when the duration has passed. The billboard
// draws itself where the animation says. Targets below 0 are not set: the value stays at
// its start. When t first rises above 0 the animation calls initAnimation. Main thread only.

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"

// What an animation reads from and gives back to its billboard.
struct BillboardAnimationState {
    Vertex position;
    Vertex offset;
    float width = 0;
    float height = 0;
    float alpha = 255;
};

class BillboardAnimation : public Object {
    DECLARE_CLASS(BillboardAnimation, Object)
public:
    BillboardAnimation() = default;

    // Takes the start state and the start time; t goes back to 0.
    virtual void startWith(const BillboardAnimationState& state);
    // Advances t from the time passed since the start less the delay.
    virtual void update();

    double delay() const { return delay_; }
    void setDelay(double delay) { delay_ = delay; }
    double duration() const { return duration_; }
    void setDuration(double duration) { duration_ = duration; }
    // Progress per second, its growth per second and its cap (0: none).
    double speed() const { return speed_; }
    double acceleration() const { return acceleration_; }
    void setAcceleration(double acceleration) { acceleration_ = acceleration; }
    double maxSpeed() const { return maxSpeed_; }
    void setMaxSpeed(double maxSpeed) { maxSpeed_ = maxSpeed; }
    double t() const { return t_; }
    bool hasStarted() const { return t_ > 0; }
    bool hasEnded() const { return t_ >= 1; }

    const BillboardAnimationState& start() const { return start_; }
    double startTime() const { return startTime_; }
    const Point& startScreenPoint() const { return startScreenPoint_; }
    void setStartScreenPoint(const Point& point) { startScreenPoint_ = point; }
    const Point& targetScreenPoint() const { return targetScreenPoint_; }
    void setTargetScreenPoint(const Point& point) { targetScreenPoint_ = point; }
    const Vertex& targetPosition() const { return targetPosition_; }
    void setTargetPosition(const Vertex& position) { targetPosition_ = position; }
    void setTargetWidth(float width) { targetWidth_ = width; }
    void setTargetHeight(float height) { targetHeight_ = height; }
    float targetWidth() const { return targetWidth_; }
    float targetHeight() const { return targetHeight_; }
    void setTargetAlpha(float alpha) { targetAlpha_ = alpha; }

    // Where and how the billboard is drawn now.
    virtual Vertex position();
    virtual float width();
    virtual float height();
    virtual float alpha();
    // The application clock, seconds.
    static double now();

protected:
    // The motion starts (t first above 0).
    virtual void initAnimation() {}
    float towards(float from, float to) const { return to < 0 ? from : from + static_cast<float>(t_) * (to - from); }

private:
    BillboardAnimationState start_;
    double startTime_ = 0;
    double delay_ = 0;
    double duration_ = 0;
    double speed_ = 0;
    double acceleration_ = 0;
    double maxSpeed_ = 0;
    double lastAnimationTime_ = 0;
    double t_ = 0;
    Point startScreenPoint_{};
    Point targetScreenPoint_{-1, -1};
    Vertex targetPosition_{-1, -1, -1};
    float targetWidth_ = -1;
    float targetHeight_ = -1;
    float targetAlpha_ = -1;
};
