#include "vannic/lumora/Tutorial/CreatureGuideOverlayView.h"

#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/TutorialHelper.h"

BEGIN_METHODS(CreatureGuideOverlayView)
METHOD("pressContinueButton:", &CreatureGuideOverlayView::pressContinueButton)
METHOD("setMessage:", &CreatureGuideOverlayView::setMessage)
END_METHODS

Ref<CreatureGuideOverlayView> CreatureGuideOverlayView::viewWithGuideImage(const String& imageUrl) {
    Ref<CreatureGuideOverlayView> view = make<CreatureGuideOverlayView>();
    view->initWithGuideImage(imageUrl);
    return view;
}

void CreatureGuideOverlayView::drawRect(const Rect& rect) {
    GuideOverlayView::drawRect(rect);
    const Rect screen = ScreenMetrics::orientedRect();
    if (frame() != screen) setFrame(screen);
}

UIView* CreatureGuideOverlayView::hitTest(const Point& point, UIEvent* event) {
    if (explanationStyle_) return XibDialogView::hitTest(point, event);
    return GuideOverlayView::hitTest(point, event);
}

void CreatureGuideOverlayView::setMessage(const String& text) {
    GuideOverlayView::setMessage(text);
    Ref<UILabel> second = messageLabel2();
    if (!second) return;
    if (text.isEmpty()) {
        second->setText(String());
        return;
    }
    if (text != second->text()) second->setText(text);
}

void CreatureGuideOverlayView::pressContinueButton(Object* sender) {
    if (Ref<TutorialHelper> tutorial = TutorialHelper::service()) tutorial->tappedOnAcceptButton();
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "showCategory");
    dismissed(sender);
}
