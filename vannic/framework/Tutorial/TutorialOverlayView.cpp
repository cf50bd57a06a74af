#include "vannic/framework/Tutorial/TutorialOverlayView.h"

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"

DEFINE_CLASS(TutorialOverlayView)

namespace {
// Down the left side, along the bottom, up the right side and back.
void addOutline(GraphicsContext& context, const Rect& r) {
    context.moveTo(Point{r.origin.x, r.origin.y});
    context.lineTo(Point{r.origin.x, r.origin.y + r.size.height});
    context.lineTo(Point{r.origin.x + r.size.width, r.origin.y + r.size.height});
    context.lineTo(Point{r.origin.x + r.size.width, r.origin.y});
    context.closePath();
}
}  // namespace

TutorialOverlayView::TutorialOverlayView(const Rect& outerFrame, const Rect& innerFrame) : UIView(outerFrame) {
    setupWithOuterFrame(outerFrame, innerFrame);
}

void TutorialOverlayView::setupWithOuterFrame(const Rect& outerFrame, const Rect& innerFrame) {
    (void)outerFrame;
    innerFrame_ = innerFrame;
    setBackgroundColor(UIColor::blackColor());
    setAlpha(kSheetAlpha);
    setHidden(false);
    const Rect bounds = this->bounds();
    Ref<CALayer> mask = CALayer::layer();
    mask->setFrame(bounds);
    if (Ref<GraphicsContext> context = GraphicsContext::bitmap(bounds.size, ScreenMetrics::scale())) {
        context->translate(-bounds.origin.x, -bounds.origin.y);
        context->beginPath();
        addOutline(*context, bounds);
        addOutline(*context, innerFrame);
        context->setFillColor(UIColor::blackColor().get());
        context->fillPath(true);
        mask->setContents(context->makeImage());
    }
    layer()->setMask(mask);
}

UIView* TutorialOverlayView::hitTest(const Point& point, UIEvent* event) {
    if (rectContainsPoint(innerFrame_, point)) return nullptr;
    return UIView::hitTest(point, event);
}
