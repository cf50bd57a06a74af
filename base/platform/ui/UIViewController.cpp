#include "base/platform/ui/UIViewController.h"

#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIWindow.h"

BEGIN_METHODS(UIViewController)
    METHOD("setView:", &UIViewController::setView)
    METHOD("viewDidLoad", &UIViewController::viewDidLoad)
    METHOD("didReceiveMemoryWarning", &UIViewController::didReceiveMemoryWarning)
END_METHODS

UIViewController::UIViewController() = default;

UIViewController::UIViewController(const String& nibName, const Ref<Bundle>& bundle)
    : nibName_(nibName), nibBundle_(bundle) {}

UIViewController::~UIViewController() {
    if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
}

UIView* UIViewController::view() {
    if (!view_) {
        Ref<UIViewController> keep(this);
        loadView();
        if (!view_) setView(make<UIView>(Rect{{}, ScreenProfile::current().portraitSize}).get());
        viewDidLoad();
    }
    return view_.get();
}

void UIViewController::setView(UIView* view) {
    if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
    view_ = view;
    if (view_) view_->viewController_ = this;
}

void UIViewController::loadView() {
    if (nibName_.isEmpty()) return;
    Ref<UINib> nib = UINib::nibWithNibName(nibName_, nibBundle_);
    Ref<Array> objects = nib ? nib->instantiateWithOwner(this, nullptr) : nullptr;
    if (!objects || !view_) LOG_DIAG("%s: the interface file \"%@\" gave no view", className(), nibName_);
}

// ---- presentation ----

void UIViewController::presentViewController(const Ref<UIViewController>& controller, bool animated,
                                             std::function<void()> completion) {
    if (!controller) return;
    UIWindow* window = view_ ? view_->window() : nullptr;
    if (presented_ || controller->presentingViewController() || controller == this || !window) {
        LOG_DIAG("%s: cannot present a %s now", className(), controller->className());
        return;
    }
    Ref<UIViewController> keep(this);
    presented_ = controller;
    controller->presenting_ = WeakRef<UIViewController>(this);
    controller->interfaceOrientation_ = interfaceOrientation_;
    UIView* shown = controller->view();
    shown->setFrame(window->bounds());
    shown->setAutoresizingMask(UIView::FlexibleWidth | UIView::FlexibleHeight);
    viewWillDisappear(animated);
    controller->viewWillAppear(animated);
    window->addSubview(shown);
    controller->viewDidAppear(animated);
    viewDidDisappear(animated);
    if (completion) completion();
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    if (!presented_) {
        if (Ref<UIViewController> presenter = presentingViewController()) presenter->dismissViewControllerAnimated(animated, std::move(completion));
        return;
    }
    Ref<UIViewController> keep(this);
    Ref<UIViewController> shown = presented_;
    if (shown->presented_) shown->dismissViewControllerAnimated(animated, nullptr);
    shown->viewWillDisappear(animated);
    viewWillAppear(animated);
    if (shown->isViewLoaded()) shown->view()->removeFromSuperview();
    presented_ = nullptr;
    shown->presenting_ = nullptr;
    shown->viewDidDisappear(animated);
    viewDidAppear(animated);
    if (completion) completion();
}

// ---- orientation ----

void UIViewController::rotateToInterfaceOrientation(long orientation) {
    if (orientation < InterfaceOrientationPortrait || orientation > InterfaceOrientationLandscapeLeft) return;
    Ref<UIViewController> keep(this);
    if (orientation != interfaceOrientation_ && shouldAutorotate() &&
        (supportedInterfaceOrientations() & (1ul << orientation))) {
        const long from = interfaceOrientation_;
        willRotateToInterfaceOrientation(orientation, 0);
        interfaceOrientation_ = orientation;
        willAnimateRotationToInterfaceOrientation(orientation, 0);
        didRotateFromInterfaceOrientation(from);
    }
    if (Ref<UIViewController> shown = presented_) shown->rotateToInterfaceOrientation(orientation);
}

UIResponder* UIViewController::nextResponder() const { return view_ ? view_->superview() : nullptr; }

UIWindow* UIViewController::responderWindow() const { return view_ ? view_->window() : nullptr; }

bool UIViewController::initWithCoder(NibDecoder& coder) {
    if (coder.containsValueForKey("nibName")) nibName_ = coder.decodeString("nibName");
    return true;
}
