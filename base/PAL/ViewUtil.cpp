#include "base/PAL/ViewUtil.h"

#include <cmath>

#include "base/platform/device/ScreenProfile.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UIView.h"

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

void ViewUtil::addView(UIView* view, UIView* container) {
    if (!view || !container) return;
    const Size outer = container->frame().size, inner = view->frame().size;
    const Rect frame = view->frame();
    view->setFrame(makeRect(std::trunc((outer.width - inner.width) * 0.5), std::trunc((outer.height - inner.height) * 0.5),
                            frame.size.width, frame.size.height));
    view->setUserInteractionEnabled(false);
    container->addSubview(view);
}

void ViewUtil::removeSubviewsOf(UIView* view, const ClassInfo& cls) {
    if (!view) return;
    // The index stays after a removal: the next subview has moved into it.
    for (size_t i = 0; i < view->subviews().size();) {
        UIView* subview = view->subviews()[i].get();
        if (subview->isKindOfClass(cls)) {
            subview->removeFromSuperview();
        } else {
            ++i;
        }
    }
}
