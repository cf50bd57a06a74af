#pragma once
// The screen in landscape terms: size, scale, orientation, aspect and the device classes
// the layouts tell apart. Sizes are in points. Main thread only.

#include <functional>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/String.h"

class ScreenMetrics {
public:
    ScreenMetrics() = delete;

    // Interface orientations as the platform numbers them.
    static constexpr long long kOrientationPortrait = 1;
    static constexpr long long kOrientationPortraitUpsideDown = 2;
    static constexpr long long kOrientationLandscapeRight = 3;
    static constexpr long long kOrientationLandscapeLeft = 4;

    // The long side, the short side and the larger of the two; taken once from the screen
    // (in portrait terms, so rotation does not change them) and kept.
    static double width();
    static double height();
    static double largestDimension();
    static double landscapeAspect();

    // The orientation the raw input handler holds (0 until one is installed).
    static long long currentOrientation();
    static long long orientation() { return currentOrientation(); }
    static bool orientationIsLandscape();
    static double orientedWidth();
    static double orientedHeight();
    static double orientedLandscapeAspect();

    static Rect rect();
    static Rect flippedRect();
    static Rect orientedRect();
    static Rect iphoneLandscapeRect();
    // Half the oriented size, each halved as whole numbers.
    static Point center();

    // A window point in the platform's native coordinates as a point of the screen in the
    // orientation (1 to 4), by the base orientation.
    static Point pointInOrientation(const Point& native, long long orientation);

    static bool baseOrientationLandscape();
    static void setBaseOrientationLandscape(bool landscape);
    // 1 -> 3, 2 -> 4, 3 -> 1, 4 -> 2, anything else -> 4 when the base orientation is
    // landscape; unchanged otherwise.
    static long long adjustOrientationForJuice(long long orientation);

    // The screen's scale factor; kept once read.
    static double scale();
    // Rounded to a texture scale the game ships: 0.5, 1, 2, 4 or 8.
    static double scaleUsingOpenGL(double scale);
    static double scaleUsingOpenGL() { return scaleUsingOpenGL(scale()); }
    static double scaleNotUsingOpenGL(double scale) { return scale; }
    static double scaleNotUsingOpenGL() { return scale(); }

    // Phone classes; NO on any other idiom.
    static bool isRetina4Display();
    static bool isIphone6Display();
    static bool isIphone6PlusDisplay();
    // The hardware model identifier; "unknown" when it cannot be read.
    static String platform();

    // ---- seams ----
    // The raw input handler installs where its orientation is read from.
    static void setOrientationSource(std::function<long long()> source);
    // Forgets the kept screen values and the base orientation (tests change the screen).
    static void resetCachedValues();
};
