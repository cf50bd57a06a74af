#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/ReflectionUtilPal.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Animation/Animator.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/UIToolkit/ImagePort.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(ViewUtilOverlays)
    METHOD("overlayDismissed:", &ViewUtilOverlays::fadedOut)
END_METHODS

namespace {

constexpr const char* kDialogClass = "XibDialogView";
constexpr const char* kSliderClass = "XibSliderDialogView";
constexpr const char* kProcessingClass = "ProcessingView";
constexpr double kProcessingDelay = 0.25;

bool isKind(const Object* object, const char* className) { return object && object->isKindOfClassNamed(className); }

// A dialog takes the small screen's box, scaled; one laid out smaller keeps its own size, so
// its content shows in the middle instead of in the corner of a stretched panel.
void setDialogBox(UIView& overlay, const Rect& box) {
    const Size own = overlay.frame().size;
    ViewArrangement::setScaledFrame(overlay, box);
    Rect frame = overlay.frame();
    if (own.width > 0 && own.height > 0) frame.size = {std::min(own.width, frame.size.width), std::min(own.height, frame.size.height)};
    overlay.setFrame(frame);
}

void post(const char* name, Object* object) { NotificationCenter::defaultCenter().post(String(name), Value(object)); }

UIView* lastSubview(const UIView* wrapper) { return wrapper && !wrapper->subviews().empty() ? wrapper->subviews().back().get() : nullptr; }

// The standard animation when its first picture ships with the game, else nil.
String standardAnimationName() {
    const bool present = UIImage::imageNamed("processing_animation_01.png") || UIImage::imageNamed("processing_animation_01.jpg");
    return present ? String("processing") : String();
}

}  // namespace

ViewUtilOverlays::ViewUtilOverlays() = default;

ViewUtilOverlays::~ViewUtilOverlays() {
    if (processingTimer_) processingTimer_->invalidate();
}

void ViewUtilOverlays::setTopLevelView(UIView* view) { instance().topView_ = WeakRef<UIView>(view); }

UIView* ViewUtilOverlays::topLevelView() { return instance().topView_.lock().get(); }

Ref<UIColor> ViewUtilOverlays::defaultBackground() { return UIColor::colorWithWhite(0, 0.7f); }

void ViewUtilOverlays::setBoardCovered(bool covered) {
    ViewUtilOverlays& self = instance();
    self.boardCovered_ = covered;
    if (!covered) self.retakeCoveredBackdrops();
}

void ViewUtilOverlays::retakeCoveredBackdrops() {
    const std::vector<WeakRef<UIImageView>> waiting = std::move(coveredBackdrops_);
    coveredBackdrops_.clear();
    for (const WeakRef<UIImageView>& weak : waiting) {
        Ref<UIImageView> backdrop = weak.lock();
        UIView* wrapper = backdrop ? backdrop->superview() : nullptr;
        if (!wrapper) continue;
        // What lay under the dialog when it came: its wrapper and the newer ones (a held-back
        // one is newest) are hidden while the screen is taken.
        auto from = std::find_if(overlays_.begin(), overlays_.end(), [wrapper](const Ref<UIView>& w) { return w.get() == wrapper; });
        std::vector<UIView*> hidden;
        for (auto w = from; w != overlays_.end(); ++w)
            if (!(*w)->isHidden()) hidden.push_back(w->get());
        for (UIView* w : hidden) w->setHidden(true);
        Ref<UIImage> blurred = ImagePort::blurredScreenshot();
        for (UIView* w : hidden) w->setHidden(false);
        if (blurred) backdrop->setImage(blurred);
    }
}

Ref<UIImage> ViewUtilOverlays::backdropScreenshot() {
    // A dialog opened as another closes would otherwise take that one's dim into its own,
    // each darker than the last.
    std::vector<UIView*> hidden;
    std::erase_if(closingWrappers_, [&](const WeakRef<UIView>& weak) {
        Ref<UIView> wrapper = weak.lock();
        if (!wrapper || !wrapper->superview()) return true;
        if (!wrapper->isHidden()) hidden.push_back(wrapper.get());
        return false;
    });
    for (UIView* w : hidden) w->setHidden(true);
    Ref<UIImage> blurred = ImagePort::blurredScreenshot();
    for (UIView* w : hidden) w->setHidden(false);
    return blurred;
}

