#pragma once
// The prize wheel: equal wedges with a colour, an optional item picture and an optional
// amount, turned by a finger; a flick starts a spin that keeps turning until the caller
// names the landing wedge (the server decides it), then slows onto that wedge. A spin's
// start and end are posted as notifications the dialogs observe. Main thread only.

#include <optional>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Events/SpinWheelMotion.h"

class GraphicsContext;

class SpinWheelView : public UIView, public CAAnimationDelegate {
    DECLARE_CLASS(SpinWheelView, UIView)
public:
    static constexpr const char* kStartedNotification = "WheelAnimationStartedNotification";
    static constexpr const char* kFinishedNotification = "WheelAnimationFinishedNotification";
    static constexpr double kDefaultRadius = 125;

    SpinWheelView() = default;
    static Ref<SpinWheelView> initWithRadius(float radius, const Ref<Array>& wedges);
    // The wheel's wedges and radius (half the frame's height, scaled up on tablets); the
    // view keeps its own frame.
    void setFrameWithWedges(const Rect& frame, const Ref<Array>& wedges);
    // The landing wedge; the landing starts when the current turn ends.
    void spinToIndex(uint32_t index);

    void drawRect(const Rect& rect) override;
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet&, UIEvent*) override {}
    void animationDidStop(CAAnimation* animation, bool finished) override;

    int32_t indexCount() const { return rotation_.wedges(); }
    float radius() const { return radius_; }
    bool animationLock() const { return animationLock_; }
    const spin_wheel::Rotation& rotation() const { return rotation_; }
    uint32_t currentValueIndex() const { return rotation_.currentIndex(); }
    // Draws wedge i's colour, picture and amount around the centre, wheel unrotated.
    void drawWedges(GraphicsContext& context) const;

private:
    void addWedgeViews();
    void setWheelStartingPosition();
    void keepSpin();
    void land();
    void animateTo(double target, double duration, const char* timing, const char* key);
    bool isAttached(const CAAnimation* animation, const char* key) const;
    void showRotation();
    Point wheelCentre() const;
    double scaling() const;

    Ref<Array> wedges_;
    spin_wheel::Rotation rotation_{0};
    std::optional<spin_wheel::Flick> flick_;
    std::vector<spin_wheel::Sample> samples_;
    float radius_ = 0;
    bool animationLock_ = false;
    bool hasServerResult_ = false;
    uint32_t nextValueIndex_ = 0;
};
