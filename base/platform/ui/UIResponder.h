#pragma once
// The responder chain: views, their controllers and the window. Touches a responder does
// not handle go to the next responder. Interface-file objects also decode through here.

#include <string_view>

#include "base/platform/ui/NibCoding.h"
#include "base/platform/ui/UIEvent.h"

class UIResponder : public Object, public NibCoding {
    DECLARE_CLASS(UIResponder, Object)
public:
    virtual UIResponder* nextResponder() const { return nullptr; }

    // Each passes the touches on to the next responder.
    virtual void touchesBegan(const TouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const TouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const TouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const TouchSet& touches, UIEvent* event);

    // The first responder receives typed text; one per window.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // False when the responder cannot become first responder or is in no window.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // YES for responders that take typed text: the keyboard shows while one is first.
    virtual bool showsKeyboard() const { return false; }

    // ---- interface files ----
    bool initWithCoder(NibDecoder& coder) override { return true; }
    void awakeFromNib() override {}
    // Logs the key once per call and ignores it.
    void setValueForUndefinedKey(const Value& value, std::string_view key) override;

protected:
    // The window whose first responder this can be; nil when none.
    virtual UIWindow* responderWindow() const { return nullptr; }
    // Called on the responder as it gains and loses first-responder status.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}

private:
    friend class UIWindow;
};
