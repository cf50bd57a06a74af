#pragma once
// A slider: a value between a minimum and a maximum that a finger sets by its position
// across the slider's width. Sends value-changed while dragging when continuous, else
// once when the finger lifts.

#include "base/platform/ui/UIControl.h"

class UIImage;

class UISlider : public UIControl {
    DECLARE_CLASS(UISlider, UIControl)
public:
    using UIControl::UIControl;
    ~UISlider() override;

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
    // Images of the track left and right of the thumb, and of the thumb; only the normal
    // state's are drawn. Without them the slider draws a thin rounded track and a disc.
    void setMinimumTrackImage(const Ref<UIImage>& image, unsigned state);
    void setMaximumTrackImage(const Ref<UIImage>& image, unsigned state);
    void setThumbImage(const Ref<UIImage>& image, unsigned state);
    const Ref<UIImage>& minimumTrackImage() const { return minimumTrackImage_; }
    const Ref<UIImage>& maximumTrackImage() const { return maximumTrackImage_; }
    const Ref<UIImage>& thumbImage() const { return thumbImage_; }
    // The thumb's centre travels from half its width to the width less that.
    Rect thumbRect() const;
    void drawRect(const Rect& rect) override;

    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;

private:
    void follow(UITouch* touch);
    Ref<UIImage> minimumTrackImage_;
    Ref<UIImage> maximumTrackImage_;
    Ref<UIImage> thumbImage_;
    double value_ = 0;
    double minimumValue_ = 0;
    double maximumValue_ = 1;
    bool continuous_ = true;
    bool changed_ = false;
};
