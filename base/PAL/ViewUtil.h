#pragma once
// The view utility's platform-facing operations: the device idiom every layer asks about,
// screen types and the interface-file name of a class per device and orientation, sizes
// scaled by C_SCALING_FACTOR, views set up from server dictionaries, moving an anchor
// point in place, the scroll view's touch cancelling, the image view's rotation and
// mirror, centring a view in another and removing subviews by class. Main thread only.

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"

class ClassInfo;
class Dictionary;
class UIImageView;
class UIScrollView;
class UIView;

class ViewUtil {
public:
    // Whether the screen is a tablet's; the one place that decides it.
    static bool isTablet();
    // 50 tablet at scale 2, 40 other tablet, 30 phone of 4 inches or more, 20 other phone
    // at scale 2, 10 any other phone.
    static int screenType();

    // The interface file for the class on this device in that orientation: the first the
    // main bundle holds of class + orientation suffix + device suffix, class + orientation
    // suffix, class + device suffix, else the class name. Kept for the run by the full name.
    static String nibNameForClassName(const String& className, long long interfaceOrientation);
    // Full name -> interface-file name, as kept so far.
    static Ref<Dictionary> cachedNibNamesForClassNameAndOrientation();
    // The first frame size seen for the view's class.
    static Size cachedFrameSize(const UIView* view);
    // Forgets the kept names, sizes and factors (tests change the screen).
    static void resetCaches();

    // Multiplied by C_SCALING_FACTOR (the size in single precision); the factor is read
    // again only while it was below 1.
    static Size scaledSizeMake(float width, float height);
    static Rect scaledRectMake(const Rect& rect);
    // Moves the layer's anchor point to the unit point without moving the view.
    static void setAnchorPoint(const Point& point, UIView* view);
    // "frame" {"x","y","width","height"} scaled; for labels "font" {"style","size",
    // "color" [r,g,b,a]}. Entries of the wrong kind or a colour of fewer than four numbers
    // are ignored.
    static void setupView(UIView* view, const Dictionary* dictionary);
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
