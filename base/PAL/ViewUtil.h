#pragma once
// The view utility's platform-facing operations: the device idiom every layer asks about,
// the scroll view's touch cancelling, the image view's rotation and mirror, centring a
// view in another and removing subviews by class. Main thread only.

class ClassInfo;
class UIImageView;
class UIScrollView;
class UIView;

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

    // The view, size kept and user interaction off, added to the container at
    // (cut((W - w) * 0.5), cut((H - h) * 0.5)) of their frame sizes.
    static void addView(UIView* view, UIView* container);
    // Removes every subview of the view that is of the class (or a subclass), leaving the
    // others in order.
    static void removeSubviewsOf(UIView* view, const ClassInfo& cls);
};
