#include "vannic/framework/ShellScreens/TouchViewController.h"

#include "base/PAL/Device.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/ui/UIEvent.h"
#include "vannic/framework/GameController/RawInputHandler.h"

DEFINE_CLASS(TouchViewController)

namespace {
// The fingers of a callback at their window points; the platform's callbacks carry no
// event only when a test calls them.
std::vector<RawTouch> rawTouches(const TouchSet& touches) {
    std::vector<RawTouch> raw;
    raw.reserve(touches.size());
    for (const Ref<UITouch>& touch : touches)
        raw.push_back(RawTouch{touch->locationInView(nullptr), touch->previousLocationInView(nullptr), touch->tapCount(),
                               static_cast<int64_t>(touch->phase())});
    return raw;
}
std::vector<RawTouch> allRawTouches(const TouchSet& touches, UIEvent* event) {
    return rawTouches(event ? event->allTouches() : touches);
}
}  // namespace

void TouchViewController::handleTouchesBegan(const TouchSet& touches, UIEvent* event) {
    gestures_.touchesBegan(rawTouches(touches), allRawTouches(touches, event));
}

void TouchViewController::handleTouchesMoved(const TouchSet& touches, UIEvent* event) {
    gestures_.touchesMoved(rawTouches(touches), allRawTouches(touches, event));
}

void TouchViewController::handleTouchesEnded(const TouchSet& touches, UIEvent* event) {
    gestures_.touchesEnded(rawTouches(touches), allRawTouches(touches, event));
}

void TouchViewController::touchesCancelled(const TouchSet& touches, UIEvent* event) {
    gestures_.touchesEnded(rawTouches(touches), allRawTouches(touches, event));
}

bool TouchViewController::usesRawScreenCoords() const { return Device::platformLevelAtLeast("8"); }

Point TouchViewController::coord(const Point& native) const {
    if (usesRawScreenCoords()) return native;
    const double w = ScreenMetrics::width();
    const double h = ScreenMetrics::height();
    switch (RawInputHandler::instance().orientation()) {
        case ScreenMetrics::kOrientationPortrait: return native;
        case ScreenMetrics::kOrientationLandscapeLeft: return {w - native.y, native.x};
        case ScreenMetrics::kOrientationLandscapeRight: return {native.y, h - native.x};
        default: return {h - native.x, w - native.y};
    }
}
