#include "vannic/framework/UIToolkit/TouchEatingView.h"

#include "base/platform/ui/CALayer.h"

BEGIN_METHODS(TouchEatingView)
    METHOD("setEatTouches:", &TouchEatingView::setEatTouches)
END_METHODS

TouchEatingView::TouchEatingView() { setUserInteractionEnabled(true); }

TouchEatingView::TouchEatingView(const Rect& frame) : UIView(frame) { setUserInteractionEnabled(true); }

bool TouchEatingView::initWithCoder(NibDecoder& coder) {
    if (!UIView::initWithCoder(coder)) return false;
    eatTouches_ = true;
    setUserInteractionEnabled(true);
    return true;
}

UIView* TouchEatingView::hitTest(const Point& point, UIEvent* event) {
    if (UIView* hit = UIView::hitTest(point, event)) return hit;
    if (!eatTouches_ || isHidden() || !isUserInteractionEnabled() || !pointInside(point, event)) return nullptr;
    return layer() && layer()->presentationValueForKeyPath("opacity").doubleValue() >= 0.01 ? this : nullptr;
}

void TouchEatingView::touchesBegan(const TouchSet& touches, UIEvent* event) {
    if (!eatTouches_) UIView::touchesBegan(touches, event);
}

void TouchEatingView::touchesMoved(const TouchSet& touches, UIEvent* event) {
    if (!eatTouches_) UIView::touchesMoved(touches, event);
}

void TouchEatingView::touchesEnded(const TouchSet& touches, UIEvent* event) {
    if (!eatTouches_) UIView::touchesEnded(touches, event);
}

void TouchEatingView::touchesCancelled(const TouchSet& touches, UIEvent* event) {
    if (!eatTouches_) UIView::touchesCancelled(touches, event);
}
