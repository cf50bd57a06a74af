#pragma once
// The view utility's platform-facing operations: the device idiom every layer asks about,
// the scroll view's touch cancelling and the image view's rotation and mirror. Main
// thread only.

class UIImageView;
class UIScrollView;

class ViewUtil {
public:
    // Whether the screen is a tablet's; the one place that decides it.
    static bool isTablet();
    // The scroll view and every gesture recognizer on it stop cancelling the touches of
    // the views inside it.
    static void disableCancelTouches(UIScrollView* scrollView);

    // The image view's rotateDegree: a rotation transform by the angle, read as radians
    // whatever the name says.
    static void rotateDegree(UIImageView* view, float angle);
    // The image view's flipHoziontal: mirrors the current x scale and keeps only it and
    // the x translation, (-a, 0, 0, 1, tx, 0).
    static void flipHoziontal(UIImageView* view);
};
