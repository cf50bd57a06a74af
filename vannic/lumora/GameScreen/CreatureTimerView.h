#pragma once
// This game's countdown view: the toolkit's timer, whose parts keep their laid-out size when
// the screen's scaling lays out the views around it. Main thread only.

#include "vannic/framework/UIToolkit/Q7ScalingView.h"
#include "vannic/framework/UIToolkit/TimerView.h"

class CreatureTimerView : public TimerView, public Q7ScalingViewProtocol {
    DECLARE_CLASS(CreatureTimerView, TimerView)
public:
    CreatureTimerView() = default;
    bool shouldScaleSubviews() const override { return false; }
    // Laid out as the toolkit's countdown.
    String nibName() const override { return String("TimerView"); }
};
