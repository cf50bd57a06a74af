#pragma once
// A switch: on or off; a tap that lifts inside it flips it and sends value-changed. It draws
// a rounded track over its bounds, tinted when on and grey when off, both 3:1 apart from a
// light or a dark panel, with a white knob at the right end when on and the left when off.

#include "base/platform/ui/UIControl.h"

class UISwitch : public UIControl {
    DECLARE_CLASS(UISwitch, UIControl)
public:
    using UIControl::UIControl;

    bool isOn() const { return on_; }
    // Sends nothing.
    void setOn(bool on) { on_ = on; setNeedsDisplay(); }
    void setOn(bool on, bool animated) { setOn(on); }

    // Where the knob is drawn, in the switch's points.
    Rect knobRect() const;

    void drawRect(const Rect& rect) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;

private:
    bool on_ = false;
};
