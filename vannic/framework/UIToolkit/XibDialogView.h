#pragma once
// The base of every modal dialog: an interface-file view shown over the current screen in
// a touch-eating backdrop (or through the widget framework when it holds a widget view),
// whose delegate is told once when it is accepted or closed, which posts
// "DialogDismissedNotification" when it closes, and which ignores taps while it pops in.
// The delegate is any object answering some of "dialogDidClose:", "dialogWasAccepted:" and
// "dialogDidCloseWithInfo:"; it is not retained. Main thread only.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/UIToolkit/Q7DialogBgView.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/XibView.h"

class GameLoopTimerSelector;
class Timer;

#define XIB_DIALOG_VIEW_FIELDS(F)                              \
    F(Ref<UIImageView>, dynamicBgImageView, setDynamicBgImageView) \
    F(Ref<UIButton>, dynamicCloseButton, setDynamicCloseButton)    \
    F(Ref<Q7Label>, q7HeaderLabel, setQ7HeaderLabel)               \
    F(Ref<Q7DialogBgView>, q7DialogBgView, setQ7DialogBgView)

class XibDialogView : public XibView {
    DECLARE_MODEL(XibDialogView, XibView, XIB_DIALOG_VIEW_FIELDS)
public:
    static constexpr const char* kDismissedNotification = "DialogDismissedNotification";

    XibDialogView();
    ~XibDialogView() override;
    void init() override;

    Object* delegate() const { return delegate_.lock().get(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    bool eatTouches() const { return eatTouches_; }
    void setEatTouches(bool eat) { eatTouches_ = eat; }
    bool alreadyDismissed() const { return alreadyDismissed_; }
    GameLoopTimerSelector* interactionTimer() const { return interactionTimer_.get(); }

    // ---- showing ----
    void show() { showWithDelegate(delegate()); }
    void showWithUnderView(UIView* underView) { showWithDelegate(delegate(), underView); }
    void showNoFade() { showNoFadeWithDelegate(delegate()); }
    // The one-argument form is what a dialog deck asks for by name.
    void showWithDelegate(Object* delegate) { showWithDelegate(delegate, nullptr); }
    void showWithDelegate(Object* delegate, UIView* underView);
    void showNoFadeWithDelegate(Object* delegate);
    virtual void display() { displayWithUnderView(nullptr); }
    // Faded and popped in over the under view (nil: the top-level view), unless the widget
    // framework shows it: then unfaded, and it stops eating touches.
    virtual void displayWithUnderView(UIView* underView);
    virtual void displayNoFade();

    // ---- closing ----
    virtual void accepted(Object* sender);
    virtual void dismissed(Object* sender) { dismissedWithInfo(Value(), sender); }
    virtual void dismissedWithInfo(const Value& info, Object* sender);
    void backPressed() override { dismissed(nullptr); }
    virtual void dismissDialogView();
    void postDismissedNotification();

    // ---- hooks ----
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void refresh() {}
    virtual bool isFullScreen() const { return false; }
    virtual UIView* underView() const { return nullptr; }

    // ---- tap lock ----
    // Interaction off for the seconds; ended by whichever comes first of a game-loop timer
    // and a main run-loop timer, so it also ends while the game loop stands still.
    void startInteractionTimerWithDelay(double seconds);
    void endInteractionTimer();
    void cleanupInteractionTimer();

    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;

protected:
    // Marks the dialog closed; NO when it already was.
    bool closeOnce();
    // Logs the dialog shown, once until it closes, and closed, once after it was shown.
    void noteShown();
    void noteClosed();
    // Once each time the dialog comes on screen.
    virtual void didShow() {}
    void tellDelegate(const char* selector, const Value& argument);

private:
    WeakRef<Object> delegate_;
    bool eatTouches_ = true;
    bool onScreen_ = false;  // shown and not yet closed
    bool alreadyDismissed_ = false;
    Ref<GameLoopTimerSelector> interactionTimer_;
    Ref<Timer> runLoopTimer_;
};

// The base of purchase dialogs: a buy tap within half a second of creation or of coming on
// screen is refused.
class XibPurchaseDialogView : public XibDialogView {
    DECLARE_CLASS(XibPurchaseDialogView, XibDialogView)
public:
    void init() override;
    double initTime() const { return initTime_; }
    // YES once the game clock is more than 0.5 s past the creation or the showing.
    bool canBuy() const;

protected:
    // A dialog made early (a notice's, waiting its turn) counts from when it shows, so a tap
    // meant for what lay there before does not buy.
    void didShow() override;

private:
    double initTime_ = 0;
};
