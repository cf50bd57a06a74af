#pragma once
// Aids that live on the application window while C_SHOW_FPS is on: a slim label at the
// window's left edge names each page and overlay as it comes up; a long press names the
// interface-file view around the touched view and outlines it in red (a dialog is named
// only); any touch-down fades the label and removes the outline; a two-finger swipe to the
// left opens the language dialog (not in graphics debug mode, which owns that swipe).
// The root controller installs them when its view loads. Main thread only.

#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UILabel.h"

class UIWindow;

class XibDebugBottomMessageLabel : public UILabel {
    DECLARE_CLASS(XibDebugBottomMessageLabel, UILabel)
public:
    static constexpr const char* kHiddenName = "GameViewController";
    static constexpr double kFadeSeconds = 0.5;

    using UILabel::UILabel;
    // Only with C_SHOW_FPS, and never the game screen's name: the text, faded in.
    void setText(const String& text) override;
    // A little more room above the text, for the descenders of the turned label.
    void drawTextInRect(const Rect& rect) override;
};

// Sees every touch-down of its view and calls its action at once, never recognising a
// gesture nor holding a touch back.
class XibDebugTouchGestureRecognizer : public UIGestureRecognizer {
    DECLARE_CLASS(XibDebugTouchGestureRecognizer, UIGestureRecognizer)
public:
    XibDebugTouchGestureRecognizer(Object* target, const String& action);
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;

    const Ref<Object>& target() const { return target_; }
    const String& action() const { return action_; }

private:
    Ref<Object> target_;
    String action_;
};

// A long press that remembers the touch it began with; it counts only if recognised before
// the finger lifts.
class XibDebugHoldGestureRecognizer : public UILongPressGestureRecognizer {
    DECLARE_CLASS(XibDebugHoldGestureRecognizer, UILongPressGestureRecognizer)
public:
    XibDebugHoldGestureRecognizer(Object* target, const String& action);
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;

    // The finger of the press while it is down; the touch lists this recognizer, so holding
    // it strongly would keep both, and the window, for good.
    Ref<UITouch> touch() const { return touch_.lock(); }

private:
    WeakRef<UITouch> touch_;
};

// Two fingers to the left; it counts only if recognised before the fingers lift.
class LanguageDebugSwipeGestureRecognizer : public UISwipeGestureRecognizer {
    DECLARE_CLASS(LanguageDebugSwipeGestureRecognizer, UISwipeGestureRecognizer)
public:
    LanguageDebugSwipeGestureRecognizer(Object* target, const String& action);
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
};

// The label and the recognizers on one window, and what they call.
class XibDebugAids : public Object {
    DECLARE_CLASS(XibDebugAids, Object)
public:
    XibDebugAids();
    ~XibDebugAids() override;

    // The label and the touch and hold recognizers; the language swipe with C_SHOW_FPS on
    // and C_ENABLE_GRAPHICS_DEBUG off.
    void installOnWindow(UIWindow* window);
    XibDebugBottomMessageLabel* label() const { return label_.get(); }
    UIView* outlinedView() const { return outlinedView_.lock().get(); }

    // A page or overlay came up.
    void showClassName(const String& name);
    // The hold gesture has just begun: names (and outlines) the interface-file view around
    // the touched view, or names the current page.
    void showXibClassLabel(UIGestureRecognizer* recognizer);
    void hideXibDebugLabel(UIGestureRecognizer* recognizer);
    // Not in graphics debug mode, whose hub takes the two-finger swipes.
    void showLanguageDebugDialogView();

private:
    void removeOutline();

    Ref<XibDebugBottomMessageLabel> label_;
    WeakRef<UIView> outlinedView_;
};
