#pragma once
// What the scene reads from a queued touch of the game's input notifications
// ("didReceiveTouchDown", "didReceiveTouchUp", ...): the touch point in screen points. The
// game controller's input object implements it; the scene sits below the controller.

#include "base/platform/device/Geometry.h"

class SceneTouchInput {
public:
    virtual ~SceneTouchInput() = default;
    virtual const Point& point1() const = 0;
};
