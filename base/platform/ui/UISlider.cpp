#include "base/platform/ui/UISlider.h"

#include <algorithm>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"

BEGIN_METHODS(UISlider)
    METHOD("setValue:", &UISlider::setValue)
    METHOD("setMinimumValue:", &UISlider::setMinimumValue)
    METHOD("setMaximumValue:", &UISlider::setMaximumValue)
    METHOD("setContinuous:", &UISlider::setContinuous)
END_METHODS

void UISlider::setValue(double value) {
    value_ = std::clamp(value, minimumValue_, std::max(minimumValue_, maximumValue_));
    setNeedsDisplay();
}

void UISlider::setMinimumValue(double value) {
    minimumValue_ = value;
    if (maximumValue_ < value) maximumValue_ = value;
    setValue(value_);
}

void UISlider::setMaximumValue(double value) {
    maximumValue_ = value;
    if (minimumValue_ > value) minimumValue_ = value;
    setValue(value_);
}

void UISlider::follow(UITouch* touch) {
    const double width = bounds().size.width;
    if (width <= 0) return;
    const double x = touch->locationInView(this).x - bounds().origin.x;
    const double before = value_;
    setValue(minimumValue_ + (maximumValue_ - minimumValue_) * std::clamp(x / width, 0.0, 1.0));
    if (value_ == before) return;
    changed_ = true;
    if (continuous_) sendActionsForControlEvents(ValueChanged);
}

bool UISlider::beginTrackingWithTouch(UITouch* touch, UIEvent* event) {
    changed_ = false;
    follow(touch);
    return true;
}

bool UISlider::continueTrackingWithTouch(UITouch* touch, UIEvent* event) {
    follow(touch);
    return true;
}

void UISlider::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    if (changed_ && !continuous_) sendActionsForControlEvents(ValueChanged);
}

bool UISlider::initWithCoder(NibDecoder& coder) {
    if (!UIControl::initWithCoder(coder)) return false;
    if (coder.containsValueForKey("minimumValue")) setMinimumValue(coder.decodeDouble("minimumValue"));
    if (coder.containsValueForKey("maximumValue")) setMaximumValue(coder.decodeDouble("maximumValue"));
    if (coder.containsValueForKey("value")) setValue(coder.decodeDouble("value"));
    if (coder.containsValueForKey("continuous")) setContinuous(coder.decodeBool("continuous"));
    return true;
}

void UISlider::describeForDump(std::string& out) const {
    UIControl::describeForDump(out);
    out += format(" value=%g", value_).str();
}
