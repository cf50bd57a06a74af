#pragma once
// A one-line text field. A tap makes it first responder (the keyboard shows, see
// UIWindow); typed text arrives through insertText and deleteBackward while it is.

#include "base/platform/ui/UIControl.h"

class UIColor;
class UIFont;
class UITextField;

// Mix-in for the delegate object; every call is optional.
class UITextFieldDelegate {
public:
    virtual bool textFieldShouldBeginEditing(UITextField& textField) { return true; }
    virtual void textFieldDidBeginEditing(UITextField& textField) {}
    virtual bool textFieldShouldEndEditing(UITextField& textField) { return true; }
    virtual void textFieldDidEndEditing(UITextField& textField) {}
    virtual bool textFieldShouldReturn(UITextField& textField) { return true; }
    // Before typing changes the text: `length` UTF-16 units from `location` would become
    // `replacement`; NO keeps the text as it is.
    virtual bool textFieldShouldChangeCharactersInRange(UITextField& textField, size_t location, size_t length, const String& replacement) {
        return true;
    }

protected:
    ~UITextFieldDelegate() = default;
};

class UITextField : public UIControl {
    DECLARE_CLASS(UITextField, UIControl)
public:
    UITextField();
    explicit UITextField(const Rect& frame);
    ~UITextField() override;

    const String& text() const { return text_; }
    void setText(const String& text);
    const String& placeholder() const { return placeholder_; }
    void setPlaceholder(const String& placeholder);
    const Ref<UIFont>& font() const { return font_; }
    void setFont(const Ref<UIFont>& font);
    const Ref<UIColor>& textColor() const { return textColor_; }
    void setTextColor(const Ref<UIColor>& color);
    long textAlignment() const { return textAlignment_; }
    void setTextAlignment(long alignment) { textAlignment_ = alignment; }
    // The keyboard's return key, as the platform numbers it; only its label differs.
    enum : long { ReturnKeyDefault = 0, ReturnKeySend = 7 };
    long returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(long type) { returnKeyType_ = type; }
    bool isSecureTextEntry() const { return secureTextEntry_; }
    void setSecureTextEntry(bool secure) { secureTextEntry_ = secure; }
    // Held weakly; answers UITextFieldDelegate.
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    Ref<Object> delegate() const { return delegate_.lock(); }
    bool isEditing() const { return editing_; }

    // ---- typing, while first responder ----
    void insertText(const String& text);
    // Removes the last character (a whole UTF-8 sequence).
    void deleteBackward();
    // The return key: asks the delegate, then sends editing-did-end-on-exit.
    void returnKey();

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool showsKeyboard() const override { return true; }
    bool becomeFirstResponder() override;
    bool canResignFirstResponder() const override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;
    void drawRect(const Rect& rect) override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    UITextFieldDelegate* textDelegate(Ref<Object>& holder) const;
    String text_;
    String placeholder_;
    Ref<UIFont> font_;
    Ref<UIColor> textColor_;
    WeakRef<Object> delegate_;
    long textAlignment_ = 0;
    long returnKeyType_ = ReturnKeyDefault;
    bool secureTextEntry_ = false;
    bool editing_ = false;
};

// Removes the last UTF-8 character of the text.
String textByDeletingLastCharacter(const String& text);
