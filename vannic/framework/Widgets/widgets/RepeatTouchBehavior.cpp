#include "vannic/framework/Widgets/widgets/RepeatTouchBehavior.h"

namespace Widgets {

namespace {

// Frame times and the float delay and rate round apart; a firing due within this is due now,
// or every 0.1 s at 60 frames a second would slip a frame.
constexpr double kRepeatSlack = 1e-6;

}  // namespace

RepeatTouchBehavior::RepeatTouchBehavior(ViewAction* action, double delay, double rate)
    : action_(action), delay_(static_cast<float>(delay)), rate_(static_cast<float>(rate)) {
    Core::AutoreleaseScope scope;
    tickAction_ = Core::create<Core::MethodAction<RepeatTouchBehavior, Core::Timer*>>(this, &RepeatTouchBehavior::tick);
}

// Running timers would call into a freed behaviour.
RepeatTouchBehavior::~RepeatTouchBehavior() { Core::Timer::stopAll(tickAction_.get()); }

void RepeatTouchBehavior::start() {
    Core::Timer::start(tickAction_.get());
    fired_ = false;
}

void RepeatTouchBehavior::stop() {
    nextFireTime_ = 0;
    Core::Timer::stopAll(tickAction_.get());
}

void RepeatTouchBehavior::fire() {
    // Held while it runs: the action may drop the view and with it this behaviour.
    const Core::attrib<ViewAction> action = action_;
    action->invoke(view);
}

void RepeatTouchBehavior::tick(Core::Timer* timer) {
    if (nextFireTime_ == 0) nextFireTime_ = timer->time() + delay_;
    if (timer->time() + kRepeatSlack < nextFireTime_) return;
    const Ref<RepeatTouchBehavior> self(this);
    fire();
    nextFireTime_ = timer->time() + rate_;
    fired_ = true;
}

void RepeatTouchBehavior::touchBegan(Views::Point, int) { start(); }

void RepeatTouchBehavior::touchMoved(Views::Point point, int) {
    const bool inside = view && view->containsPoint(point);
    if (inside && nextFireTime_ == 0) start();
    else if (!inside && nextFireTime_ > 0) stop();
}

void RepeatTouchBehavior::touchEnded(Views::Point point, int) {
    const Ref<RepeatTouchBehavior> self(this);
    if (view && view->containsPoint(point) && !fired_) fire();
    stop();
}

void RepeatTouchBehavior::touchCancelled(Views::Point, int) { stop(); }

}  // namespace Widgets
