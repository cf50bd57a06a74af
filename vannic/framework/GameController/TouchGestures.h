#pragma once
// Recognises taps, double taps, drags and two-finger pinches in the touch callbacks of a
// view, with the game's thresholds: a single finger becomes a drag only once it is
// strictly farther than C_UI_DRAGGING_MIN_DISTANCE from where it went down, and a pinch
// step counts only when the finger distance changes by more than 1 %. What it recognises
// goes to its sink at once, in screen coordinates the sink computes. The board's raw
// input handler queues it; touch screens handle it directly. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/GameController/RawTouch.h"

class TouchGestureSink {
public:
    virtual ~TouchGestureSink() = default;
    // A point in the window's native coordinates as a screen point of the current orientation.
    virtual Point coord(const Point& nativePoint) const = 0;
    virtual void gestureTouchDown(const Point& point) = 0;
    virtual void gestureDraggedFrom(const Point& from, const Point& to) = 0;
    // The centre (whole numbers) and the factor: below 1 when the fingers spread.
    virtual void gestureZoom(const Point& center, float factor) = 0;
    virtual void gestureTouchUp(const Point& point) = 0;
    virtual void gestureDoubleTouchDown(const Point& point) = 0;
    virtual void gestureDragEnd(const Point& point) = 0;
    // Every single-finger touch, as it arrives.
    virtual void singleFingerTouch(const RawTouch& touch) {}
};

class TouchGestures {
public:
    explicit TouchGestures(TouchGestureSink& sink) : sink_(sink) {}

    // `touches` are those of the callback (the first one is used), `allTouches` every
    // touch of the event in the event's order. Cancelled is handled as ended.
    void touchesBegan(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches);
    void touchesMoved(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches);
    void touchesEnded(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches);

    // Screen point where the current touch began (the latest finger down).
    const Point& firstTouchInView() const { return firstTouchInView_; }
    // The current single-finger touch has become a drag.
    bool hasInputMoved() const { return hasInputMoved_; }
    // The two finger positions at the previous two-finger callback.
    const Point& previousTouch1() const { return previousTouch1_; }
    const Point& previousTouch2() const { return previousTouch2_; }
    int64_t lastTouchesCount() const { return lastTouchesCount_; }
    bool touchDetected() const { return touchDetected_; }
    void setTouchDetected(bool detected) { touchDetected_ = detected; }

private:
    void pinch(const std::vector<RawTouch>& allTouches);

    TouchGestureSink& sink_;
    Point firstTouchInView_;
    bool hasInputMoved_ = false;
    Point previousTouch1_;
    Point previousTouch2_;
    int64_t lastTouchesCount_ = 0;
    bool touchDetected_ = false;
};
