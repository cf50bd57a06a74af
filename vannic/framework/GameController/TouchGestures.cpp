#include "vannic/framework/GameController/TouchGestures.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/MathUtil.h"
#include "vannic/framework/GameController/GameControllerServices.h"

namespace {
// Pinch steps closer to 1 than this are finger jitter.
constexpr double kZoomRatioHigh = 1.01;
constexpr double kZoomRatioLow = 0.99;

int64_t countOf(const std::vector<RawTouch>& touches) { return static_cast<int64_t>(touches.size()); }

// The touch with the phase of the callback it came with; a cancelled end stays cancelled.
RawTouch inPhase(const RawTouch& touch, int64_t phase) {
    RawTouch stamped = touch;
    if (!(phase == 3 && touch.phase == 4)) stamped.phase = phase;
    return stamped;
}
}  // namespace

void TouchGestures::touchesBegan(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
    if (touches.empty()) return;
    GameControllerServices& services = GameControllerServices::instance();
    const RawTouch& touch = touches.front();
    const int64_t count = countOf(allTouches);
    services.setTouchInProgress(true);
    touchDetected_ = true;
    const Point point = sink_.coord(touch.location);
    firstTouchInView_ = point;
    hasInputMoved_ = false;
    if (services.debugBillboardSelection()) {
        if (count == 1) services.handleDebugTouchDownAtPoint(point);
        return;
    }
    if (count == 1) {
        sink_.gestureTouchDown(point);
    } else if (count == 2) {
        previousTouch1_ = sink_.coord(allTouches[0].location);
        previousTouch2_ = sink_.coord(allTouches[1].location);
    }
    lastTouchesCount_ = count;
    if (count == 1) sink_.singleFingerTouch(inPhase(touch, 0));
}

void TouchGestures::touchesMoved(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
    if (touches.empty()) return;
    GameControllerServices& services = GameControllerServices::instance();
    if (services.debugBillboardSelection()) return;
    const RawTouch& touch = touches.front();
    const int64_t count = countOf(allTouches);
    services.setTouchInProgress(true);
    touchDetected_ = true;
    if (count == 1) {
        sink_.singleFingerTouch(inPhase(touch, 1));
        const Point current = sink_.coord(touch.location);
        const float threshold = ConfigManager::instance().C_UI_DRAGGING_MIN_DISTANCE();
        if (MathUtil::distanceBetweenPoint1(firstTouchInView_, current) > threshold || hasInputMoved_) {
            sink_.gestureDraggedFrom(sink_.coord(touch.previousLocation), current);
            hasInputMoved_ = true;
        }
    } else if (count == 2) {
        pinch(allTouches);
    }
    lastTouchesCount_ = count;
}

void TouchGestures::pinch(const std::vector<RawTouch>& allTouches) {
    GameControllerServices& services = GameControllerServices::instance();
    const Point a = sink_.coord(allTouches[0].location);
    const Point b = sink_.coord(allTouches[1].location);
    const bool continuing = lastTouchesCount_ == 2;
    if (continuing) services.testShouldEnterDebugMode(allTouches, previousTouch1_, previousTouch2_);
    const Point previousA = previousTouch1_;
    const Point previousB = previousTouch2_;
    previousTouch1_ = a;
    previousTouch2_ = b;
    if (!continuing) return;
    const float current = MathUtil::distanceBetweenPoint1(a, b);
    const float previous = MathUtil::distanceBetweenPoint1(previousA, previousB);
    // Fingers on the same point give no ratio (and no finite factor).
    if (!(current > 0) || !(previous > 0)) return;
    const float ratio = current / previous;
    if (ratio > kZoomRatioHigh || ratio < kZoomRatioLow) {
        const Point center{std::trunc((a.x + b.x) / 2), std::trunc((a.y + b.y) / 2)};
        sink_.gestureZoom(center, std::sqrt(previous / current));
    }
}

void TouchGestures::touchesEnded(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
    if (touches.empty()) return;
    GameControllerServices& services = GameControllerServices::instance();
    if (services.debugBillboardSelection()) return;
    const RawTouch& touch = touches.front();
    const int64_t count = countOf(allTouches);
    services.setTouchInProgress(false);
    touchDetected_ = false;
    if (count == 1) {
        sink_.singleFingerTouch(inPhase(touch, 3));
        const Point point = sink_.coord(touch.location);
        if (hasInputMoved_) sink_.gestureDragEnd(point);
        else if (touch.tapCount < 2) sink_.gestureTouchUp(point);
        else sink_.gestureDoubleTouchDown(point);
    }
    lastTouchesCount_ = count;
}
