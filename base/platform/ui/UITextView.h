#pragma once
// A scrolling text area: its text wrapped within its width, 8 points down and 5 in from
// either side, in its font and colour; its content is as tall as the wrapped text with those
// margins, so a text longer than the view scrolls to its end. When editable, a tap makes it
// first responder (the keyboard shows) and typed text arrives through insertText and
// deleteBackward.

#include "base/platform/ui/UIScrollView.h"

class UIColor;
class UIFont;

class UITextView : public UIScrollView {
    DECLARE_CLASS(UITextView, UIScrollView)
public:
    UITextView();
    explicit UITextView(const Rect& frame);
    ~UITextView() override;

    const String& text() const { return text_; }
    void setText(const String& text);
    const Ref<UIFont>& font() const { return font_; }
    void setFont(const Ref<UIFont>& font);
    const Ref<UIColor>& textColor() const { return textColor_; }
    void setTextColor(const Ref<UIColor>& color);
    long textAlignment() const { return textAlignment_; }
    void setTextAlignment(long alignment) { textAlignment_ = alignment; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);

    void insertText(const String& text);
    void deleteBackward();

    static constexpr double kTextTop = 8, kTextSide = 5;

    void drawRect(const Rect& rect) override;
    // The content's size follows the text's wrapped height at the view's width.
    void layoutSubviews() override;
    bool canBecomeFirstResponder() const override { return editable_; }
    bool showsKeyboard() const override { return true; }
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;

private:
    String text_;
    Ref<UIFont> font_;
    Ref<UIColor> textColor_;
    long textAlignment_ = 0;
    bool editable_ = true;
};
