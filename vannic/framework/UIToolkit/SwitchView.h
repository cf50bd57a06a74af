#pragma once
// An on/off switch drawn from pictures: an on and an off background, a knob that slides
// to the right end when on and to the left end when off in 0.2 s, and two optional
// captions beside it (in its superview) that fade with the state. Screens flip it
// themselves on a tap; it sends no value-changed events. Main thread only.

#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UIImageView.h"

#define Q7_SWITCH_VIEW_FIELDS(F)                        \
    F(Ref<UIImageView>, onBgImage, setOnBgImage)        \
    F(Ref<UIImageView>, offBgImage, setOffBgImage)      \
    F(Ref<UIImageView>, knobImage, setKnobImageHolder)  \
    F(Ref<UIView>, onLabelView, setOnLabelView)         \
    F(Ref<UIView>, offLabelView, setOffLabelView)

class Q7SwitchView : public UIControl {
    DECLARE_MODEL(Q7SwitchView, UIControl, Q7_SWITCH_VIEW_FIELDS)
public:
    static constexpr double kSwitchDuration = 0.2;

    Q7SwitchView() { setUp(); }
    explicit Q7SwitchView(const Rect& frame) : UIControl(frame) { setUp(); }
    // The file's subviews give way to the two backgrounds and the knob.
    bool initWithCoder(NibDecoder& coder) override;

    // Adds the view over the whole switch, stretching with it, its picture aspect-fitted.
    void setViewFrame(UIView* view);
    // The knob's picture by name, halved first when it is a retina picture, scaled by
    // C_SCALING_FACTOR, at the left end and centred vertically; nil does nothing.
    void setKnobImage(const String& name, bool isRetina);
    // A second knob picture that moves with the knob.
    UIImageView* knobImageView() const { return knobImageView_.get(); }
    void setKnobImageView(UIImageView* view);

    bool isOn() const { return on_; }
    void setOn(bool on) { setOn(on, false); }
    // Ignored while the knob is moving.
    void setOn(bool on, bool animated);
    void switchKnobToRight(bool toRight, bool animated);
    void finishedSwitching(const String& animationID, bool finished, const Value& context);
    // The state forgets it was on; the pictures stay.
    void reset() { on_ = false; }
    bool isSwitching() const { return isSwitching_; }

private:
    void setUp();
    bool on_ = false;
    bool isSwitching_ = false;
    Ref<UIImageView> knobImageView_;
};
