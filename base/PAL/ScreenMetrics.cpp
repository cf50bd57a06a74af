#include "base/PAL/ScreenMetrics.h"

#include <algorithm>

#include "base/PAL/Device.h"
#include "base/platform/device/ScreenProfile.h"

namespace {

struct ScreenCache {
    double scale = 0;
    double width = -1;
    double height = -1;
    double largest = -1;
    bool baseOrientationLandscape = false;
};

ScreenCache& screenCache() {
    static ScreenCache c;
    return c;
}

std::function<long long()>& orientationSource() {
    static std::function<long long()> source;
    return source;
}

bool isPhoneIdiom() { return ScreenProfile::current().idiom == UserInterfaceIdiom::Phone; }

}  // namespace

double ScreenMetrics::width() {
    if (screenCache().width < 0) screenCache().width = ScreenProfile::current().portraitSize.height;
    return screenCache().width;
}

double ScreenMetrics::height() {
    if (screenCache().height < 0) screenCache().height = ScreenProfile::current().portraitSize.width;
    return screenCache().height;
}

double ScreenMetrics::largestDimension() {
    if (screenCache().largest < 0) screenCache().largest = std::max(width(), height());
    return screenCache().largest;
}

Point ScreenMetrics::pointInOrientation(const Point& native, long long orientation) {
    const double w = width();
    const double h = height();
    const double x = native.x;
    const double y = native.y;
    if (baseOrientationLandscape()) {
        switch (orientation) {
            case kOrientationLandscapeRight:
            case kOrientationLandscapeLeft: return {x, y};
            case kOrientationPortrait: return {y, h - x};
            default: return {y, w - x};
        }
    }
    switch (orientation) {
        case kOrientationPortrait: return {x, y};
        case kOrientationLandscapeLeft: return {w - y, x};
        case kOrientationLandscapeRight: return {y, h - x};
        default: return {h - x, w - y};
    }
}

double ScreenMetrics::landscapeAspect() { return width() / height(); }

long long ScreenMetrics::currentOrientation() {
    const auto& source = orientationSource();
    return source ? source() : 0;
}

bool ScreenMetrics::orientationIsLandscape() {
    const long long o = currentOrientation();
    return o == kOrientationLandscapeLeft || o == kOrientationLandscapeRight;
}

double ScreenMetrics::orientedWidth() { return orientationIsLandscape() ? width() : height(); }
double ScreenMetrics::orientedHeight() { return orientationIsLandscape() ? height() : width(); }
double ScreenMetrics::orientedLandscapeAspect() { return orientedWidth() / orientedHeight(); }

Rect ScreenMetrics::rect() { return makeRect(0, 0, width(), height()); }
Rect ScreenMetrics::flippedRect() { return makeRect(0, 0, height(), width()); }
Rect ScreenMetrics::orientedRect() { return makeRect(0, 0, orientedWidth(), orientedHeight()); }
Rect ScreenMetrics::iphoneLandscapeRect() { return makeRect(0, 0, 480, 320); }

Point ScreenMetrics::center() {
    return Point{static_cast<double>(static_cast<int>(orientedWidth()) / 2),
                 static_cast<double>(static_cast<int>(orientedHeight()) / 2)};
}

// The screen here always answers in fixed portrait terms, the behaviour the base
// orientation was introduced for, so only the flag decides.
bool ScreenMetrics::baseOrientationLandscape() { return screenCache().baseOrientationLandscape; }

void ScreenMetrics::setBaseOrientationLandscape(bool landscape) { screenCache().baseOrientationLandscape = landscape; }

long long ScreenMetrics::adjustOrientationForJuice(long long orientation) {
    if (!baseOrientationLandscape()) return orientation;
    switch (orientation) {
    case kOrientationPortrait: return kOrientationLandscapeRight;
    case kOrientationPortraitUpsideDown: return kOrientationLandscapeLeft;
    case kOrientationLandscapeRight: return kOrientationPortrait;
    case kOrientationLandscapeLeft: return kOrientationPortraitUpsideDown;
    default: return kOrientationLandscapeLeft;
    }
}

double ScreenMetrics::scale() {
    if (screenCache().scale == 0) {
        const double s = ScreenProfile::current().scale;
        screenCache().scale = s > 0 ? s : 1.0;
    }
    return screenCache().scale;
}

double ScreenMetrics::scaleUsingOpenGL(double scale) {
    if (scale < 0.5) return 0.5;
    if (scale < 1) return 1;
    if (scale > 4) return 8;
    if (scale > 2) return 4;
    if (scale > 1) return 2;
    return scale;
}

bool ScreenMetrics::isRetina4Display() { return isPhoneIdiom() && landscapeAspect() > 1.5; }
bool ScreenMetrics::isIphone6Display() { return isPhoneIdiom() && width() == 667; }
bool ScreenMetrics::isIphone6PlusDisplay() { return isPhoneIdiom() && width() == 736; }

String ScreenMetrics::platform() {
    String machine = Device::machine();
    return machine.isEmpty() ? String("unknown") : machine;
}

void ScreenMetrics::setOrientationSource(std::function<long long()> source) { orientationSource() = std::move(source); }

void ScreenMetrics::resetCachedValues() { screenCache() = ScreenCache{}; }
