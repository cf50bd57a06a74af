#include "vannic/framework/UIToolkit/SliderDialogs.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIEvent.h"
#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UITextView.h"
#include "base/platform/ui/UIViewController.h"
#include "vannic/framework/Animation/Animator.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(XibSliderDialogView)
    METHOD("stickyView", &XibSliderDialogView::stickyView)
    METHOD("setStickyView:", &XibSliderDialogView::setStickyView)
    METHOD("setAffectContextMenu:", &XibSliderDialogView::setAffectContextMenu)
    METHOD("acceptedAnimationEnd", &XibSliderDialogView::acceptedAnimationEnd)
    METHOD("dismissedAnimationEnd", &XibSliderDialogView::dismissedAnimationEnd)
    METHOD("acceptedSlideDownAnimationDidStop:finished:context:", &XibSliderDialogView::acceptedSlideDownAnimationDidStop)
    METHOD("dismissedSlideDownAnimationDidStop:finished:context:", &XibSliderDialogView::dismissedSlideDownAnimationDidStop)
END_METHODS

DEFINE_CLASS(Q7Window)

void XibSliderDialogView::init() {
    XibDialogView::init();
    affectContextMenu_ = true;
}

void XibSliderDialogView::display() {
    const double w = std::trunc(frame().size.width), h = std::trunc(frame().size.height);
    setFrame(makeRect(0, ScreenMetrics::orientedHeight() - h, w, h));
    setCenter({std::trunc(ScreenMetrics::orientedWidth() / 2), center().y});
    setAutoresizingMask(UIView::FlexibleLeftMargin | UIView::FlexibleRightMargin | UIView::FlexibleTopMargin);
    ViewUtilOverlays::showFloatingOverlay(this, underView());
    noteShown();
    slidingOut_ = false;
    Rect below = frame();
    below.origin.y += below.size.height;
    setFrame(below);
    Animator::animator()->durate(kSlideSeconds).translateY(0, -h).animateOn(this);
    DialogServices& services = DialogServices::instance();
    if (affectContextMenu_) services.hideContextMenu();
    services.playSoundForAction("displayXibSlider");
}

void XibSliderDialogView::slideOut(const char* endSelector, const char* sound) {
    slidingOut_ = true;
    ViewUtilOverlays::shieldClosingFloatingOverlay(this);
    Ref<AnimatorEndPerformer> end = AnimatorEndPerformer::performerWith(this, endSelector);
    Animator::animator()->durate(kSlideSeconds).translateY(0, frame().size.height).then(end.get()).animateOn(this);
    DialogServices::instance().playSoundForAction(sound);
}

// Once per showing: a second accept or dismiss while it slides out would report again.
void XibSliderDialogView::accepted(Object*) {
    if (!slidingOut_) slideOut("acceptedAnimationEnd", "acceptXibSlider");
}

void XibSliderDialogView::dismissed(Object*) {
    if (!slidingOut_) slideOut("dismissedAnimationEnd", "dismissXibSlider");
}

void XibSliderDialogView::acceptedAnimationEnd() { acceptedSlideDownAnimationDidStop("accepted", true, Value()); }

void XibSliderDialogView::dismissedAnimationEnd() { dismissedSlideDownAnimationDidStop("dismissed", true, Value()); }

void XibSliderDialogView::acceptedSlideDownAnimationDidStop(const String&, bool finished, const Value&) {
    if (finished) finish(true);
}

void XibSliderDialogView::dismissedSlideDownAnimationDidStop(const String&, bool finished, const Value&) {
    if (finished) finish(false);
}

void XibSliderDialogView::finish(bool accepted) {
    Ref<XibSliderDialogView> keep(this);
    if (accepted) tellDelegate("dialogWasAccepted:", Value(this));
    tellDelegate("dialogDidClose:", Value(this));
    ViewUtilOverlays::dismissFloatingOverlay(this);
    noteClosed();
    if (affectContextMenu_) DialogServices::instance().showContextMenu();
}

// ---- the window's touch watch ----

namespace {
bool insideFloatingOverlay(const UIView* view) {
    for (const Ref<UIView>& overlay : ViewUtilOverlays::instance().floatingOverlays())
        if (ViewArrangement::isDescendentOfView(view, overlay.get())) return true;
    return false;
}

bool insideStorageContent(const UIView* view) {
    Ref<UIViewController> storage = cast<UIViewController>(CallCenter::currentInstanceOfViewController("StorageViewController"));
    if (!storage || !storage->isViewLoaded()) return false;
    UIView* screen = storage->view();
    return screen && !screen->subviews().empty() && ViewArrangement::isDescendentOfView(view, screen->subviews().front().get());
}
}  // namespace

void Q7Window::passBeneath(const TouchSet& touches, UIEvent* event, UITouch::Phase phase) {
    if (!touchesBeneath_ || touches.empty()) return;
    TouchSet all = event ? event->touchesForView(touches.front()->view()) : touches;
    for (const Ref<UITouch>& touch : touches)
        if (std::find(all.begin(), all.end(), touch) == all.end()) all.push_back(touch);
    touchesBeneath_(touches, all, phase);
}

void Q7Window::touchesBegan(const TouchSet& touches, UIEvent* event) { passBeneath(touches, event, UITouch::Phase::Began); }

void Q7Window::touchesMoved(const TouchSet& touches, UIEvent* event) { passBeneath(touches, event, UITouch::Phase::Moved); }

void Q7Window::touchesEnded(const TouchSet& touches, UIEvent* event) { passBeneath(touches, event, UITouch::Phase::Ended); }

void Q7Window::touchesCancelled(const TouchSet& touches, UIEvent* event) { passBeneath(touches, event, UITouch::Phase::Ended); }

void Q7Window::sendEvent(UIEvent* event) {
    Ref<Q7Window> keep(this);
    UIWindow::sendEvent(event);
    if (event && !event->allTouches().empty()) {
        const Ref<UITouch>& touch = event->allTouches().front();
        if (touch->phase() != UITouch::Phase::Began) return;
        UIView* touched = touch->view();
        // A disabled control does nothing, so the field keeps the keyboard and what was typed.
        const auto* control = dynamic_cast<UIControl*>(touched);
        const bool inert = control && !control->isEnabled();
        if (!inert && !dynamic_cast<UITextField*>(touched) && !dynamic_cast<UITextView*>(touched)) endEditing(true);
        if (insideFloatingOverlay(touched) || insideStorageContent(touched)) return;
    }
    ViewUtilOverlays::dismissNonStickySliderDialogs();
    NotificationCenter::defaultCenter().post(kUserSentEventNotification);
}
