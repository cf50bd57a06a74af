#include "base/platform/ui/UISwitch.h"

BEGIN_METHODS(UISwitch)
    METHOD("setOn:", static_cast<void (UISwitch::*)(bool)>(&UISwitch::setOn))
END_METHODS

void UISwitch::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    if (!pointInside(touch->locationInView(this), event)) return;
    setOn(!on_);
    sendActionsForControlEvents(ValueChanged);
}

bool UISwitch::initWithCoder(NibDecoder& coder) {
    if (!UIControl::initWithCoder(coder)) return false;
    if (coder.containsValueForKey("on")) setOn(coder.decodeBool("on"));
    return true;
}

void UISwitch::describeForDump(std::string& out) const {
    UIControl::describeForDump(out);
    out += on_ ? " on" : " off";
}
