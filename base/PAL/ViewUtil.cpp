#include "base/PAL/ViewUtil.h"

#include "base/platform/device/ScreenProfile.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIScrollView.h"

// Read from the screen profile each time rather than cached: the profile is fixed for a
// real process, and tests switch it.
bool ViewUtil::isTablet() { return ScreenProfile::current().idiom == UserInterfaceIdiom::Pad; }

void ViewUtil::disableCancelTouches(UIScrollView* scrollView) {
    if (!scrollView) return;
    for (const Ref<UIGestureRecognizer>& recognizer : scrollView->gestureRecognizers()) recognizer->setCancelsTouchesInView(false);
    scrollView->setCanCancelContentTouches(false);
}

void ViewUtil::rotateDegree(UIImageView* view, float angle) {
    if (view) view->setTransform(AffineTransform::makeRotation(angle));
}

void ViewUtil::flipHoziontal(UIImageView* view) {
    if (!view) return;
    const AffineTransform current = view->transform();
    view->setTransform({-current.a, 0, 0, 1, current.tx, 0});
}
