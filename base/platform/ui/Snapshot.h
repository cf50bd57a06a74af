#pragma once
// Pictures of views, and comparing pictures, so screens can be looked at and checked.

#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/String.h"

class UIImage;
class UIView;

// The view, laid out, with its subviews and layers as they show now, at the scale (0: the
// screen profile's). nil for a view whose size cannot be drawn.
Ref<UIImage> snapshotView(UIView* view, double scale = 0);

struct ImageDifference {
    bool sameSize = false;
    long differingPixels = 0;  // pixels with a channel off by more than the tolerance
    int largestDelta = 0;      // over every channel of every pixel
    bool matches() const { return sameSize && differingPixels == 0; }
};

// Compares straight RGBA channel by channel. When they differ and diffPath is given, a
// PNG there shows differing pixels in red over a faded copy of the expected picture.
ImageDifference compareImages(const UIImage* actual, const UIImage* expected, int tolerance,
                              const String& diffPath = String());
