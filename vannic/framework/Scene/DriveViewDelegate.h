#pragma once
// What the game view hands each frame to: the object that fired it and the seconds since
// the previous frame.

#include "base/platform/foundation/Object.h"

class DriveViewDelegate {
public:
    virtual ~DriveViewDelegate() = default;
    virtual void drawView(const Ref<Object>& sender, double timePassed) = 0;
};
