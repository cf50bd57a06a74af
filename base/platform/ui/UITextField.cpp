#include "base/platform/ui/UITextField.h"

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"

BEGIN_METHODS(UITextField)
    METHOD("setText:", &UITextField::setText)
    METHOD("setPlaceholder:", &UITextField::setPlaceholder)
    METHOD("setFont:", &UITextField::setFont)
    METHOD("setTextColor:", &UITextField::setTextColor)
    METHOD("setTextAlignment:", &UITextField::setTextAlignment)
    METHOD("setSecureTextEntry:", &UITextField::setSecureTextEntry)
END_METHODS

String textByDeletingLastCharacter(const String& text) {
    std::string_view v = text.view();
    if (v.empty()) return text;
    size_t end = v.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(v[end]) & 0xC0) == 0x80) --end;
    return String(v.substr(0, end));
}

UITextField::UITextField() : font_(UIFont::systemFontOfSize(17)), textColor_(UIColor::blackColor()) {}

UITextField::UITextField(const Rect& frame)
    : UIControl(frame), font_(UIFont::systemFontOfSize(17)), textColor_(UIColor::blackColor()) {}

UITextField::~UITextField() = default;

void UITextField::setText(const String& text) {
    text_ = text;
    setNeedsDisplay();
}

void UITextField::setPlaceholder(const String& placeholder) {
    placeholder_ = placeholder;
    setNeedsDisplay();
}

void UITextField::setFont(const Ref<UIFont>& font) {
    font_ = font ? font : UIFont::systemFontOfSize(17);
    setNeedsDisplay();
}

void UITextField::setTextColor(const Ref<UIColor>& color) {
    textColor_ = color ? color : UIColor::blackColor();
    setNeedsDisplay();
}

UITextFieldDelegate* UITextField::textDelegate(Ref<Object>& holder) const {
    holder = delegate_.lock();
    return dynamic_cast<UITextFieldDelegate*>(holder.get());
}

bool UITextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    Ref<Object> holder;
    if (UITextFieldDelegate* d = textDelegate(holder); d && !d->textFieldShouldBeginEditing(*this)) return false;
    return UIControl::becomeFirstResponder();
}

bool UITextField::canResignFirstResponder() const {
    Ref<Object> holder;
    UITextFieldDelegate* d = textDelegate(holder);
    return !d || d->textFieldShouldEndEditing(const_cast<UITextField&>(*this));
}

void UITextField::didBecomeFirstResponder() {
    Ref<UITextField> keep(this);
    editing_ = true;
    Ref<Object> holder;
    if (UITextFieldDelegate* d = textDelegate(holder)) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(EditingDidBegin);
}

void UITextField::didResignFirstResponder() {
    Ref<UITextField> keep(this);
    editing_ = false;
    Ref<Object> holder;
    if (UITextFieldDelegate* d = textDelegate(holder)) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(EditingDidEnd);
}

void UITextField::insertText(const String& text) {
    if (!editing_ || text.isEmpty()) return;
    Ref<UITextField> keep(this);
    Ref<Object> holder;
    if (UITextFieldDelegate* d = textDelegate(holder); d && !d->textFieldShouldChangeCharactersInRange(*this, text_.length(), 0, text)) return;
    setText(text_.stringByAppendingString(text.view()));
    sendActionsForControlEvents(EditingChanged);
}

void UITextField::deleteBackward() {
    if (!editing_ || text_.isEmpty()) return;
    Ref<UITextField> keep(this);
    const String shorter = textByDeletingLastCharacter(text_);
    const size_t removed = text_.length() - shorter.length();
    Ref<Object> holder;
    if (UITextFieldDelegate* d = textDelegate(holder); d && !d->textFieldShouldChangeCharactersInRange(*this, shorter.length(), removed, String("")))
        return;
    setText(shorter);
    sendActionsForControlEvents(EditingChanged);
}

void UITextField::returnKey() {
    if (!editing_) return;
    Ref<UITextField> keep(this);
    Ref<Object> holder;
    if (UITextFieldDelegate* d = textDelegate(holder); d && !d->textFieldShouldReturn(*this)) return;
    sendActionsForControlEvents(EditingDidEndOnExit);
}

void UITextField::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    if (pointInside(touch->locationInView(this), event)) becomeFirstResponder();
}

bool UITextField::initWithCoder(NibDecoder& coder) {
    if (!UIControl::initWithCoder(coder)) return false;
    if (coder.containsValueForKey("text")) setText(coder.decodeString("text"));
    if (coder.containsValueForKey("placeholder")) setPlaceholder(coder.decodeString("placeholder"));
    if (coder.containsValueForKey("font")) setFont(coder.decodeObjectOfClass<UIFont>("font"));
    if (coder.containsValueForKey("textColor")) setTextColor(coder.decodeObjectOfClass<UIColor>("textColor"));
    if (coder.containsValueForKey("textAlignment")) setTextAlignment(static_cast<long>(coder.decodeInteger("textAlignment")));
    if (coder.containsValueForKey("secureTextEntry")) setSecureTextEntry(coder.decodeBool("secureTextEntry"));
    return true;
}

void UITextField::describeForDump(std::string& out) const {
    UIControl::describeForDump(out);
    if (!text_.isNil()) out += format(" text=\"%@\"", text_).str();
}
