#pragma once
// The device as the views see it: its physical orientation. Nothing on this platform
// reports one, so it changes only when the program sets it; each change is posted.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class UIDevice : public Object {
    DECLARE_CLASS(UIDevice, Object)
    DECLARE_SINGLETON(UIDevice)
public:
    static constexpr const char* kOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";
    // Device orientations as the platform numbers them.
    enum : long {
        OrientationUnknown = 0,
        OrientationPortrait = 1,
        OrientationPortraitUpsideDown = 2,
        OrientationLandscapeLeft = 3,
        OrientationLandscapeRight = 4,
        OrientationFaceUp = 5,
        OrientationFaceDown = 6,
    };

    static UIDevice& currentDevice() { return instance(); }
    long orientation() const { return orientation_; }
    // Values outside 0-6 are refused with a log line; a change posts the notification
    // (object: the device).
    void setOrientation(long orientation);

private:
    long orientation_ = OrientationUnknown;
};
