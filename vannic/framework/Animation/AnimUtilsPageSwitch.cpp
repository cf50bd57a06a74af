// The animated switch between two pages of the root controller. The root controller is
// reached by name through the call center: its container view holds the pages' views, and
// its finalizeAnimation:finished:context: ends a switch, given the old page's controller.

#include <algorithm>
#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIView.h"
#include "base/platform/ui/UIViewController.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Shell/CallCenter.h"

namespace {
constexpr const char* kFinalize = "finalizeAnimation:finished:context:";

Ref<Object> rootController() { return CallCenter::getInstanceOfViewController("MasterViewController"); }

Ref<UIView> containerView(Object* root) { return root ? performSelector(root, "containerView").as<UIView>() : nullptr; }

void bringToFront(Object* root, UIView* view) {
    if (Ref<UIView> container = containerView(root)) container->bringSubviewToFront(view);
}

AffineTransform translation(const Point& p) { return AffineTransform::makeTranslation(p.x, p.y); }

// Opens a view-animation block that the root controller ends.
void beginFinalizedBlock(Object* root, UIViewController* context, double duration, double delay) {
    UIView::beginAnimations(String(), Value(Ref<UIViewController>(context)));
    UIView::setAnimationDuration(duration);
    if (delay > 0) UIView::setAnimationDelay(delay);
    UIView::setAnimationCurve(UIView::AnimationCurveEaseInOut);
    UIView::setAnimationDelegate(root);
    UIView::setAnimationDidStopSelector(kFinalize);
}

// The second halves of the flattening style hear their first halves' end here.
class PageSwitchStages : public Object {
    DECLARE_CLASS(PageSwitchStages, Object)
public:
    static PageSwitchStages* shared() {
        static Ref<PageSwitchStages> stages = make<PageSwitchStages>();
        return stages.get();
    }
    void slideOut(const String& id, bool finished, const Value& context) { AnimUtils::slideOutAnimationDidStop(id, finished, context); }
    void slideIn(const String& id, bool finished, const Value& context) { AnimUtils::slideInAnimationDidStop(id, finished, context); }
};

bool isOneOf(unsigned code, std::initializer_list<unsigned> codes) { return std::ranges::find(codes, code) != codes.end(); }
}  // namespace

BEGIN_METHODS(PageSwitchStages)
METHOD("slideOutAnimationDidStop:finished:context:", &PageSwitchStages::slideOut)
METHOD("slideInAnimationDidStop:finished:context:", &PageSwitchStages::slideIn)
END_METHODS

Point AnimUtils::translationForSlideAnimation(unsigned animation) {
    switch (animation & ~1u) {
        case 18: return {480, 0};
        case 20: return {0, 320};
        case 22: return {-480, 0};
        default: return {0, 0};
    }
}

bool AnimUtils::animateOldViewController(UIViewController* oldController, UIViewController* newController, unsigned code) {
    const bool known = (code >= 1 && code <= 23) || code == 25;
    if (!oldController || !newController || !known) return false;
    UIView* oldView = oldController->view();
    UIView* newView = newController->view();
    if (!oldView || !newView) return false;
    Ref<Object> root = rootController();

    const Point centre{ScreenMetrics::orientedWidth() / 2, ScreenMetrics::orientedHeight() / 2};
    for (UIView* v : {oldView, newView}) {
        v->setCenter(centre);
        v->setAlpha(1);
        v->layer()->removeAllAnimations();
    }

    // Before the block: which page is in front and how the new one starts.
    const bool oldInFront = isOneOf(code, {2, 4, 10, 17, 13});
    bringToFront(root.get(), oldInFront ? oldView : newView);
    if (isOneOf(code, {1, 3, 9, 16})) scalePopIn(newView, 0.3, 0.2);
    if (isOneOf(code, {2, 4, 10, 17})) scalePopOut(oldView, 0.3, 0);
    if (isOneOf(code, {5, 7})) newView->setTransform(AffineTransform::makeTranslation(480, 0));
    if (isOneOf(code, {6, 8, 11})) newView->setTransform(AffineTransform::makeTranslation(-480, 0));
    if (code == 12) newView->setTransform(AffineTransform::makeScale(1.5, 1.5));
    if (code == 14) newView->setTransform(AffineTransform::makeTranslation(0, 320));
    if (isOneOf(code, {18, 20, 22})) newView->setTransform(translation(translationForSlideAnimation(code)));
    newView->setAlpha(0);

    // The block: the final state.
    beginFinalizedBlock(root.get(), oldController, 0.3, 0);
    if (isOneOf(code, {5, 7})) oldView->setTransform(AffineTransform::makeTranslation(-480, 0));
    if (isOneOf(code, {6, 8, 11})) oldView->setTransform(AffineTransform::makeTranslation(480, 0));
    if (code == 13) oldView->setTransform(AffineTransform::makeScale(1.5, 1.5));
    if (code == 15) oldView->setTransform(AffineTransform::makeTranslation(0, 320));
    if (isOneOf(code, {19, 21, 23})) oldView->setTransform(translation(translationForSlideAnimation(code)));
    if (isOneOf(code, {5, 6, 7, 8, 11, 12, 14, 18, 20, 22})) newView->setTransform(AffineTransform::identity());
    oldView->setAlpha(0);
    newView->setAlpha(1);
    UIView::commitAnimations();
    return true;
}

