#pragma once
// A frame of fixed pixel size shown in a window of any size: scaled by one factor until it
// fits, centred, with black bars along the sides it leaves. A window system with high-DPI
// screens gives the mouse's places in window units, fewer than the drawable's pixels.

#include <optional>

#include "base/platform/device/Geometry.h"

struct WindowFit {
    Size frame;     // the frame, pixels
    Size drawable;  // the window's drawable, pixels
    Size window;    // the window in the units of its mouse's places

    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;  // from the top left
        bool operator==(const PixelRect&) const = default;
    };
    // Where the frame is drawn in the drawable; empty when any size is.
    PixelRect frameInDrawable() const;
    // A place in the window to frame pixels; none on a bar or for an empty fit.
    std::optional<Point> toFrame(Point place) const;
    // As toFrame, a place on a bar taken to the nearest edge of the frame: where a press
    // that began on the frame and left it is.
    Point toFrameClamped(Point place) const;

private:
    // The place in frame pixels, inside or not; none for an empty fit.
    std::optional<Point> unclamped(Point place) const;
};
