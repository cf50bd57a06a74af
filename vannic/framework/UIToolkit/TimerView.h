#pragma once
// A countdown to a server time in day, hour, minute and second labels that tick once a
// second; a label whose digits change slides them in from below. At zero the delegate
// ("handleTimerExpiry:") hears once and the ticking stops. It can show a fixed day caption
// instead. Main thread only.

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define TIMER_VIEW_FIELDS(F)                              \
    F(Ref<UILabel>, daysLabel, setDaysLabel)              \
    F(Ref<UILabel>, hoursLabel, setHoursLabel)            \
    F(Ref<UILabel>, minutesLabel, setMinutesLabel)        \
    F(Ref<UILabel>, secondsLabel, setSecondsLabel)        \
    F(Ref<UILabel>, colonLabel1, setColonLabel1)          \
    F(Ref<UILabel>, colonLabel2, setColonLabel2)          \
    F(Ref<Q7TitleLabel>, dayLabel, setDayLabel)           \
    F(Ref<UIImageView>, imageView, setImageView)

class UIColor;

class TimerView : public XibView {
    DECLARE_MODEL(TimerView, XibView, TIMER_VIEW_FIELDS)
public:
    static constexpr const char* kTransitionKey = "controlViewTransition";

    TimerView() = default;
    ~TimerView() override;
    void init() override;
    bool initWithCoder(NibDecoder& coder) override;

    // Counts down to the end time; an earlier countdown of this view stops.
    void setupWithEndTime(int endTime);
    void setupWithDay(const String& caption);
    void updateTimer(Object* timer = nullptr);
    // Stops the ticking and drops the delegate.
    void reset();
    void changeTextColor(const Ref<UIColor>& color);

    int endTime() const { return endTime_; }
    const String& timeFormat() const { return timeFormat_; }
    // Takes the tens and the ones digit as two integers.
    void setTimeFormat(const String& format) { timeFormat_ = format; }
    const Ref<Timer>& timer() const { return timer_; }
    Ref<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }

private:
    void showDigits(bool digits);
    void setLabel(UILabel* label, const String& text);

    int endTime_ = 0;
    Ref<Timer> timer_;
    String timeFormat_ = "%d %d";
    WeakRef<Object> delegate_;
};
