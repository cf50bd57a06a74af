#pragma once
// A recognizer that makes its view act like a repeating control: a short tap sends its
// action once as the finger lifts inside the view; a finger held longer than the delay
// sends it again and again at a fixed rate until it lifts or leaves the view (coming back
// picks up where it left). The view keeps its touches. Timers run on the main run loop.

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIGestureRecognizer.h"

class Q7TapAndHoldGestureRecognizer : public UIGestureRecognizer {
    DECLARE_CLASS(Q7TapAndHoldGestureRecognizer, UIGestureRecognizer)
public:
    static constexpr double kTouchDownDelay = 0.5;
    static constexpr double kRepeatedActionRate = 0.1;

    Q7TapAndHoldGestureRecognizer() : Q7TapAndHoldGestureRecognizer(nullptr, String()) {}
    // A tap sends the action without an argument; each repeat passes the timer.
    Q7TapAndHoldGestureRecognizer(Object* target, const String& action);
    ~Q7TapAndHoldGestureRecognizer() override;

    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const TouchSet& touches, UIEvent* event) override;

    void touchDownControl();
    void repeatedHoldControl();
    void touchDragEnterControl();
    void touchDragExitControl();
    void touchUpControl();
    void stopTimer();

    bool repeatedHoldBegan() const { return repeatedHoldBegan_; }
    bool touchInView() const { return touchInView_; }
    double touchDownDelay() const { return touchDownDelay_; }
    void setTouchDownDelay(double seconds) { touchDownDelay_ = seconds; }
    double repeatedActionRate() const { return repeatedActionRate_; }
    void setRepeatedActionRate(double seconds) { repeatedActionRate_ = seconds; }
    Timer* holdTimer() const { return holdTimer_.get(); }
    const Ref<Object>& actionTarget() const { return actionTarget_; }
    const String& actionSelector() const { return actionSelector_; }

private:
    // A one-shot (rate 0) or repeating timer that calls fn on this recognizer's behalf.
    void schedule(double delay, double repeat, std::function<void()> fn);

    bool repeatedHoldBegan_ = false;
    bool touchInView_ = false;
    double touchDownDelay_ = kTouchDownDelay;
    double repeatedActionRate_ = kRepeatedActionRate;
    Ref<Timer> holdTimer_;
    Ref<Object> actionTarget_;
    String actionSelector_;
};
