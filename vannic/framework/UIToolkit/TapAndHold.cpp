#include "vannic/framework/UIToolkit/TapAndHold.h"

#include "base/platform/ui/UIView.h"

DEFINE_CLASS(Q7TapAndHoldGestureRecognizer)

Q7TapAndHoldGestureRecognizer::Q7TapAndHoldGestureRecognizer(Object* target, const String& action)
    : actionTarget_(target), actionSelector_(action) {
    setCancelsTouchesInView(false);
}

Q7TapAndHoldGestureRecognizer::~Q7TapAndHoldGestureRecognizer() { stopTimer(); }

void Q7TapAndHoldGestureRecognizer::touchesBegan(const TouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesBegan(touches, event);
    touchDownControl();
}

void Q7TapAndHoldGestureRecognizer::touchesMoved(const TouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesMoved(touches, event);
    UIView* v = view();
    if (!v) return;
    const bool inside = v->pointInside(locationInView(v), event);
    if (!inside && touchInView_) {
        touchDragExitControl();
    } else if (inside && !touchInView_) {
        touchDragEnterControl();
    }
}

void Q7TapAndHoldGestureRecognizer::touchesEnded(const TouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesEnded(touches, event);
    touchUpControl();
}

void Q7TapAndHoldGestureRecognizer::touchesCancelled(const TouchSet& touches, UIEvent* event) {
    UIGestureRecognizer::touchesCancelled(touches, event);
    touchUpControl();
}

void Q7TapAndHoldGestureRecognizer::schedule(double delay, double repeat, std::function<void()> fn) {
    stopTimer();
    // The loop keeps the timer's target alive; a weak hold lets the recognizer go first.
    WeakRef<Q7TapAndHoldGestureRecognizer> self(this);
    holdTimer_ = RunLoop::main().scheduleTimer(delay, repeat, [self, fn = std::move(fn)] {
        if (Ref<Q7TapAndHoldGestureRecognizer> alive = self.lock()) fn();
    });
}

void Q7TapAndHoldGestureRecognizer::touchDownControl() {
    touchInView_ = true;
    schedule(touchDownDelay_, 0, [this] { repeatedHoldControl(); });
}

void Q7TapAndHoldGestureRecognizer::repeatedHoldControl() {
    repeatedHoldBegan_ = true;
    schedule(repeatedActionRate_, repeatedActionRate_, [this] {
        Ref<Object> target = actionTarget_;
        Ref<Timer> timer = holdTimer_;
        if (target && !actionSelector_.isEmpty()) performSelector(target.get(), actionSelector_.view(), {Value(timer)});
    });
}

void Q7TapAndHoldGestureRecognizer::touchDragEnterControl() {
    if (repeatedHoldBegan_) {
        repeatedHoldControl();
    } else {
        touchDownControl();
    }
    touchInView_ = true;
}

void Q7TapAndHoldGestureRecognizer::touchDragExitControl() {
    stopTimer();
    touchInView_ = false;
}

void Q7TapAndHoldGestureRecognizer::touchUpControl() {
    Ref<Q7TapAndHoldGestureRecognizer> keep(this);
    stopTimer();
    if (!repeatedHoldBegan_ && touchInView_ && actionTarget_ && !actionSelector_.isEmpty())
        performSelector(actionTarget_.get(), actionSelector_.view());
    repeatedHoldBegan_ = false;
    touchInView_ = false;
    setState(State::Ended);
}

void Q7TapAndHoldGestureRecognizer::stopTimer() {
    if (holdTimer_) holdTimer_->invalidate();
    holdTimer_ = nullptr;
}