// ---- showing ----

Ref<TouchEatingView> ViewUtilOverlays::wrap(UIView* overlay, bool fade, UIColor* background, bool eatsTouches) {
    Ref<TouchEatingView> wrapper = make<TouchEatingView>(ScreenMetrics::orientedRect());
    wrapper->setEatTouches(eatsTouches);
    wrapper->setAutoresizingMask(UIView::AutoresizingAll);
    wrapper->setAutoresizesSubviews(true);
    if (fade) {
        for (const Ref<UIView>& older : overlays_) {
            Ref<Animator> clear = Animator::animator();
            clear->durate(0.25).shift(UIColor::colorWithWhite(0, 0).get()).animateOn(older.get());
        }
        wrapper->setTag(1);
        wrapper->setBackgroundColor(Ref<UIColor>(background));
    } else {
        wrapper->setTag(0);
    }
    return wrapper;
}

void ViewUtilOverlays::present(const Ref<TouchEatingView>& wrapper, UIView* overlay, UIView* underView) {
    wrapper->addSubview(overlay);
    post(kShownNotification, overlay);
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    if (now < dontShowDialogsUntil_) {
        // Held back: it goes onto the top-level view when the time comes.
        Ref<UIView> held(wrapper.get());
        RunLoop::main().scheduleTimer(dontShowDialogsUntil_ - now, 0, [this, held] { internalShow(held, nullptr); }, this);
        return;
    }
    internalShow(Ref<UIView>(wrapper.get()), underView);
}

void ViewUtilOverlays::showOverlayFull(UIView* overlay, bool fade, UIColor* backgroundColor, UIView* underView, bool isIpad,
                                       bool eatsTouches) {
    if (!overlay) return;
    if (ConfigManager::instance().C_SHOW_FPS()) AppServices::instance().setRootControllerDebugText(String(overlay->className()));
    ViewUtilOverlays& self = instance();
    Ref<UIView> under(underView ? underView : topLevelView());
    Ref<UIColor> colour(backgroundColor ? Ref<UIColor>(backgroundColor) : defaultBackground());
    Ref<TouchEatingView> wrapper = self.wrap(overlay, fade, colour.get(), eatsTouches);
    if (fade && ConfigManager::instance().C_USE_BLURRED_DIALOG_BACKGROUND() && Device::platformLevelAtLeast("7")) {
        if (Ref<UIImage> blurred = self.backdropScreenshot()) {
            Ref<UIImageView> backdrop = make<UIImageView>(ScreenMetrics::orientedRect());
            backdrop->setImage(blurred);
            wrapper->insertSubviewAtIndex(backdrop.get(), 0);
            if (self.boardCovered_) self.coveredBackdrops_.emplace_back(backdrop.get());
        }
    }
    if (isIpad) {
        overlay->setFrame(ScreenMetrics::orientedRect());
    } else {
        const bool portrait = ConfigManager::instance().C_PORTRAIT_MODE(), landscape = ConfigManager::instance().C_LANDSCAPE_MODE();
        if (!(portrait && landscape))
            setDialogBox(*overlay, portrait ? makeRect(0, 0, 320, 480) : makeRect(0, 0, 480, 320));
    }
    overlay->setCenter(wrapper->center());
    overlay->setAutoresizingMask(UIView::FlexibleWidth | UIView::FlexibleHeight);
    self.present(wrapper, overlay, under.get());
}

void ViewUtilOverlays::showOverlayCentred(UIView* overlay, bool fade, UIColor* backgroundColor, UIView* underView) {
    if (!overlay) return;
    ViewUtilOverlays& self = instance();
    Ref<UIView> under(underView ? underView : topLevelView());
    Ref<UIColor> colour(backgroundColor ? Ref<UIColor>(backgroundColor) : defaultBackground());
    Ref<TouchEatingView> wrapper = self.wrap(overlay, fade, colour.get(), true);
    overlay->setCenter(wrapper->center());
    overlay->setAutoresizingMask(UIView::FlexibleWidth | UIView::FlexibleHeight);
    self.present(wrapper, overlay, under.get());
    if (UIView* superview = overlay->superview()) overlay->setCenter(superview->center());
    overlay->setAutoresizingMask(UIView::FlexibleLeftMargin | UIView::FlexibleRightMargin | UIView::FlexibleTopMargin | UIView::FlexibleBottomMargin);
}

