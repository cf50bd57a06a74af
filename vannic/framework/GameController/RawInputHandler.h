#pragma once
// The board's touch input: the game view hands it every touch callback; it converts the
// touch points to screen coordinates of the current interface orientation, recognises
// taps, double taps, drags and pinches, and queues one input record per gesture with the
// game input handler for the next frame. Every single-finger touch also goes to the
// entity-component engine's own queue. Its orientation is the one the screen metrics
// report. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/GameController/TouchGestures.h"

class RawInputHandler : public Object, private TouchGestureSink {
    DECLARE_CLASS(RawInputHandler, Object)
    DECLARE_SINGLETON(RawInputHandler)
public:
    // Makes the screen metrics read the shared handler's orientation.
    RawInputHandler();
    // Replaces the shared handler.
    static void setInstance(const Ref<RawInputHandler>& handler) { SingletonSlot<RawInputHandler>::install(handler); }

    void touchesBegan(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
        gestures_.touchesBegan(touches, allTouches);
    }
    void touchesMoved(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
        gestures_.touchesMoved(touches, allTouches);
    }
    void touchesEnded(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
        gestures_.touchesEnded(touches, allTouches);
    }
    // Ends the gesture; the entity-component queue hears a cancelled touch.
    void touchesCancelled(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches);

    // A native window point in screen coordinates of the current orientation.
    Point coord(const Point& nativePoint) const override;
    Point coordForTouch(const RawTouch& touch) const { return coord(touch.location); }
    Point coordForLastTouch(const RawTouch& touch) const { return coord(touch.previousLocation); }

    // 1 portrait, 2 upside down, 3 landscape right, 4 landscape left.
    int64_t orientation() const { return orientation_; }
    void setOrientation(int64_t orientation) { orientation_ = orientation; }
    bool touchDetected() const { return gestures_.touchDetected(); }
    void setTouchDetected(bool detected) { gestures_.setTouchDetected(detected); }
    const TouchGestures& gestures() const { return gestures_; }

private:
    void gestureTouchDown(const Point& point) override;
    void gestureDraggedFrom(const Point& from, const Point& to) override;
    void gestureZoom(const Point& center, float factor) override;
    void gestureTouchUp(const Point& point) override;
    void gestureDoubleTouchDown(const Point& point) override;
    void gestureDragEnd(const Point& point) override;
    void singleFingerTouch(const RawTouch& touch) override;

    TouchGestures gestures_{*this};
    int64_t orientation_ = 0;
};
