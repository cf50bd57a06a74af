#pragma once
// One finger as a touch callback reports it: where it is and where it was at the previous
// callback, in the window's native coordinates, how many quick taps it has made, and the
// platform's phase of the callback (0 began, 1 moved, 3 ended, 4 cancelled).
// The input handlers take these, so they do not depend on the views that deliver them.

#include <cstdint>

#include "base/platform/device/Geometry.h"

struct RawTouch {
    Point location;
    Point previousLocation;
    int64_t tapCount = 1;
    int64_t phase = 0;
};
