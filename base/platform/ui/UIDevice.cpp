#include "base/platform/ui/UIDevice.h"

#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"

DEFINE_CLASS(UIDevice)

void UIDevice::setOrientation(long orientation) {
    if (orientation < OrientationUnknown || orientation > OrientationFaceDown) {
        LOG_DIAG("UIDevice: no orientation %ld", orientation);
        return;
    }
    if (orientation == orientation_) return;
    orientation_ = orientation;
    NotificationCenter::defaultCenter().post(kOrientationDidChangeNotification, Value(this));
}
