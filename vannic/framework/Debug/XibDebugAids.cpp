#include "vannic/framework/Debug/XibDebugAids.h"

#include <numbers>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIWindow.h"
#include "vannic/framework/Debug/LanguageDebugDialogView.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

DEFINE_CLASS(XibDebugBottomMessageLabel)
DEFINE_CLASS(XibDebugTouchGestureRecognizer)
DEFINE_CLASS(XibDebugHoldGestureRecognizer)
DEFINE_CLASS(LanguageDebugSwipeGestureRecognizer)
BEGIN_METHODS(XibDebugAids)
METHOD("showXibClassLabel:", &XibDebugAids::showXibClassLabel)
METHOD("hideXibDebugLabel:", &XibDebugAids::hideXibDebugLabel)
METHOD("showLanguageDebugDialogView", &XibDebugAids::showLanguageDebugDialogView)
END_METHODS

namespace {
bool aidsOn() { return ConfigManager::instance().C_SHOW_FPS(); }

double scaling() { return ConfigManager::instance().C_SCALING_FACTOR(); }

// The recognizers only watch: the views keep every touch, undelayed.
void leaveTouchesAlone(UIGestureRecognizer& recognizer) {
    recognizer.setCancelsTouchesInView(false);
    recognizer.setDelaysTouchesBegan(false);
    recognizer.setDelaysTouchesEnded(false);
}
}  // namespace

// ---- the label ----

void XibDebugBottomMessageLabel::setText(const String& text) {
    if (!aidsOn() || text == kHiddenName) return;
    UILabel::setText(text);
    if (UIView* parent = superview()) parent->bringSubviewToFront(this);
    layer()->removeAllAnimations();
    Ref<XibDebugBottomMessageLabel> self(this);
    UIView::animateWithDuration(kFadeSeconds, [self] { self->setAlpha(1); }, [self](bool finished) {
        // Scripted players wait for this line before looking at the label.
        if (finished) LOG_DIAG("xib debug label: %@ shown", self->text());
    });
}

void XibDebugBottomMessageLabel::drawTextInRect(const Rect& rect) {
    static const double extra = 5 * scaling();
    Rect taller = rect;
    taller.origin.y -= extra;
    taller.size.height += extra;
    UILabel::drawTextInRect(taller);
}

// ---- the recognizers ----

XibDebugTouchGestureRecognizer::XibDebugTouchGestureRecognizer(Object* target, const String& action)
    : target_(target), action_(action) {
    leaveTouchesAlone(*this);
}

void XibDebugTouchGestureRecognizer::touchesBegan(const TouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesBegan(touches, event);
    setState(State::Failed);
    if (!target_ || action_.isEmpty()) return;
    if (action_.hasSuffix(":")) performSelector(target_.get(), action_.view(), {Value(this)});
    else performSelector(target_.get(), action_.view());
}

XibDebugHoldGestureRecognizer::XibDebugHoldGestureRecognizer(Object* target, const String& action)
    : UILongPressGestureRecognizer(target, action) {
    leaveTouchesAlone(*this);
}

void XibDebugHoldGestureRecognizer::touchesBegan(const TouchSet& touches, UIEvent* event) {
    UILongPressGestureRecognizer::touchesBegan(touches, event);
    if (!touches.empty()) touch_ = touches.front();
}

void XibDebugHoldGestureRecognizer::touchesEnded(const TouchSet&, UIEvent*) { setState(State::Cancelled); }

LanguageDebugSwipeGestureRecognizer::LanguageDebugSwipeGestureRecognizer(Object* target, const String& action)
    : UISwipeGestureRecognizer(target, action) {
    leaveTouchesAlone(*this);
}

void LanguageDebugSwipeGestureRecognizer::touchesEnded(const TouchSet&, UIEvent*) { setState(State::Cancelled); }

// ---- on the window ----

XibDebugAids::XibDebugAids() = default;
XibDebugAids::~XibDebugAids() = default;

