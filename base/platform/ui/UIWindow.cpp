#include "base/platform/ui/UIWindow.h"

#include <algorithm>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIDevice.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UITextView.h"
#include "base/platform/ui/UIViewController.h"

DEFINE_CLASS(UIWindow)

namespace {
WeakRef<UIWindow>& keyWindowSlot() {
    static WeakRef<UIWindow> window;
    return window;
}
}  // namespace

UIWindow::UIWindow() { setUp(); }

UIWindow::UIWindow(const Rect& frame) : UIView(frame) { setUp(); }

UIWindow::~UIWindow() = default;

void UIWindow::setUp() {
    isWindow_ = true;
    setHidden(true);
    NotificationCenter::defaultCenter().addObserver(
        this, [this](const Notification&) { deviceOrientationDidChange(); }, UIDevice::kOrientationDidChangeNotification);
}

UIWindow* UIWindow::keyWindow() { return keyWindowSlot().lock().get(); }

void UIWindow::makeKeyWindow() { keyWindowSlot() = WeakRef<UIWindow>(this); }

void UIWindow::makeKeyAndVisible() {
    makeKeyWindow();
    setHidden(false);
}

void UIWindow::setRootViewController(const Ref<UIViewController>& controller) {
    if (controller == rootViewController_) return;
    Ref<UIViewController> old = rootViewController_;
    const bool visible = !isHidden();
    if (old && old->isViewLoaded()) {
        if (visible) old->viewWillDisappear(false);
        old->view()->removeFromSuperview();
        if (visible) old->viewDidDisappear(false);
    }
    rootViewController_ = controller;
    if (!controller) return;
    UIView* view = controller->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    if (visible) controller->viewWillAppear(false);
    addSubview(view);
    if (visible) controller->viewDidAppear(false);
    // The controller turns to the way the screen is shown, as a device held so would tell it.
    const Size size = bounds().size;
    controller->rotateToInterfaceOrientation(size.width > size.height ? UIViewController::InterfaceOrientationLandscapeRight
                                                                      : UIViewController::InterfaceOrientationPortrait);
}

// ---- first responder ----

bool UIWindow::setFirstResponder(UIResponder* responder) {
    Ref<UIResponder> old = firstResponder_.lock();
    if (old.get() == responder) return true;
    if (old && !old->canResignFirstResponder()) return false;
    changeFirstResponder(old, responder);
    return true;
}

void UIWindow::forceResign(UIResponder* responder) {
    Ref<UIResponder> first = firstResponder_.lock();
    if (first && first.get() == responder) changeFirstResponder(first, nullptr);
}

void UIWindow::typeText(const String& text) {
    Ref<UIResponder> first = firstResponder();
    if (auto* field = dynamic_cast<UITextField*>(first.get())) field->insertText(text);
    else if (auto* view = dynamic_cast<UITextView*>(first.get())) view->insertText(text);
}

bool UIWindow::pressKey(Key key) {
    Ref<UIResponder> first = firstResponder();
    auto* field = dynamic_cast<UITextField*>(first.get());
    auto* view = dynamic_cast<UITextView*>(first.get());
    if (!field && !view) return false;
    switch (key) {
        case Key::Backspace: field ? field->deleteBackward() : view->deleteBackward(); return true;
        case Key::Enter: field ? field->returnKey() : view->insertText(String("\n")); return true;
        case Key::Escape: first->resignFirstResponder(); return false;  // and back, as without typing
    }
    return false;
}

void UIWindow::changeFirstResponder(const Ref<UIResponder>& old, UIResponder* next) {
    Ref<UIResponder> keepNext(next);
    const bool before = old && old->showsKeyboard();
    const bool after = next && next->showsKeyboard();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (before && !after) center.post(kKeyboardWillHideNotification);
    if (after && !before) center.post(kKeyboardWillShowNotification);
    firstResponder_ = WeakRef<UIResponder>(next);
    if (old) old->didResignFirstResponder();
    if (next) next->didBecomeFirstResponder();
    if (before && !after) center.post(kKeyboardDidHideNotification);
    if (after && !before) center.post(kKeyboardDidShowNotification);
}

void UIWindow::viewWillLeaveWindow(UIView* view) {
    Ref<UIResponder> first = firstResponder_.lock();
    auto* firstView = dynamic_cast<UIView*>(first.get());
    if (firstView && firstView->isDescendantOfView(view)) forceResign(first.get());
}

// ---- layout ----

void UIWindow::scheduleLayoutPass() {
    if (layoutScheduled_) return;
    layoutScheduled_ = true;
    RunLoop::main().perform([weak = WeakRef<UIWindow>(this)] {
        if (Ref<UIWindow> window = weak.lock()) {
            window->layoutScheduled_ = false;
            window->layoutIfNeeded();
        }
    });
}

