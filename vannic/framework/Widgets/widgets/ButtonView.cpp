#include "vannic/framework/Widgets/widgets/ButtonView.h"

namespace Widgets {

ButtonView::ButtonView(const Views::Margin& margin, const Views::Size& size) : View(margin, size, Drawing::LayerFactory) {
    eventsEnabled = true;
}

ButtonView* ButtonView::create() { return Core::create<ButtonView>(Views::Margin{}, Views::Size{Views::kFitContent, Views::kFitContent}); }

void ButtonView::touchBegan(Views::Point point, int extra) {
    View::touchBegan(point, extra);
    // Held while it runs: the action may replace itself.
    if (const Core::attrib<ViewAction> action = touchAction) action->invoke(this);
}

void ButtonView::touchEnded(Views::Point point, int extra) {
    View::touchEnded(point, extra);
    if (!containsPoint(point)) return;
    if (const Core::attrib<ViewAction> action = clickAction) action->invoke(this);
}

}  // namespace Widgets