void XibDebugAids::installOnWindow(UIWindow* window) {
    if (!window || label_) return;
    const double s = scaling();
    const double height = window->bounds().size.height;
    // A quarter turn: 200 long and 25 wide on the screen, its left 5 out of sight.
    label_ = make<XibDebugBottomMessageLabel>(makeRect(0, 0, 200 * s, 25 * s));
    label_->setCenter(Point{-5 * s + 12.5 * s, (height - 200 * s) / 2 + 100 * s});
    label_->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
    label_->setFont(UIFont::boldSystemFontOfSize(12 * s));
    label_->UILabel::setText("Some Xib");
    label_->setTextAlignment(UILabel::AlignmentCenter);
    label_->setTextColor(UIColor::colorWithRed(1, 1, 1, 1));
    label_->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5f));
    label_->layer()->setCornerRadius(5 * s);
    label_->layer()->setMasksToBounds(true);
    label_->setShadowColor(UIColor::colorWithRed(0, 0, 0, 0.5f));
    label_->setShadowOffset(Size{0, -1});
    label_->setAdjustsFontSizeToFitWidth(true);
    label_->setMinimumFontSize(8 * s);
    label_->setAlpha(0);
    window->addSubview(label_.get());

    Ref<XibDebugTouchGestureRecognizer> touch = make<XibDebugTouchGestureRecognizer>(this, "hideXibDebugLabel:");
    window->addGestureRecognizer(touch.get());
    Ref<XibDebugHoldGestureRecognizer> hold = make<XibDebugHoldGestureRecognizer>(this, "showXibClassLabel:");
    window->addGestureRecognizer(hold.get());

    const ConfigManager& config = ConfigManager::instance();
    if (config.C_SHOW_FPS() && !config.C_ENABLE_GRAPHICS_DEBUG()) {
        Ref<LanguageDebugSwipeGestureRecognizer> swipe = make<LanguageDebugSwipeGestureRecognizer>(this, "showLanguageDebugDialogView");
        swipe->setNumberOfTouchesRequired(2);
        swipe->setDirection(UISwipeGestureRecognizer::Left);
        window->addGestureRecognizer(swipe.get());
    }
}

void XibDebugAids::showClassName(const String& name) {
    if (label_) label_->setText(name);
}

void XibDebugAids::showXibClassLabel(UIGestureRecognizer* recognizer) {
    auto* hold = dynamic_cast<XibDebugHoldGestureRecognizer*>(recognizer);
    if (!aidsOn() || !label_ || !hold || hold->state() != UIGestureRecognizer::State::Began) return;
    label_->layer()->removeAllAnimations();
    XibView* found = nullptr;
    const Ref<UITouch> touch = hold->touch();
    for (UIView* view = touch ? touch->view() : nullptr; view && !found; view = view->superview())
        found = dynamic_cast<XibView*>(view);
    String name;
    if (found) {
        name = String(found->className());
        if (!dynamic_cast<XibDialogView*>(found)) {
            removeOutline();
            found->layer()->setBorderColor(UIColor::colorWithRed(1, 0, 0, 1));
            found->layer()->setBorderWidth(2 * scaling());
            outlinedView_ = WeakRef<UIView>(found);
        }
    } else if (MasterViewControllerBase* root = MasterViewControllerBase::existingInstance()) {
        if (ViewControllerBase* page = root->currentViewController()) name = String(page->className());
    }
    LOG_DIAG("xib debug: long press on %@%s", name.isEmpty() ? String("nothing") : name, outlinedView() ? ", outlined" : "");
    label_->setText(name);
}

void XibDebugAids::hideXibDebugLabel(UIGestureRecognizer*) {
    removeOutline();
    if (!label_ || label_->alpha() == 0) return;
    Ref<XibDebugBottomMessageLabel> label = label_;
    UIView::animateWithDuration(XibDebugBottomMessageLabel::kFadeSeconds, [label] { label->setAlpha(0); });
}

void XibDebugAids::removeOutline() {
    if (Ref<UIView> outlined = outlinedView_.lock()) outlined->layer()->setBorderWidth(0);
    outlinedView_ = WeakRef<UIView>();
}

void XibDebugAids::showLanguageDebugDialogView() {
    if (ConfigManager::instance().C_ENABLE_GRAPHICS_DEBUG()) return;
    LanguageDebugDialogView::showLanguageDebugDialogView();
}
