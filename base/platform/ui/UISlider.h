#pragma once
// A slider: a value between a minimum and a maximum that a finger sets by its position
// across the slider's width. Sends value-changed while dragging when continuous, else
// once when the finger lifts.

#include "base/platform/ui/UIControl.h"

class UISlider : public UIControl {
    DECLARE_CLASS(UISlider, UIControl)
public:
    using UIControl::UIControl;

    double value() const { return value_; }
    // Kept between the minimum and the maximum; sends nothing.
    void setValue(double value);
    double minimumValue() const { return minimumValue_; }
    void setMinimumValue(double value);
    double maximumValue() const { return maximumValue_; }
    void setMaximumValue(double value);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    bool beginTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    bool continueTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;

private:
    void follow(UITouch* touch);
    double value_ = 0;
    double minimumValue_ = 0;
    double maximumValue_ = 1;
    bool continuous_ = true;
    bool changed_ = false;
};
