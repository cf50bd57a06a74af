#include "vannic/framework/UIToolkit/SwitchView.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(Q7SwitchView)
    METHOD("setOn:", static_cast<void (Q7SwitchView::*)(bool)>(&Q7SwitchView::setOn))
    METHOD("setOn:animated:", static_cast<void (Q7SwitchView::*)(bool, bool)>(&Q7SwitchView::setOn))
    METHOD("setKnobImage:isRetina:", &Q7SwitchView::setKnobImage)
    METHOD("finishedSwitching:finished:context:", &Q7SwitchView::finishedSwitching)
    METHOD("reset", &Q7SwitchView::reset)
END_METHODS

void Q7SwitchView::setUp() {
    onBgImage_ = make<UIImageView>();
    offBgImage_ = make<UIImageView>();
    knobImage_ = make<UIImageView>();
    ViewArrangement::removeAllSubviews(*this);
    for (UIImageView* view : {knobImage_.get(), onBgImage_.get(), offBgImage_.get()}) setViewFrame(view);
    on_ = false;
    isSwitching_ = false;
}

bool Q7SwitchView::initWithCoder(NibDecoder& coder) {
    if (!UIControl::initWithCoder(coder)) return false;
    setUp();
    return true;
}

void Q7SwitchView::setViewFrame(UIView* view) {
    if (!view) return;
    addSubview(view);
    view->setFrame(makeRect(0, 0, frame().size.width, frame().size.height));
    view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view->setContentMode(ContentModeScaleAspectFit);
}

void Q7SwitchView::setKnobImage(const String& name, bool isRetina) {
    if (name.isEmpty()) return;
    Ref<UIImage> picture = UIImage::imageNamed(name);
    Size size = picture ? picture->size() : Size{};
    if (isRetina) size = {size.width / 2, size.height / 2};
    const double s = ConfigManager::instance().C_SCALING_FACTOR();
    knobImage_->setFrame(makeRect(0, 0, size.width * s, size.height * s));
    knobImage_->setCenter({knobImage_->center().x, frame().size.height / 2});
    knobImage_->setImage(picture);
    bringSubviewToFront(knobImage_.get());
}

void Q7SwitchView::setKnobImageView(UIImageView* view) {
    if (view == knobImageView_.get()) return;
    knobImageView_ = view;
    if (!view) return;
    view->setFrame({{0, 0}, view->frame().size});
    addSubview(view);
    bringSubviewToFront(view);
}

void Q7SwitchView::setOn(bool on, bool animated) {
    if (isSwitching_) return;
    switchKnobToRight(on, animated);
    onBgImage_->setHidden(!on);
    offBgImage_->setHidden(on);
    on_ = on;
}

void Q7SwitchView::switchKnobToRight(bool toRight, bool animated) {
    isSwitching_ = true;
    UIView::beginAnimations("switchKnob", Value());
    UIView::setAnimationDuration(animated ? kSwitchDuration : 0);
    UIView::setAnimationCurve(AnimationCurveEaseInOut);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector("finishedSwitching:finished:context:");
    const Rect f = frame();
    if (offLabelView_) offLabelView_->setFrame({{f.origin.x + f.size.width - offLabelView_->frame().size.width, f.origin.y}, offLabelView_->frame().size});
    if (onLabelView_) onLabelView_->setFrame({f.origin, onLabelView_->frame().size});
    const double width = f.size.width;
    auto moveTo = [](UIView* view, double x) {
        if (view) view->setFrame({{x, view->frame().origin.y}, view->frame().size});
    };
    if (toRight) {
        moveTo(knobImage_.get(), width - knobImage_->frame().size.width);
        if (knobImageView_) moveTo(knobImageView_.get(), width - knobImageView_->frame().size.width);
    } else {
        moveTo(knobImage_.get(), 0);
        moveTo(knobImageView_.get(), 0);
    }
    if (onLabelView_) onLabelView_->setAlpha(toRight ? 1 : 0);
    if (offLabelView_) offLabelView_->setAlpha(toRight ? 0 : 1);
    UIView::commitAnimations();
}

void Q7SwitchView::finishedSwitching(const String&, bool, const Value&) { isSwitching_ = false; }
