#pragma once
// The base of full screens that handle their own touches (the mining screen): the same
// gestures with the same thresholds as the board's raw input, handed to the screen's
// gesture operations at once, inside the touch callback, without queueing or
// notifications. The gesture operations do nothing here; a screen overrides those it
// needs. The page's touches reach it after the UI layers have passed them on. Main thread
// only.

#include <cstdint>
#include <vector>

#include "vannic/framework/GameController/TouchGestures.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

class TouchViewController : public VannicViewController, private TouchGestureSink {
    DECLARE_CLASS(TouchViewController, VannicViewController)
public:
    using VannicViewController::VannicViewController;

    // ---- the page's touches, as the platform delivers them ----
    void handleTouchesBegan(const TouchSet& touches, UIEvent* event) override;
    void handleTouchesMoved(const TouchSet& touches, UIEvent* event) override;
    void handleTouchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;

    // ---- the same, as one finger each ----
    using VannicViewController::touchesBegan;
    using VannicViewController::touchesMoved;
    using VannicViewController::touchesEnded;
    void touchesBegan(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
        gestures_.touchesBegan(touches, allTouches);
    }
    void touchesMoved(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
        gestures_.touchesMoved(touches, allTouches);
    }
    void touchesEnded(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
        gestures_.touchesEnded(touches, allTouches);
    }
    void touchesCancelled(const std::vector<RawTouch>& touches, const std::vector<RawTouch>& allTouches) {
        gestures_.touchesEnded(touches, allTouches);
    }

    // ---- gesture operations ----
    virtual void touchDown(const Point& point) {}
    virtual void draggedFrom(const Point& from, const Point& to) {}
    virtual void zoom(const Point& center, float factor) {}
    virtual void touchUp(const Point& point) {}
    virtual void doubleTouchDown(const Point& point) {}
    virtual void dragEnd(const Point& point) {}

    // ---- coordinates ----
    // YES from platform level 8 on (compared as numbers), where touch locations already
    // are in screen coordinates of the current orientation.
    bool usesRawScreenCoords() const;
    // Before that, turned from the native portrait frame by the raw input handler's
    // orientation.
    Point coord(const Point& nativePoint) const override;
    Point coordForTouch(const RawTouch& touch) const { return coord(touch.location); }
    Point coordForLastTouch(const RawTouch& touch) const { return coord(touch.previousLocation); }

    bool touchDetected() const { return gestures_.touchDetected(); }
    void setTouchDetected(bool detected) { gestures_.setTouchDetected(detected); }
    const TouchGestures& gestures() const { return gestures_; }

private:
    void gestureTouchDown(const Point& point) override { touchDown(point); }
    void gestureDraggedFrom(const Point& from, const Point& to) override { draggedFrom(from, to); }
    void gestureZoom(const Point& center, float factor) override { zoom(center, factor); }
    void gestureTouchUp(const Point& point) override { touchUp(point); }
    void gestureDoubleTouchDown(const Point& point) override { doubleTouchDown(point); }
    void gestureDragEnd(const Point& point) override { dragEnd(point); }

    TouchGestures gestures_{*this};
};
