#include "base/platform/ui/UIEvent.h"

#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UIWindow.h"

DEFINE_CLASS(UITouch)
DEFINE_CLASS(UIEvent)

Point UITouch::locationInView(const UIView* view) const {
    return view && window_ ? view->convertPointFromView(location_, window_) : location_;
}

Point UITouch::previousLocationInView(const UIView* view) const {
    return view && window_ ? view->convertPointFromView(previousLocation_, window_) : previousLocation_;
}

TouchSet UIEvent::touchesForView(const UIView* view) const {
    TouchSet out;
    for (const Ref<UITouch>& t : touches_)
        if (t->view() == view) out.push_back(t);
    return out;
}

TouchSet UIEvent::touchesForWindow(const UIWindow* window) const {
    TouchSet out;
    for (const Ref<UITouch>& t : touches_)
        if (t->window() == window) out.push_back(t);
    return out;
}