namespace {
// Popped in after the wrapper faded in; told, when it answers, when it may take touches and
// that it is up (any view can be an overlay).
void popIn(UIView* overlay) {
    AnimUtils::fadeIn(overlay->superview(), 0.2);
    AnimUtils::scalePopIn(overlay, 0.3, 0.2);
    if (respondsToSelector(overlay, "startInteractionTimerWithDelay:"))
        performSelector(overlay, "startInteractionTimerWithDelay:", {Value(0.5)});
    if (respondsToSelector(overlay, "viewDidAppear")) performSelector(overlay, "viewDidAppear");
}
}  // namespace

void ViewUtilOverlays::showOverlay(UIView* overlay, UIView* underView, bool fade, bool eatsTouches) {
    dismissAllSliderDialogs();
    showOverlayFull(overlay, fade, nullptr, underView, false, eatsTouches);
    if (!overlay) return;
    if (UIView* superview = overlay->superview()) overlay->setCenter(superview->center());
    overlay->setAutoresizingMask(UIView::FlexibleLeftMargin | UIView::FlexibleRightMargin | UIView::FlexibleTopMargin | UIView::FlexibleBottomMargin);
    popIn(overlay);
}

void ViewUtilOverlays::showNoFadeOverlay(UIView* overlay) { showOverlayFull(overlay, false); }

void ViewUtilOverlays::showOverlayScalePopIn(UIView* overlay, bool scalePopIn) {
    showOverlayCentred(overlay, true);
    if (overlay && scalePopIn) popIn(overlay);
}

void ViewUtilOverlays::internalShow(const Ref<UIView>& wrapper, UIView* underView) {
    Ref<UIView> under(underView ? underView : topLevelView());
    if (under) {
        under->addSubview(wrapper.get());
        under->bringSubviewToFront(wrapper.get());
        bringFloatingToFront(under.get());
    }
    overlays_.push_back(wrapper);
}

void ViewUtilOverlays::bringOverlaysToFront(UIView* view) {
    if (!view) return;
    ViewUtilOverlays& overlays = instance();
    for (const Ref<UIView>& wrapper : overlays.overlays_)
        if (wrapper->superview() == view) view->bringSubviewToFront(wrapper.get());
    overlays.bringFloatingToFront(view);
}

void ViewUtilOverlays::bringFloatingToFront(UIView* underView) {
    for (const Ref<UIView>& floating : floatingOverlays_)
        if (floating->superview() == underView) underView->bringSubviewToFront(floating.get());
}

void ViewUtilOverlays::showFloatingOverlay(UIView* view, UIView* underView) {
    dismissAllSliderDialogs();
    if (!view) return;
    Ref<UIView> under(underView ? underView : topLevelView());
    if (under) {
        under->addSubview(view);
        under->bringSubviewToFront(view);
    }
    instance().floatingOverlays_.push_back(Ref<UIView>(view));
}

void ViewUtilOverlays::shieldClosingFloatingOverlay(UIView* view) {
    UIView* under = view ? view->superview() : nullptr;
    if (!under) return;
    ViewUtilOverlays& self = instance();
    for (const ClosingShield& closing : self.closingShields_)
        if (closing.overlay.lock().get() == view) return;
    Ref<TouchEatingView> shield = make<TouchEatingView>(view->frame());
    shield->setEatTouches(true);
    under->insertSubviewAboveSubview(shield.get(), view);
    self.closingShields_.push_back({WeakRef<UIView>(view), Ref<UIView>(shield.get())});
}

void ViewUtilOverlays::dropClosingShields(const UIView* overlay) {
    std::erase_if(closingShields_, [overlay](const ClosingShield& closing) {
        Ref<UIView> closed = closing.overlay.lock();
        if (closed && closed.get() != overlay && closed->superview()) return false;
        closing.shield->removeFromSuperview();
        return true;
    });
}

// ---- dismissing ----

void ViewUtilOverlays::dismissOverlay(UIView* overlay) {
    if (!overlay) return;
    if (UIView* wrapper = overlay->superview()) instance().closingWrappers_.emplace_back(wrapper);
    AnimUtils::fadeOut(overlay->superview(), &instance(), "overlayDismissed:", Value(overlay));
    AnimUtils::scalePopOut(overlay, 0.3, 0);
    post(kDismissedNotification, overlay);
}

