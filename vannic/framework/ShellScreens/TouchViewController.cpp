#include "vannic/framework/ShellScreens/TouchViewController.h"

#include <cctype>

#include "base/PAL/Device.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/ui/UIEvent.h"
#include "vannic/framework/GameController/RawInputHandler.h"

DEFINE_CLASS(TouchViewController)

int TouchViewController::compareVersions(const String& a, const String& b) {
    const std::string_view x = a.view();
    const std::string_view y = b.view();
    size_t i = 0, j = 0;
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < x.size() && j < y.size()) {
        if (isDigit(x[i]) && isDigit(y[j])) {
            // Compare the runs by value: skip leading zeros, then the longer run is larger.
            while (i < x.size() && x[i] == '0') ++i;
            while (j < y.size() && y[j] == '0') ++j;
            size_t i2 = i, j2 = j;
            while (i2 < x.size() && isDigit(x[i2])) ++i2;
            while (j2 < y.size() && isDigit(y[j2])) ++j2;
            if (i2 - i != j2 - j) return i2 - i < j2 - j ? -1 : 1;
            if (const int c = x.substr(i, i2 - i).compare(y.substr(j, j2 - j)); c != 0) return c < 0 ? -1 : 1;
            i = i2;
            j = j2;
            continue;
        }
        if (x[i] != y[j]) return static_cast<unsigned char>(x[i]) < static_cast<unsigned char>(y[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < x.size()) return 1;
    if (j < y.size()) return -1;
    return 0;
}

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

String TouchViewController::systemVersion() const { return Device::platformLevel(); }

bool TouchViewController::usesRawScreenCoords() const { return compareVersions(systemVersion(), "8") >= 0; }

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
