#include "vannic/framework/UIToolkit/TimerView.h"

#include <algorithm>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "vannic/framework/Shell/GameContextBase.h"

BEGIN_METHODS(TimerView)
    METHOD("setupWithEndTime:", &TimerView::setupWithEndTime)
    METHOD("setupWithDay:", &TimerView::setupWithDay)
    METHOD("reset", &TimerView::reset)
END_METHODS

TimerView::~TimerView() { reset(); }

void TimerView::init() {
    XibView::init();
    timeFormat_ = "%d %d";
}

bool TimerView::initWithCoder(NibDecoder& coder) {
    if (!XibView::initWithCoder(coder)) return false;
    timeFormat_ = "%d %d";
    return true;
}

void TimerView::setupWithEndTime(int endTime) {
    endTime_ = endTime;
    // A second countdown replaces the first rather than ticking beside it.
    if (timer_) timer_->invalidate();
    // The timer holds the view until it is stopped.
    timer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [this] { updateTimer(); }, this);
    updateTimer();
    showDigits(true);
}

void TimerView::showDigits(bool digits) {
    if (dayLabel_) dayLabel_->setHidden(digits);
    for (UILabel* label : {hoursLabel_.get(), minutesLabel_.get(), secondsLabel_.get(), colonLabel1_.get(), colonLabel2_.get()})
        if (label) label->setHidden(!digits);
}

void TimerView::setupWithDay(const String& caption) {
    if (dayLabel_) dayLabel_->setText(caption);
    showDigits(false);
}

void TimerView::setLabel(UILabel* label, const String& text) {
    if (!label || label->text() == text) return;
    label->setText(text);
    Ref<CATransition> push = make<CATransition>();
    push->setType("push");
    push->setSubtype("fromBottom");
    push->setTimingFunction(CAMediaTimingFunction::functionWithName("easeOut"));
    push->setDuration(0.25);
    label->layer()->addAnimation(push.get(), kTransitionKey);
}

void TimerView::updateTimer(Object*) {
    const int64_t left = static_cast<int64_t>(endTime_) - GameContextBase::instance().now();
    const int64_t r = left >= 1 ? left : 0;
    const auto group = [this](int64_t tens, int64_t ones) {
        return format(timeFormat_.c_str(), static_cast<int>(tens), static_cast<int>(ones));
    };
    const int64_t days = r / 86400;
    const int64_t hours = daysLabel_ ? (r % 86400) / 3600 : std::min<int64_t>(r / 3600, 99);
    if (daysLabel_) setLabel(daysLabel_.get(), group(r / 864000, days % 10));
    setLabel(hoursLabel_.get(), group(hours / 10, hours % 10));
    setLabel(minutesLabel_.get(), group((r % 3600) / 600, ((r % 3600) / 60) % 10));
    setLabel(secondsLabel_.get(), group((r % 60) / 10, r % 10));
    if (r != 0) return;
    Ref<TimerView> keep(this);
    performOptionalSelector(delegate().get(), "handleTimerExpiry:", {Value(static_cast<Object*>(this))});
    reset();
}

void TimerView::reset() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    delegate_ = WeakRef<Object>();
}

void TimerView::changeTextColor(const Ref<UIColor>& color) {
    if (dayLabel_) dayLabel_->setTextColor(color);
    for (UILabel* label : {hoursLabel_.get(), minutesLabel_.get(), secondsLabel_.get(), colonLabel1_.get(), colonLabel2_.get()})
        if (label) label->setTextColor(color);
}