void ViewUtilOverlays::overlayDismissed(UIView* overlay) {
    removeOverlay(overlay);
    std::vector<Ref<UIView>>& stack = instance().overlays_;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if ((*it)->tag() > 0) {
            (*it)->setBackgroundColor(defaultBackground());
            break;
        }
    }
}

void ViewUtilOverlays::removeOverlay(UIView* overlay) {
    if (!overlay) return;
    Ref<UIView> keep(overlay);
    Ref<UIView> wrapper(overlay->superview());
    std::vector<Ref<UIView>>& stack = instance().overlays_;
    auto it = std::find(stack.begin(), stack.end(), wrapper);
    if (it != stack.end()) {
        wrapper->removeFromSuperview();
        stack.erase(it);
    } else {
        // Not wrapped by the stack: only the view itself leaves.
        overlay->removeFromSuperview();
    }
    post(kRemovedNotification, overlay);
}

void ViewUtilOverlays::dismissFloatingOverlay(UIView* view) {
    if (!view) return;
    Ref<UIView> keep(view);
    view->removeFromSuperview();
    instance().dropClosingShields(view);
    std::vector<Ref<UIView>>& floating = instance().floatingOverlays_;
    floating.erase(std::remove(floating.begin(), floating.end(), keep), floating.end());
}

namespace {
// The dialog of a wrapper: its first subview that is a dialog.
UIView* dialogOfWrapper(const UIView& wrapper) {
    for (const Ref<UIView>& subview : wrapper.subviews())
        if (isKind(subview.get(), kDialogClass)) return subview.get();
    return nullptr;
}
}  // namespace

UIView* ViewUtilOverlays::topDialog() {
    for (const Ref<UIView>& view : instance().floatingOverlays_)
        if (isKind(view.get(), kSliderClass)) return view.get();
    const std::vector<Ref<UIView>>& stack = instance().overlays_;
    for (auto wrapper = stack.rbegin(); wrapper != stack.rend(); ++wrapper)
        if (UIView* dialog = dialogOfWrapper(**wrapper)) return dialog;
    return nullptr;
}

void ViewUtilOverlays::dismissDialogs(bool topOnly, bool) {
    if (topOnly) {
        if (UIView* dialog = topDialog()) performSelector(dialog, "dismissed:", {Value()});
        return;
    }
    const std::vector<Ref<UIView>> floating = instance().floatingOverlays_;
    for (const Ref<UIView>& view : floating)
        if (isKind(view.get(), kSliderClass)) performSelector(view.get(), "dismissed:", {Value()});
    const std::vector<Ref<UIView>> stack = instance().overlays_;
    for (const Ref<UIView>& wrapper : stack)
        if (UIView* dialog = dialogOfWrapper(*wrapper)) performSelector(dialog, "dismissed:", {Value()});
}

void ViewUtilOverlays::dismissSliderDialogs(bool all) {
    const std::vector<Ref<UIView>> floating = instance().floatingOverlays_;
    for (const Ref<UIView>& view : floating) {
        if (!isKind(view.get(), kSliderClass)) continue;
        if (!all && performSelector(view.get(), "stickyView").object()) continue;
        performSelector(view.get(), "dismissed:", {Value()});
    }
}

void ViewUtilOverlays::dropWrappers(const std::vector<Ref<UIView>>& wrappers) {
    for (const Ref<UIView>& wrapper : wrappers) {
        Ref<UIView> dialog(lastSubview(wrapper.get()));
        wrapper->removeFromSuperview();
        overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), wrapper), overlays_.end());
        post(kRemovedNotification, dialog.get());
    }
}

void ViewUtilOverlays::dismissDialogsOfClass(const String& className) {
    ViewUtilOverlays& self = instance();
    // No dialog of a class the program lacks can be up.
    if (!ClassRegistry::hasClassNamed(className.view())) return;
    std::vector<Ref<UIView>> matching;
    for (const Ref<UIView>& wrapper : self.overlays_)
        if (isKind(lastSubview(wrapper.get()), className.str().c_str())) matching.push_back(wrapper);
    self.dropWrappers(matching);
    const std::vector<Ref<UIView>> floating = self.floatingOverlays_;
    for (const Ref<UIView>& view : floating)
        if (isKind(view.get(), className.str().c_str())) performSelector(view.get(), "dismissed:", {Value()});
}

