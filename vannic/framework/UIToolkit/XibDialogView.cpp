#include "vannic/framework/UIToolkit/XibDialogView.h"

#include <utility>

#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(XibDialogView)
    METHOD("show", &XibDialogView::show)
    METHOD("showWithDelegate:", static_cast<void (XibDialogView::*)(Object*)>(&XibDialogView::showWithDelegate))
    METHOD("showNoFade", &XibDialogView::showNoFade)
    // The dialog manager hands the dialogs it builds the caller's delegate by name.
    METHOD("setDelegate:", &XibDialogView::setDelegate)
    METHOD("display", &XibDialogView::display)
    METHOD("displayNoFade", &XibDialogView::displayNoFade)
    METHOD("accepted:", &XibDialogView::accepted)
    METHOD("dismissed:", &XibDialogView::dismissed)
    METHOD("dismissedWithInfo:sender:", &XibDialogView::dismissedWithInfo)
    METHOD("dismissDialogView", &XibDialogView::dismissDialogView)
    METHOD("viewDidAppear", &XibDialogView::viewDidAppear)
    METHOD("refresh", &XibDialogView::refresh)
    METHOD("startInteractionTimerWithDelay:", &XibDialogView::startInteractionTimerWithDelay)
    METHOD("endInteractionTimer", &XibDialogView::endInteractionTimer)
END_METHODS

namespace {
// The game loop's half of a tap lock: it holds its target, so it targets this instead of
// the dialog, which would otherwise live as long as a lock that no loop ends.
class XibDialogLockEnd : public Object {
    DECLARE_CLASS(XibDialogLockEnd, Object)
public:
    XibDialogLockEnd() = default;
    explicit XibDialogLockEnd(XibDialogView* dialog) : dialog_(dialog) {}
    void fire() {
        if (Ref<XibDialogView> dialog = dialog_.lock()) dialog->endInteractionTimer();
    }

private:
    WeakRef<XibDialogView> dialog_;
};
}  // namespace

BEGIN_METHODS(XibDialogLockEnd)
    METHOD("endInteractionTimer", &XibDialogLockEnd::fire)
END_METHODS

XibDialogView::XibDialogView() = default;

XibDialogView::~XibDialogView() { cleanupInteractionTimer(); }

void XibDialogView::init() {
    XibView::init();
    eatTouches_ = true;
    alreadyDismissed_ = false;
    if (q7DialogBgView_) q7DialogBgView_->initialize();
}

// ---- showing ----

void XibDialogView::showWithDelegate(Object* delegate, UIView* underView) {
    setDelegate(delegate);
    displayWithUnderView(underView);
}

void XibDialogView::showNoFadeWithDelegate(Object* delegate) {
    setDelegate(delegate);
    displayNoFade();
}

void XibDialogView::displayWithUnderView(UIView* underView) {
    bool fade = true;
    if (glView()) {
        DialogServices::instance().showWidgetDialog(glView().get());
        eatTouches_ = false;
        fade = false;
    }
    if (isFullScreen())
        ViewUtilOverlays::showOverlayFull(this, fade, nullptr, nullptr, ViewUtil::isTablet());
    else
        ViewUtilOverlays::showOverlay(this, underView, fade, fade);
    noteShown();
    viewWillAppear();
}

void XibDialogView::displayNoFade() {
    if (glView()) DialogServices::instance().showWidgetDialog(glView().get());
    if (isFullScreen())
        ViewUtilOverlays::showOverlayFull(this, false, nullptr, nullptr, ViewUtil::isTablet());
    else
        ViewUtilOverlays::showNoFadeOverlay(this);
    noteShown();
    viewWillAppear();
}

// ---- closing ----

bool XibDialogView::closeOnce() {
    if (alreadyDismissed_) return false;
    alreadyDismissed_ = true;
    return true;
}

// A delegate answers the reports it wants; the others are not sent.
void XibDialogView::tellDelegate(const char* selector, const Value& argument) {
    Ref<Object> delegate = delegate_.lock();
    if (respondsToSelector(delegate.get(), selector)) performSelector(delegate.get(), selector, {argument});
}

