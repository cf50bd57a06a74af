#include "vannic/framework/UIToolkit/TutorialArrows.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Animation/Animator.h"

// The arrow's end hands the view to this class's operation by selector.
class ArrowHider : public Object {
    DECLARE_CLASS(ArrowHider, Object)
public:
    void hide(UIView* arrow) { TutorialArrows::arrowAnimationDidStop(arrow); }
};
BEGIN_METHODS(ArrowHider)
    METHOD("arrowAnimationDidStop:", &ArrowHider::hide)
END_METHODS

namespace TutorialArrows {

namespace {

struct Offset {
    double x, y;
};

Offset offsetForTag(long tag) {
    switch (tag) {
        case 10: return {-10, 0};
        case 15: return {-7, 7};
        case 20: return {0, 10};
        case 25: return {7, 7};
        case 30: return {10, 0};
        case 35: return {7, -7};
        case 40: return {0, -10};
        case 45: return {-7, -7};
        default: return {0, 0};
    }
}

Ref<Animator> flashing(float repeatCount) {
    Ref<Animator> animator = Animator::animator();
    animator->durate(0.7f).reverse(true).repeat(repeatCount);
    return animator;
}

void hideAtEnd(Animator& animator, UIView* arrow) {
    static Ref<ArrowHider> hider = make<ArrowHider>();
    animator.then(AnimatorEndPerformer::performerWith(hider.get(), "arrowAnimationDidStop:", arrow).get());
}

}  // namespace

void flashArrow(UIView* arrow, float repeatCount, bool hiddenAtEnd) {
    if (!arrow) return;
    if (arrow->tag() < 10) {
        Ref<Animator> fade = flashing(repeatCount);
        fade->fade(0, 1);
        if (hiddenAtEnd) hideAtEnd(*fade, arrow);
        fade->animateOn(arrow);
        return;
    }
    // A whole count ends half a cycle later, displaced.
    const float count = std::floor(repeatCount) == repeatCount ? repeatCount + 0.5f : repeatCount;
    const Offset offset = offsetForTag(arrow->tag());
    const double factor = ConfigManager::instance().C_SCALING_FACTOR();
    Ref<Animator> across = flashing(count), along = flashing(count);
    across->translateX(offset.x * factor);
    along->translateY(offset.y * factor);
    for (Animator* animator : {across.get(), along.get()}) {
        if (hiddenAtEnd) hideAtEnd(*animator, arrow);
        animator->animateOn(arrow);
    }
}

void arrowAnimationDidStop(UIView* arrow) {
    if (arrow) arrow->setHidden(true);
}

void bounceAnimation(UIView* view, float bounce, int direction) {
    if (!view) return;
    const float distance = static_cast<float>(bounce * view->bounds().size.width);
    const Point c = view->center();
    Point start = c, end = c;
    switch (direction) {
        case 1: start.x -= distance, end.x += distance; break;
        case 2: start.x += distance, end.x -= distance; break;
        case 3: start.y -= distance, end.y += distance; break;
        case 4: start.y += distance, end.y -= distance; break;
        default: break;
    }
    const bool moves = direction >= 1 && direction <= 4;
    if (moves) view->setCenter(start);
    const unsigned long options = UIView::AnimationOptionAllowUserInteraction | UIView::AnimationOptionRepeat | UIView::AnimationOptionAutoreverse;
    UIView::animateWithDuration(0.75, 0, options, [view, end, moves] {
        if (moves) view->setCenter(end);
    }, {});
}

}  // namespace TutorialArrows
