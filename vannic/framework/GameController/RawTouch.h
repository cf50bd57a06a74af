#pragma once
// One finger as a touch callback reports it: where it is and where it was at the previous
// callback, in the window's native coordinates, and how many quick taps it has made.
// The input handlers take these, so they do not depend on the views that deliver them.

#include <cstdint>

#include "base/platform/device/Geometry.h"

struct RawTouch {
    Point location;
    Point previousLocation;
    int64_t tapCount = 1;
};