void XibDialogView::accepted(Object*) {
    if (!closeOnce()) return;
    Ref<XibDialogView> keep(this);
    viewWillDisappear();
    dismissDialogView();
    tellDelegate("dialogWasAccepted:", Value(this));
    tellDelegate("dialogDidClose:", Value(this));
    postDismissedNotification();
}

void XibDialogView::dismissedWithInfo(const Value& info, Object*) {
    if (!closeOnce()) {
        dismissDialogView();
        return;
    }
    Ref<XibDialogView> keep(this);
    viewWillDisappear();
    dismissDialogView();
    if (info.isNilOrNull() || !performOptionalSelector(delegate_.lock().get(), "dialogDidCloseWithInfo:", {info}))
        tellDelegate("dialogDidClose:", Value(this));
    postDismissedNotification();
}

void XibDialogView::dismissDialogView() {
    if (glView()) DialogServices::instance().dismissWidgetDialog(glView().get());
    ViewUtilOverlays::dismissOverlay(this);
    noteClosed();
}

// Scripted players follow the dialogs by these lines.
void XibDialogView::noteShown() {
    if (std::exchange(onScreen_, true)) return;
    LOG_DIAG("dialog: %s shown", className());
    didShow();
}

void XibDialogView::noteClosed() {
    if (std::exchange(onScreen_, false)) LOG_DIAG("dialog: %s closed", className());
}

void XibDialogView::postDismissedNotification() {
    Ref<Dictionary> info = Dictionary::mutableDictionary();
    info->setObject(Value(nibName()), Value("nibName"));
    NotificationCenter::defaultCenter().post(kDismissedNotification, Value(), info);
}

// ---- tap lock ----

void XibDialogView::startInteractionTimerWithDelay(double seconds) {
    cleanupInteractionTimer();
    setUserInteractionEnabled(false);
    Ref<XibDialogLockEnd> end = make<XibDialogLockEnd>(this);
    interactionTimer_ = GameLoopTimerSelector::timerSelectorWithTarget(end.get(), "endInteractionTimer", seconds, nullptr, 0);
    GameLoopTimerSelector::addToGameLoop(interactionTimer_);
    WeakRef<XibDialogView> weak(this);
    runLoopTimer_ = RunLoop::main().scheduleTimer(seconds, 0, [weak] {
        if (Ref<XibDialogView> self = weak.lock()) self->endInteractionTimer();
    });
}

void XibDialogView::endInteractionTimer() {
    const bool locked = interactionTimer_ || runLoopTimer_;
    setUserInteractionEnabled(true);
    cleanupInteractionTimer();
    // Scripted players tap a dialog from the moment a finger could.
    if (locked && onScreen_) LOG_DIAG("dialog: %s takes taps", className());
}

void XibDialogView::cleanupInteractionTimer() {
    if (interactionTimer_) GameLoopTimerSelector::removeFromGameLoop(interactionTimer_);
    interactionTimer_ = nullptr;
    if (runLoopTimer_) runLoopTimer_->invalidate();
    runLoopTimer_ = nullptr;
}

void XibDialogView::touchesBegan(const TouchSet& touches, UIEvent* event) {
    if (!eatTouches_) XibView::touchesBegan(touches, event);
}

void XibDialogView::touchesMoved(const TouchSet& touches, UIEvent* event) {
    if (!eatTouches_) XibView::touchesMoved(touches, event);
}

void XibDialogView::touchesEnded(const TouchSet& touches, UIEvent* event) {
    if (!eatTouches_) XibView::touchesEnded(touches, event);
}

void XibDialogView::touchesCancelled(const TouchSet& touches, UIEvent* event) {
    if (!eatTouches_) XibView::touchesCancelled(touches, event);
}

// ---- purchase dialogs ----

DEFINE_CLASS(XibPurchaseDialogView)

void XibPurchaseDialogView::init() {
    XibDialogView::init();
    initTime_ = DialogSupport::now();
}

void XibPurchaseDialogView::didShow() { initTime_ = DialogSupport::now(); }

bool XibPurchaseDialogView::canBuy() const { return DialogSupport::now() > initTime_ + 0.5; }
