#pragma once
// Fires an action while a finger rests on a view: once after a delay, then at a rate, on
// frame timers; a tap shorter than the delay fires once on release.

#include "vannic/framework/Widgets/core/Timer.h"
#include "vannic/framework/Widgets/views/TouchBehavior.h"

namespace Widgets {

using ViewAction = Core::Action<void, Views::View*>;

class RepeatTouchBehavior : public Views::TouchBehavior {
public:
    RepeatTouchBehavior(ViewAction* action, double delay, double rate);
    ~RepeatTouchBehavior() override;

    void touchBegan(Views::Point point, int extra) override;
    void touchMoved(Views::Point point, int extra) override;
    void touchEnded(Views::Point point, int extra) override;
    // Stops without the release firing: the finger went to someone else.
    void touchCancelled(Views::Point point, int extra) override;

    void tick(Core::Timer* timer);

private:
    void start();
    void stop();
    void fire();

    Core::attrib<ViewAction> action_;
    Core::attrib<Core::MethodAction<RepeatTouchBehavior, Core::Timer*>> tickAction_;
    double nextFireTime_ = 0;
    float delay_;
    float rate_;
    bool fired_ = false;
};

}  // namespace Widgets
