#pragma once
// An alert with a title, a message and buttons. A shown alert is kept in the list of
// visible alerts (which holds it) until a button is pressed or it is dismissed. Over a key
// window it is drawn in the window's middle, above a dimmed backdrop that keeps every
// touch from the views beneath, and a tap on a button presses it; tests and tools may
// press one with clickButtonAtIndex.

#include <vector>

#include "base/platform/ui/UIView.h"

class UIAlertView;

// Mix-in for the delegate object; every call is optional.
class UIAlertViewDelegate {
public:
    virtual void alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) {}
    virtual void alertViewWillDismissWithButtonIndex(UIAlertView& alertView, long buttonIndex) {}
    virtual void alertViewDidDismissWithButtonIndex(UIAlertView& alertView, long buttonIndex) {}

protected:
    ~UIAlertViewDelegate() = default;
};

class UIAlertView : public UIView {
    DECLARE_CLASS(UIAlertView, UIView)
public:
    UIAlertView() = default;
    // initWithTitle:message:delegate:cancelButtonTitle:otherButtonTitles: — the cancel
    // button (when given) is button 0.
    UIAlertView(const String& title, const String& message, Object* delegate, const String& cancelButtonTitle,
                const std::vector<String>& otherButtonTitles);

    const String& title() const { return title_; }
    void setTitle(const String& title) { title_ = title; }
    const String& message() const { return message_; }
    void setMessage(const String& message) { message_ = message; }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    Ref<Object> delegate() const { return delegate_.lock(); }

    long addButtonWithTitle(const String& title);
    long numberOfButtons() const { return static_cast<long>(buttons_.size()); }
    // nil for an index that is no button.
    String buttonTitleAtIndex(long index) const;
    // -1 when there is none.
    long cancelButtonIndex() const { return cancelButtonIndex_; }

    void show();
    bool isVisible() const;
    static std::vector<Ref<UIAlertView>> visibleAlerts();
    // As the user pressing the button: clicked, then will- and did-dismiss. Ignored for
    // an alert that is not showing or an index that is no button.
    void clickButtonAtIndex(long buttonIndex);
    // As the program closing it: will- and did-dismiss only.
    void dismissWithClickedButtonIndex(long buttonIndex, bool animated);

    // A rounded panel with the title, the message and a row of buttons.
    void drawRect(const Rect& rect) override;
    void describeForDump(std::string& out) const override;
    // The panel's size for its texts and buttons, at the given width.
    Size sizeForWidth(double width) const;
    // The button under a point of the alert's bounds; -1 for none.
    long buttonIndexAtPoint(const Point& point) const;
    // A button's frame in the alert's bounds, which it draws itself.
    Rect buttonRect(size_t index) const;
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;

private:
    void close(long buttonIndex, bool clicked);
    Ref<UIView> backdrop_;  // on the window while the alert is
    String title_;
    String message_;
    WeakRef<Object> delegate_;
    std::vector<String> buttons_;
    long cancelButtonIndex_ = -1;
};
