#include "vannic/framework/Mining/MiningAnimations.h"

#include <cmath>
#include <numbers>

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Animation/AnimUtils.h"

namespace MiningAnimations {
void spin(UIView* view, double seconds, bool reverse) {
    if (!view) return;
    Ref<CABasicAnimation> turn = CABasicAnimation::animationWithKeyPath("transform.rotation");
    turn->setFromValue(Value(0.0));
    turn->setToValue(Value(reverse ? -2 * std::numbers::pi : 2 * std::numbers::pi));
    turn->setDuration(seconds);
    turn->setRepeatCount(INFINITY);
    view->layer()->removeAnimationForKey("spin");
    view->layer()->addAnimation(turn.get(), "spin");
}

void dropDown(UIView* view) {
    if (!view) return;
    const double fall = -(view->frame().origin.y + view->frame().size.height);
    Ref<CAKeyframeAnimation> drop = CAKeyframeAnimation::animationWithKeyPath("transform.translation.y");
    drop->setValues({Value(fall), Value(fall / 2), Value(0.0), Value(10.0 * ConfigManager::instance().C_SCALING_FACTOR()), Value(0.0)});
    drop->setTimingFunctions({CAMediaTimingFunction::functionWithName("easeOut"), CAMediaTimingFunction::functionWithName("linear"),
                              CAMediaTimingFunction::functionWithName("linear"), CAMediaTimingFunction::functionWithName("easeInEaseOut")});
    drop->setDuration(0.3);
    drop->setRemovedOnCompletion(true);
    drop->setFillMode(CAAnimation::FillMode::Forwards);
    view->layer()->addAnimation(drop.get(), "dropDown");
}

void fadeOutFromFull(UIView* view, double seconds) {
    if (!view) return;
    view->layer()->setOpacity(1);
    AnimUtils::fadeOut(view, seconds);
    // Gone for good unless shown again meanwhile: a clear panel would still take the taps.
    Ref<UIView> held(view);
    RunLoop::main().perform(nullptr, [held] {
        if (held->layer()->opacity() <= 0) held->setHidden(true);
    }, seconds);
}
}  // namespace MiningAnimations