// ---- the flattening style ----

bool AnimUtils::animateOldViewControllerCorvane(UIViewController* oldController, UIViewController* newController,
                                                unsigned code) {
    if (!oldController || !newController || !isOneOf(code, {1, 2, 3, 4, 5, 6, 9, 10})) return false;
    UIView* oldView = oldController->view();
    UIView* newView = newController->view();
    if (!oldView || !newView) return false;
    Ref<Object> root = rootController();

    const Point centre{std::trunc(ScreenMetrics::orientedWidth() / 2), std::trunc(ScreenMetrics::orientedHeight() / 2)};
    for (UIView* v : {oldView, newView}) {
        v->setCenter(centre);
        v->setAlpha(1);
    }

    if (isOneOf(code, {1, 3, 9})) {
        bringToFront(root.get(), newView);
        newView->setTransform(AffineTransform::makeScale(0.01, 0.01));
        UIView::beginAnimations(String(), Value(Ref<UIViewController>(newController)));
        UIView::setAnimationDuration(0.25);
        UIView::setAnimationDelay(0.1);
        UIView::setAnimationCurve(UIView::AnimationCurveEaseInOut);
        UIView::setAnimationDelegate(PageSwitchStages::shared());
        UIView::setAnimationDidStopSelector("slideOutAnimationDidStop:finished:context:");
        newView->setTransform(AffineTransform::makeScale(1, 0.01));
        UIView::commitAnimations();
        return true;
    }
    if (isOneOf(code, {2, 4, 10})) {
        bringToFront(root.get(), oldView);
        UIView::beginAnimations(String(), Value(Ref<UIViewController>(oldController)));
        UIView::setAnimationDuration(0.25);
        UIView::setAnimationDelay(0.1);
        UIView::setAnimationCurve(UIView::AnimationCurveEaseInOut);
        UIView::setAnimationDelegate(PageSwitchStages::shared());
        UIView::setAnimationDidStopSelector("slideInAnimationDidStop:finished:context:");
        oldView->setTransform(AffineTransform::makeScale(1, 0.01));
        UIView::commitAnimations();
        return true;
    }
    // 5 slides to the left, 6 to the right, over 0.5 s after 0.1 s.
    const double away = code == 5 ? -480 : 480;
    bringToFront(root.get(), newView);
    newView->setTransform(AffineTransform::makeTranslation(-away, 0));
    newView->setAlpha(0);
    beginFinalizedBlock(root.get(), oldController, 0.5, 0.1);
    oldView->setTransform(AffineTransform::makeTranslation(away, 0));
    newView->setTransform(AffineTransform::identity());
    oldView->setAlpha(0);
    newView->setAlpha(1);
    UIView::commitAnimations();
    return true;
}

void AnimUtils::slideOutAnimationDidStop(const String&, bool, const Value& context) {
    auto* newController = context.ptr<UIViewController>();
    if (!newController) return;
    Ref<Object> root = rootController();
    Ref<Object> game = CallCenter::getInstanceOfViewController("GameViewController");
    UIView::beginAnimations(String(), Value(game));
    UIView::setAnimationDuration(0.25);
    UIView::setAnimationDelay(0.1);
    UIView::setAnimationCurve(UIView::AnimationCurveEaseInOut);
    UIView::setAnimationDelegate(root.get());
    UIView::setAnimationDidStopSelector(kFinalize);
    newController->view()->setTransform(AffineTransform::identity());
    UIView::commitAnimations();
}

void AnimUtils::slideInAnimationDidStop(const String&, bool, const Value& context) {
    auto* oldController = context.ptr<UIViewController>();
    if (!oldController) return;
    Ref<Object> root = rootController();
    beginFinalizedBlock(root.get(), oldController, 0.25, 0.1);
    oldController->view()->setTransform(AffineTransform::makeScale(0.01, 0.01));
    UIView::commitAnimations();
}