void ViewUtilOverlays::dismissAllNonSliderDialogs() {
    ViewUtilOverlays& self = instance();
    std::vector<Ref<UIView>> wrappers;
    for (const Ref<UIView>& wrapper : self.overlays_)
        if (dynamic_cast<TouchEatingView*>(wrapper.get())) wrappers.push_back(wrapper);
    self.dropWrappers(wrappers);
}

// ---- queries ----

UIView* ViewUtilOverlays::overlayOfClass(const String& className) {
    for (const Ref<UIView>& wrapper : instance().overlays_) {
        UIView* dialog = lastSubview(wrapper.get());
        if (isKind(dialog, className.str().c_str())) return dialog;
    }
    return nullptr;
}

bool ViewUtilOverlays::showingOverlay() { return !instance().overlays_.empty() || !instance().floatingOverlays_.empty(); }

bool ViewUtilOverlays::showingOverlay(const String& className) {
    const std::string name = className.str();
    for (const Ref<UIView>& wrapper : instance().overlays_)
        if (isKind(lastSubview(wrapper.get()), name.c_str())) return true;
    for (const Ref<UIView>& view : instance().floatingOverlays_)
        if (isKind(view.get(), name.c_str())) return true;
    return false;
}

bool ViewUtilOverlays::showingOverlayExcept(const String& className) {
    const std::string name = className.str();
    for (const Ref<UIView>& wrapper : instance().overlays_)
        if (UIView* dialog = lastSubview(wrapper.get()); dialog && !isKind(dialog, name.c_str())) return true;
    for (const Ref<UIView>& view : instance().floatingOverlays_)
        if (!isKind(view.get(), name.c_str())) return true;
    return false;
}

void ViewUtilOverlays::resetAllOverlayFrames() {
    const Rect size = ScreenMetrics::orientationIsLandscape() ? makeRect(0, 0, 480, 320) : makeRect(0, 0, 320, 480);
    for (const Ref<UIView>& wrapper : instance().overlays_) {
        wrapper->setFrame(ScreenMetrics::orientedRect());
        const std::vector<Ref<UIView>> subviews = wrapper->subviews();
        for (const Ref<UIView>& subview : subviews) {
            setDialogBox(*subview, size);
            subview->setCenter(wrapper->center());
        }
    }
}

namespace {
void setCollectionHidden(const Array* views, bool hidden) {
    if (!views) return;
    for (size_t i = 0; i < views->count(); ++i)
        if (Ref<UIView> view = views->objectAtIndex(i).as<UIView>()) view->setHidden(hidden);
}
}  // namespace

void ViewUtilOverlays::showCollection(const Array* views) { setCollectionHidden(views, false); }
void ViewUtilOverlays::hideCollection(const Array* views) { setCollectionHidden(views, true); }

// ---- processing ----

bool ViewUtilOverlays::processing() { return instance().processing_; }

UIView* ViewUtilOverlays::blockingView() const { return blockingView_.get(); }

// The animation's pictures are looked up only when the indicator goes on: turning it off names none.
void ViewUtilOverlays::setProcessing(bool on, UIView* customView) {
    instance().internalSetProcessing(on, on ? standardAnimationName() : String(), customView);
}

void ViewUtilOverlays::setProcessing(bool on, const String& animationName, UIView* customView) {
    const bool present = on && (UIImage::imageNamed(format("%@_animation_01.png", animationName)) ||
                                UIImage::imageNamed(format("%@_animation_01.jpg", animationName)));
    instance().internalSetProcessing(on, present ? animationName : String("processing"), customView);
}

void ViewUtilOverlays::internalSetProcessing(bool on, const String& animationName, UIView* customView) {
    processing_ = on;
    if (on) {
        showBlockingViewWithAlpha(0.7f);
        Ref<UIView> custom(customView);
        WeakRef<ViewUtilOverlays> weak(this);
        RunLoop::main().scheduleTimer(kProcessingDelay, 0, [weak, animationName, custom] {
            if (Ref<ViewUtilOverlays> self = weak.lock()) self->showProcessingView(animationName, custom);
        });
        return;
    }
    if (processingTimer_ && processingTimer_->isValid()) {
        // A timed indicator holds until its time is over.
        processing_ = true;
        return;
    }
    hideBlockingView();
    performSelector(processingView_.get(), "hide");
}

