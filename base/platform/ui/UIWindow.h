#pragma once
// The window: the root of a view tree on the screen. It receives touch input, finds the
// view under each new touch, and sends every event first to the gesture recognizers of
// that view and its superviews, then to the view itself (sendEvent, overridable). It
// holds the first responder and the root view controller, runs the layout pass that
// setNeedsLayout asks for on the main run loop, and turns its controllers when the
// device turns.

#include <map>

#include "base/platform/ui/UIView.h"

class UIViewController;

class UIWindow : public UIView {
    DECLARE_CLASS(UIWindow, UIView)
public:
    static constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";

    UIWindow();
    explicit UIWindow(const Rect& frame);
    ~UIWindow() override;

    // The window that receives input; nil until one is made key (held weakly).
    static UIWindow* keyWindow();
    void makeKeyWindow();
    void makeKeyAndVisible();
    bool isKeyWindow() const { return keyWindow() == this; }

    const Ref<UIViewController>& rootViewController() const { return rootViewController_; }
    // The controller's view fills the window (flexible width and height); the previous
    // root's view leaves. Appearance calls go out while the window is visible.
    void setRootViewController(const Ref<UIViewController>& controller);

    Ref<UIResponder> firstResponder() const { return firstResponder_.lock(); }

    // ---- input ----
    struct TouchInput {
        int finger = 0;  // any number naming the finger while it is down
        UITouch::Phase phase = UITouch::Phase::Began;
        Point location;  // window coordinates
        long tapCount = 1;
    };
    // One event carrying these changes (and every other finger down, as stationary):
    // a finger that goes down is hit-tested; moving, lifting or cancelling a finger that
    // is not down is ignored; a finger already down cannot go down again.
    void handleTouches(const std::vector<TouchInput>& changes);
    // Delivers the event: recognizers first, then the touched views by phase. Views whose
    // touches a recognizer took hear nothing more of them.
    virtual void sendEvent(UIEvent* event);
    size_t activeTouchCount() const { return touches_.size(); }
    // Typed text goes to the first responder when it takes text (a text field or view);
    // otherwise it is dropped.
    void typeText(const String& text);
    // The keys that edit or leave rather than type.
    enum class Key { Backspace, Enter, Escape };
    // A key for the first responder that takes text: Backspace deletes the last character,
    // Enter is a field's return key (a new line in a text view), Escape ends the editing.
    // False when no such responder took it, and always for Escape, which also means "back".
    bool pressKey(Key key);

    // ---- internal, for views and responders ----
    // A layout pass of this window on the main run loop, once however often asked.
    void scheduleLayoutPass();
    void viewWillLeaveWindow(UIView* view);
    bool setFirstResponder(UIResponder* responder);
    void forceResign(UIResponder* responder);
    UIEvent* currentEvent() const { return event_.get(); }

private:
    void setUp();
    void deviceOrientationDidChange();
    void deliver(UIEvent* event, UITouch::Phase phase);
    // A new touch on the view is refused while an exclusive view, or another view than an exclusive one, tracks one.
    bool blockedByExclusiveTouch(const UIView* view) const;
    void changeFirstResponder(const Ref<UIResponder>& old, UIResponder* next);
    void finishTouches();

    Ref<UIViewController> rootViewController_;
    WeakRef<UIResponder> firstResponder_;
    std::map<int, Ref<UITouch>> touches_;  // fingers down
    Ref<UIEvent> event_;
    bool layoutScheduled_ = false;
};
