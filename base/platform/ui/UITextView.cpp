#include "base/platform/ui/UITextView.h"

#include <algorithm>
#include <cmath>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITextField.h"

BEGIN_METHODS(UITextView)
    METHOD("setText:", &UITextView::setText)
    METHOD("setFont:", &UITextView::setFont)
    METHOD("setTextColor:", &UITextView::setTextColor)
    METHOD("setTextAlignment:", &UITextView::setTextAlignment)
    METHOD("setEditable:", &UITextView::setEditable)
END_METHODS

UITextView::UITextView() : font_(UIFont::systemFontOfSize(12)), textColor_(UIColor::blackColor()) {}

UITextView::UITextView(const Rect& frame)
    : UIScrollView(frame), font_(UIFont::systemFontOfSize(12)), textColor_(UIColor::blackColor()) {}

UITextView::~UITextView() = default;

void UITextView::setText(const String& text) {
    text_ = text;
    setNeedsDisplay();
    setNeedsLayout();
}

void UITextView::setFont(const Ref<UIFont>& font) {
    font_ = font ? font : UIFont::systemFontOfSize(12);
    setNeedsDisplay();
    setNeedsLayout();
}

void UITextView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    const double width = bounds().size.width;
    double height = 0;
    if (!text_.isEmpty() && font_)
        height = 2 * kTextTop + textSize(text_, font_.get(), {std::max(0.0, width - 2 * kTextSide), INFINITY}, UILabel::LineBreakByWordWrapping).height;
    if (!(contentSize() == Size{width, height})) setContentSize({width, height});
}

void UITextView::setTextColor(const Ref<UIColor>& color) {
    textColor_ = color ? color : UIColor::blackColor();
    setNeedsDisplay();
}

void UITextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable) resignFirstResponder();
}

void UITextView::insertText(const String& text) {
    if (isFirstResponder() && !text.isEmpty()) setText(text_.stringByAppendingString(text.view()));
}

void UITextView::deleteBackward() {
    if (isFirstResponder()) setText(textByDeletingLastCharacter(text_));
}

void UITextView::touchesEnded(const TouchSet& touches, UIEvent* event) {
    if (editable_ && !isDragging()) becomeFirstResponder();
}

bool UITextView::initWithCoder(NibDecoder& coder) {
    if (!UIScrollView::initWithCoder(coder)) return false;
    if (coder.containsValueForKey("text")) setText(coder.decodeString("text"));
    if (coder.containsValueForKey("font")) setFont(coder.decodeObjectOfClass<UIFont>("font"));
    if (coder.containsValueForKey("textColor")) setTextColor(coder.decodeObjectOfClass<UIColor>("textColor"));
    if (coder.containsValueForKey("textAlignment")) setTextAlignment(static_cast<long>(coder.decodeInteger("textAlignment")));
    if (coder.containsValueForKey("editable")) setEditable(coder.decodeBool("editable"));
    return true;
}

void UITextView::describeForDump(std::string& out) const {
    if (!text_.isNil()) out += format(" text=\"%@\"", text_).str();
}
