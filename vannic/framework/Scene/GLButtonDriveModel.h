#pragma once
// A push button drawn in the game world. It follows the game's touch notifications, plays a
// tap sound when a touch starts on it, shows itself selected while the finger stays on it,
// and reports a tap that starts and ends on it through touchUpInside. Derived buttons give
// the action, the sound and a drive star of the GLButtonDriveStar kind. Main thread only.

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"

class Notification;

class GLButtonDriveModel : public DriveModel {
    DECLARE_CLASS(GLButtonDriveModel, DriveModel)
public:
    // Enabled, and listening to touch down, touch up, double touch and drag end.
    GLButtonDriveModel();
    ~GLButtonDriveModel() override;

    // NO while hidden, else whether enabled.
    bool canInteractWith() const { return !hidden_ && enabled_; }
    // A point in screen points: does the picking line through it hit the drive star?
    virtual bool intersectsWithPoint(const Point& point);
    void handleTouchDown(const Notification& notification);
    // A drag of a touch that started on the button: selected while it stays on it.
    void handleTouchMoved(const Point& point);
    // Ends the touch (touch up, double touch, drag end): inside sends touchUpInside.
    void handleTouchUp(const Notification& notification);
    virtual void touchUpInside() {}
    virtual String tapSound() const { return "tap"; }

    bool enabled() const { return enabled_; }
    // A change redraws the drive star.
    void setEnabled(bool enabled);
    bool selected() const { return selected_; }
    // Shows at the next refresh.
    void setSelected(bool selected) { selected_ = selected; }
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) override;
    bool initialTouchDownInside() const { return initialTouchDownInside_; }
    void setInitialTouchDownInside(bool inside) { initialTouchDownInside_ = inside; }

private:
    bool enabled_ = true;
    bool selected_ = false;
    bool hidden_ = false;
    bool initialTouchDownInside_ = false;
};
