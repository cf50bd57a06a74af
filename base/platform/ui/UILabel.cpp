#include "base/platform/ui/UILabel.h"

#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"

BEGIN_METHODS(UILabel)
    METHOD("setText:", &UILabel::setText)
    METHOD("setFont:", &UILabel::setFont)
    METHOD("setTextColor:", &UILabel::setTextColor)
    METHOD("setHighlightedTextColor:", &UILabel::setHighlightedTextColor)
    METHOD("setTextAlignment:", &UILabel::setTextAlignment)
    METHOD("setLineBreakMode:", &UILabel::setLineBreakMode)
    METHOD("setNumberOfLines:", &UILabel::setNumberOfLines)
    METHOD("setAdjustsFontSizeToFitWidth:", &UILabel::setAdjustsFontSizeToFitWidth)
    METHOD("setMinimumFontSize:", &UILabel::setMinimumFontSize)
    METHOD("setMinimumScaleFactor:", &UILabel::setMinimumScaleFactor)
    METHOD("setShadowColor:", &UILabel::setShadowColor)
    METHOD("setShadowOffset:", &UILabel::setShadowOffset)
    METHOD("setHighlighted:", &UILabel::setHighlighted)
    METHOD("setEnabled:", &UILabel::setEnabled)
END_METHODS

UILabel::UILabel() { setUp(); }

UILabel::UILabel(const Rect& frame) : UIView(frame) { setUp(); }

UILabel::~UILabel() = default;

void UILabel::setUp() {
    setUserInteractionEnabled(false);
    font_ = UIFont::systemFontOfSize(17);
    textColor_ = UIColor::blackColor();
}

void UILabel::setText(const String& text) {
    // The same text again draws nothing new; screens write their labels on every refresh.
    if (text == text_) return;
    text_ = text;
    setNeedsDisplay();
}

void UILabel::setFont(const Ref<UIFont>& font) {
    font_ = font ? font : UIFont::systemFontOfSize(17);
    setNeedsDisplay();
}

void UILabel::setTextColor(const Ref<UIColor>& color) {
    textColor_ = color ? color : UIColor::blackColor();
    setNeedsDisplay();
}

void UILabel::setHighlightedTextColor(const Ref<UIColor>& color) {
    highlightedTextColor_ = color;
    setNeedsDisplay();
}

void UILabel::setTextAlignment(long alignment) {
    if (alignment < AlignmentLeft || alignment > AlignmentNatural) {
        LOG_DIAG("UILabel: no text alignment %ld", alignment);
        return;
    }
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void UILabel::setLineBreakMode(long mode) {
    if (mode < LineBreakByWordWrapping || mode > LineBreakByTruncatingMiddle) {
        LOG_DIAG("UILabel: no line-break mode %ld", mode);
        return;
    }
    lineBreakMode_ = mode;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(long lines) {
    numberOfLines_ = lines < 0 ? 0 : lines;
    setNeedsDisplay();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSizeToFitWidth_ = adjusts;
    setNeedsDisplay();
}

void UILabel::setMinimumFontSize(double size) { minimumFontSize_ = size; }

void UILabel::setBaselineAdjustment(long adjustment) {
    baselineAdjustment_ = adjustment;
    setNeedsDisplay();
}

void UILabel::setMinimumScaleFactor(double factor) { minimumScaleFactor_ = factor; }

void UILabel::setShadowColor(const Ref<UIColor>& color) {
    shadowColor_ = color;
    setNeedsDisplay();
}

void UILabel::setShadowOffset(const Size& offset) {
    shadowOffset_ = offset;
    setNeedsDisplay();
}

void UILabel::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void UILabel::setEnabled(bool enabled) {
    enabled_ = enabled;
    setNeedsDisplay();
}

bool UILabel::initWithCoder(NibDecoder& coder) {
    if (!UIView::initWithCoder(coder)) return false;
    if (!coder.containsValueForKey("userInteractionEnabled")) setUserInteractionEnabled(false);
    if (coder.containsValueForKey("text")) setText(coder.decodeString("text"));
    if (coder.containsValueForKey("font")) setFont(coder.decodeObjectOfClass<UIFont>("font"));
    if (coder.containsValueForKey("textColor")) setTextColor(coder.decodeObjectOfClass<UIColor>("textColor"));
    if (coder.containsValueForKey("highlightedTextColor"))
        setHighlightedTextColor(coder.decodeObjectOfClass<UIColor>("highlightedTextColor"));
    if (coder.containsValueForKey("textAlignment")) setTextAlignment(static_cast<long>(coder.decodeInteger("textAlignment")));
    if (coder.containsValueForKey("lineBreakMode")) setLineBreakMode(static_cast<long>(coder.decodeInteger("lineBreakMode")));
    if (coder.containsValueForKey("numberOfLines")) setNumberOfLines(static_cast<long>(coder.decodeInteger("numberOfLines")));
    if (coder.containsValueForKey("adjustsFontSizeToFitWidth"))
        setAdjustsFontSizeToFitWidth(coder.decodeBool("adjustsFontSizeToFitWidth"));
    if (coder.containsValueForKey("minimumFontSize")) setMinimumFontSize(coder.decodeDouble("minimumFontSize"));
    if (coder.containsValueForKey("baselineAdjustment")) setBaselineAdjustment(static_cast<long>(coder.decodeInteger("baselineAdjustment")));
    if (coder.containsValueForKey("minimumScaleFactor")) setMinimumScaleFactor(coder.decodeDouble("minimumScaleFactor"));
    if (coder.containsValueForKey("shadowColor")) setShadowColor(coder.decodeObjectOfClass<UIColor>("shadowColor"));
    if (coder.containsValueForKey("shadowOffset")) setShadowOffset(coder.decodeSize("shadowOffset"));
    if (coder.containsValueForKey("highlighted")) setHighlighted(coder.decodeBool("highlighted"));
    if (coder.containsValueForKey("enabled")) setEnabled(coder.decodeBool("enabled"));
    return true;
}

void UILabel::describeForDump(std::string& out) const {
    if (!text_.isNil()) out += format(" text=\"%@\"", text_).str();
}
