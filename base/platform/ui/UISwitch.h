#pragma once
// A switch: on or off; a tap that lifts inside it flips it and sends value-changed.

#include "base/platform/ui/UIControl.h"

class UISwitch : public UIControl {
    DECLARE_CLASS(UISwitch, UIControl)
public:
    using UIControl::UIControl;

    bool isOn() const { return on_; }
    // Sends nothing.
    void setOn(bool on) { on_ = on; setNeedsDisplay(); }
    void setOn(bool on, bool animated) { setOn(on); }

    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;

private:
    bool on_ = false;
};
