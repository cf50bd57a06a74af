#include "vannic/framework/UIToolkit/ScreenTransitions.h"

#include <algorithm>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Animation/AnimUtilsBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(FullScreenTransitionView)
    METHOD("animateTransition", &FullScreenTransitionView::animateTransition)
END_METHODS

BEGIN_METHODS(TransitionalAnimationView)
    METHOD("performCoveringAnimation", &TransitionalAnimationView::performCoveringAnimation)
    METHOD("performUncoveringAnimation", &TransitionalAnimationView::performUncoveringAnimation)
    METHOD("uncoveringComplete", &TransitionalAnimationView::uncoveringComplete)
END_METHODS

namespace {
// Played in this order, each on its outlet.
constexpr const char* kDoorKeys[] = {"transition_door_left", "transition_door_left_overlay", "transition_door_right",
                                     "transition_door_right_overlay", "shine"};
}  // namespace

// ---- FullScreenTransitionView ----

void FullScreenTransitionView::initWithJsonFileName(const String& fileName) {
    init();
    setJsonFileName(fileName);
}

float FullScreenTransitionView::transitionDuration() const {
    float longest = 0;
    for (const char* key : kDoorKeys) longest = std::max(longest, AnimUtilsBase::animationTotalDurationFromJson(jsonFileName_, key));
    return longest;
}

void FullScreenTransitionView::showWithTransitionBlock(std::function<void()> block) {
    showNoFade();
    animateTransition();
    const float total = transitionDuration();
    Ref<FullScreenTransitionView> self(this);
    RunLoop::main().perform(this, [self] { self->dismissed(nullptr); }, total);
    RunLoop::main().perform(this, [block = std::move(block)] { if (block) block(); }, total / 2);
}

void FullScreenTransitionView::animateTransition() {
    const Ref<Dictionary> params = Dictionary::with({{"jsonImageOverride", Value(true)}});
    UIImageView* targets[] = {leftDoor_.get(), leftDoorOverlay_.get(), rightDoor_.get(), rightDoorOverlay_.get(), centerGlow_.get()};
    for (size_t i = 0; i < std::size(kDoorKeys); ++i)
        AnimUtilsBase::animateKeyFramesFromJson(jsonFileName_, kDoorKeys[i], targets[i], params.get());
}

// ---- TransitionalAnimationView ----

void TransitionalAnimationView::performAnimationWithTransitionDelegate(Object* delegate, const String& selector, Object* object) {
    Ref<TransitionalAnimationView> view = make<TransitionalAnimationView>();
    view->initWithTransitionDelegate(delegate, selector, object);
    view->setFrame(ScreenMetrics::orientedRect());
    if (UIView* top = ViewUtilOverlays::topLevelView()) top->addSubview(view.get());
    view->performCoveringAnimation();
}

void TransitionalAnimationView::initWithTransitionDelegate(Object* delegate, const String& selector, Object* object) {
    init();
    setTransitionObject(Ref<Object>(object));
    setTransitionDelegate(delegate);
    setTransitionSelector(selector);
}

void TransitionalAnimationView::performCoveringAnimation() { coveringCompleteWithDelay(0); }

void TransitionalAnimationView::coveringCompleteWithDelay(double delay) {
    if (const Ref<Object> delegate = transitionDelegate(); delegate && !transitionSelector_.isEmpty())
        performSelector(delegate.get(), transitionSelector_.view(), {Value(transitionObject_)});
    Ref<TransitionalAnimationView> self(this);
    RunLoop::main().perform(this, [self] { self->performUncoveringAnimation(); }, delay);
}

void TransitionalAnimationView::performUncoveringAnimation() { uncoveringComplete(); }

void TransitionalAnimationView::uncoveringComplete() { removeFromSuperview(); }