// ---- orientation ----

void UIWindow::deviceOrientationDidChange() {
    const long orientation = UIDevice::currentDevice().orientation();
    if (orientation < UIDevice::OrientationPortrait || orientation > UIDevice::OrientationLandscapeRight) return;
    if (Ref<UIViewController> root = rootViewController_) root->rotateToInterfaceOrientation(orientation);
}

// ---- touches ----

bool UIWindow::blockedByExclusiveTouch(const UIView* view) const {
    for (const auto& [finger, other] : touches_) {
        const UIView* tracking = other->view_.get();
        if (tracking && view && tracking != view && (tracking->isExclusiveTouch() || view->isExclusiveTouch())) return true;
    }
    return false;
}

void UIWindow::handleTouches(const std::vector<TouchInput>& changes) {
    Ref<UIWindow> keep(this);
    const double now = Clock::current()->now();
    auto event = make<UIEvent>();
    event->timestamp_ = now;
    for (auto& [finger, touch] : touches_) {
        touch->phase_ = UITouch::Phase::Stationary;
        touch->previousLocation_ = touch->location_;
    }
    for (const TouchInput& in : changes) {
        auto it = touches_.find(in.finger);
        if (in.phase == UITouch::Phase::Began) {
            if (it != touches_.end()) continue;
            auto touch = make<UITouch>();
            touch->window_ = this;
            touch->timestamp_ = now;
            touch->tapCount_ = in.tapCount;
            touch->location_ = touch->previousLocation_ = in.location;
            touch->view_ = hitTest(in.location, event.get());
            if (blockedByExclusiveTouch(touch->view_.get())) continue;
            for (UIView* v = touch->view_.get(); v; v = v->superview())
                for (const Ref<UIGestureRecognizer>& r : v->gestureRecognizers())
                    if (r->isEnabled()) touch->recognizers_.push_back(r);
            touches_[in.finger] = touch;
            continue;
        }
        if (it == touches_.end() || in.phase == UITouch::Phase::Stationary) continue;
        UITouch& touch = *it->second;
        touch.phase_ = in.phase;
        touch.timestamp_ = now;
        touch.location_ = in.location;
    }
    for (auto& [finger, touch] : touches_) event->touches_.push_back(touch);
    event_ = event;
    sendEvent(event.get());
    finishTouches();
}

void UIWindow::sendEvent(UIEvent* event) {
    if (!event) return;
    for (UITouch::Phase phase :
         {UITouch::Phase::Began, UITouch::Phase::Moved, UITouch::Phase::Ended, UITouch::Phase::Cancelled})
        deliver(event, phase);
}

void UIWindow::deliver(UIEvent* event, UITouch::Phase phase) {
    const TouchSet all = event->allTouches();
    // Recognizers see each touch first.
    for (const Ref<UITouch>& touch : all) {
        if (touch->phase() != phase) continue;
        const std::vector<Ref<UIGestureRecognizer>> recognizers = touch->recognizers_;
        for (const Ref<UIGestureRecognizer>& r : recognizers) r->deliverTouch(touch.get(), event);
    }
    // Then the views, each with its touches of this phase.
    std::vector<Ref<UIView>> views;
    for (const Ref<UITouch>& touch : all)
        if (touch->phase() == phase && touch->view_ && !touch->cancelledForView_ &&
            std::find(views.begin(), views.end(), touch->view_) == views.end())
            views.push_back(touch->view_);
    for (const Ref<UIView>& view : views) {
        TouchSet touches;
        for (const Ref<UITouch>& touch : all)
            if (touch->phase() == phase && touch->view_ == view && !touch->cancelledForView_) touches.push_back(touch);
        if (touches.empty()) continue;  // a recognizer took them meanwhile
        switch (phase) {
            case UITouch::Phase::Began: view->touchesBegan(touches, event); break;
            case UITouch::Phase::Moved: view->touchesMoved(touches, event); break;
            case UITouch::Phase::Ended: view->touchesEnded(touches, event); break;
            case UITouch::Phase::Cancelled: view->touchesCancelled(touches, event); break;
            case UITouch::Phase::Stationary: break;
        }
    }
}

void UIWindow::finishTouches() {
    std::vector<Ref<UIGestureRecognizer>> recognizers;
    for (const Ref<UITouch>& touch : event_->allTouches())
        for (const Ref<UIGestureRecognizer>& r : touch->recognizers_)
            if (std::find(recognizers.begin(), recognizers.end(), r) == recognizers.end()) recognizers.push_back(r);
    std::erase_if(touches_, [](const auto& entry) {
        const UITouch::Phase phase = entry.second->phase();
        return phase == UITouch::Phase::Ended || phase == UITouch::Phase::Cancelled;
    });
    for (const Ref<UIGestureRecognizer>& r : recognizers) r->eventFinished();
}