void ViewUtilOverlays::showProcessingView(const String& animationName, const Ref<UIView>& customView) {
    if (!processing_) return;
    Ref<UIView> top(topLevelView());
    if (customView) {
        if (processingView_) processingView_->removeFromSuperview();
        processingView_ = customView;
        if (top) top->addSubview(customView.get());
    } else if (!processingView_ || std::string_view(processingView_->className()) != kProcessingClass) {
        const ClassInfo* cls = ReflectionUtilPal::classForName(kProcessingClass);
        Ref<UIView> made = cls && cls->classMethodForSelector("view") ? cls->invokeClassMethod("view").as<UIView>() : Ref<UIView>();
        // Without a processing panel the blocking view keeps input frozen.
        if (!made) return;
        if (processingView_) processingView_->removeFromSuperview();
        processingView_ = made;
        if (top) top->addSubview(made.get());
    }
    processingView_->setFrame(ScreenMetrics::orientedRect());
    processingView_->setAutoresizingMask(UIView::AutoresizingAll);
    hideBlockingView();
    performSelector(processingView_.get(), "showWithAnimation:", {animationName.isEmpty() ? Value() : Value(animationName)});
    if (top) bringFloatingToFront(top.get());
}

void ViewUtilOverlays::showBlockingViewWithAlpha(float alpha) {
    Ref<UIView> top(topLevelView());
    if (!blockingView_) {
        blockingView_ = make<TouchEatingView>(ScreenMetrics::orientedRect());
        if (top) top->addSubview(blockingView_.get());
    }
    post(kBlockingViewDidShowNotification, nullptr);
    blockingView_->setBackgroundColor(UIColor::colorWithWhite(0, alpha));
    blockingView_->setFrame(ScreenMetrics::orientedRect());
    blockingView_->setHidden(false);
    if (top) {
        if (blockingView_->superview() != top.get()) top->addSubview(blockingView_.get());
        top->bringSubviewToFront(blockingView_.get());
        bringFloatingToFront(top.get());
    }
}

void ViewUtilOverlays::hideBlockingView() {
    post(kBlockingViewDidHideNotification, nullptr);
    if (blockingView_) blockingView_->setHidden(true);
}

void ViewUtilOverlays::setProcessingWithNoVisibleEffect() {
    ViewUtilOverlays& self = instance();
    self.processing_ = true;
    self.showBlockingViewWithAlpha(0.0f);
}

void ViewUtilOverlays::setProcessingWithTimeout(double seconds) {
    ViewUtilOverlays& self = instance();
    const String name = standardAnimationName();
    if (self.processingTimer_) self.processingTimer_->invalidate();
    WeakRef<ViewUtilOverlays> weak(&self);
    self.processingTimer_ = RunLoop::main().scheduleTimer(seconds, 0, [weak] {
        if (Ref<ViewUtilOverlays> s = weak.lock()) s->onProcessingTimer();
    });
    if (self.processingTimer_ && self.processingTimer_->isValid()) self.internalSetProcessing(true, name, nullptr);
}

void ViewUtilOverlays::onProcessingTimer() {
    if (processingTimer_) processingTimer_->invalidate();
    if (!processing_) return;
    processing_ = false;
    hideBlockingView();
    performSelector(processingView_.get(), "hide");
}

void ViewUtilOverlays::showQuitPopup() {
    post(kBlockingViewDidShowNotification, nullptr);
    if (Ref<MessageDialogView> quit = MessageDialogView::quitDialog()) quit->show();
}

void ViewUtilOverlays::showProcessingForObject(Object* object, const String& selector) {
    performSelector(object, selector.view());
}

void ViewUtilOverlays::showAlert(const Dictionary* alert) {
    if (!alert) return;
    Ref<UIAlertView> view = make<UIAlertView>(alert->stringForKey("title"), alert->stringForKey("message"), nullptr, "OK", std::vector<String>{});
    view->show();
}
