#pragma once
// One queued input of the board: what happened, where on the screen, the pinch factor,
// and whether a drag may scroll the screen. Made by the raw input handler between frames,
// handed out as the object of an input notification inside the next frame.

#include <cstdint>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "vannic/framework/Scene/SceneInput.h"

class InputWrapper : public Object, public SceneTouchInput {
    DECLARE_CLASS(InputWrapper, Object)
public:
    // The input kinds.
    enum Action : int32_t {
        kTouchDown = 0,
        kTouchUp = 1,
        kDoubleTouchDown = 2,
        kDrag = 3,
        kDragEnd = 4,
        kZoom = 5,
        kDragNoScroll = 6,  // a drag that never scrolls; queued by other producers
    };

    InputWrapper() = default;
    InputWrapper(int32_t action, const Point& point1, const Point& point2, float zoom)
        : action_(action), point1_(point1), point2_(point2), zoom_(zoom) {}

    int32_t action() const { return action_; }
    void setAction(int32_t action) { action_ = action; }
    // The touch point; for a drag the previous point; for a pinch the centre.
    const Point& point1() const override { return point1_; }
    void setPoint1(const Point& point) { point1_ = point; }
    // For a drag the current point; zero otherwise.
    const Point& point2() const { return point2_; }
    void setPoint2(const Point& point) { point2_ = point; }
    // The pinch factor: below 1 zooms in; 0 for other kinds.
    float zoom() const { return zoom_; }
    void setZoom(float zoom) { zoom_ = zoom; }
    // Set by the dispatcher for drags.
    bool scroll() const { return scroll_; }
    void setScroll(bool scroll) { scroll_ = scroll; }

private:
    int32_t action_ = kTouchDown;
    Point point1_;
    Point point2_;
    float zoom_ = 0;
    bool scroll_ = false;
};
