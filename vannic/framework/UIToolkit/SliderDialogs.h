#pragma once
// A panel that slides up from the bottom edge over the game without a backdrop: a floating
// overlay that hides the board's context menu while it is up and goes away when the
// player touches anything outside the floating overlays, unless it is sticky. Q7Window is
// the application window that watches every event for that. Each showing reports its
// accept or dismiss once. Main thread only.

#include <functional>

#include "base/platform/ui/UIWindow.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class XibSliderDialogView : public XibDialogView {
    DECLARE_CLASS(XibSliderDialogView, XibDialogView)
public:
    static constexpr double kSlideSeconds = 0.2;

    XibSliderDialogView() = default;
    void init() override;

    // Slides in from below the bottom edge, centred across the screen.
    void display() override;
    void displayWithUnderView(UIView*) override { display(); }
    // Slide out, then report; a call while sliding out is ignored.
    void accepted(Object* sender) override;
    void dismissed(Object* sender) override;
    void acceptedAnimationEnd();
    void dismissedAnimationEnd();
    void acceptedSlideDownAnimationDidStop(const String& animationId, bool finished, const Value& context);
    void dismissedSlideDownAnimationDidStop(const String& animationId, bool finished, const Value& context);

    const Ref<UIView>& stickyView() const { return stickyView_; }
    void setStickyView(const Ref<UIView>& view) { stickyView_ = view; }
    bool affectContextMenu() const { return affectContextMenu_; }
    void setAffectContextMenu(bool affect) { affectContextMenu_ = affect; }
    bool slidingOut() const { return slidingOut_; }

private:
    void slideOut(const char* endSelector, const char* sound);
    void finish(bool accepted);

    Ref<UIView> stickyView_;
    bool affectContextMenu_ = true;
    bool slidingOut_ = false;
};

class Q7Window : public UIWindow {
    DECLARE_CLASS(Q7Window, UIWindow)
public:
    static constexpr const char* kUserSentEventNotification = "userSentEvent";

    using UIWindow::UIWindow;
    // Delivers the event, then: a touch beginning outside the floating overlays (and
    // outside the storage screen's content) and any event without touches dismiss the
    // non-sticky slide-up dialogs and post "userSentEvent"; a touch beginning anywhere but
    // on a text input ends editing.
    void sendEvent(UIEvent* event) override;

    // The window is the last responder: touches no view took go to what lies beneath the
    // views (the game view), phase by phase, cancelled as ended, with every finger down on
    // the same view (allTouches, the changed ones among them).
    using TouchesBeneath = std::function<void(const TouchSet& touches, const TouchSet& allTouches, UITouch::Phase phase)>;
    void setTouchesBeneath(TouchesBeneath handler) { touchesBeneath_ = std::move(handler); }
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;

private:
    void passBeneath(const TouchSet& touches, UIEvent* event, UITouch::Phase phase);
    TouchesBeneath touchesBeneath_;
};
