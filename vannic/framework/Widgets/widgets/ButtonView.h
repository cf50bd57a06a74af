#pragma once
// The widget push button, as far as its touch and click actions go: it takes touches, fires
// its touch action when one begins and its click action when one ends inside it.

#include "vannic/framework/Widgets/core/Action.h"
#include "vannic/framework/Widgets/views/View.h"

namespace Widgets {

using ViewAction = Core::Action<void, Views::View*>;

class ButtonView : public Views::View {
public:
    ButtonView(const Views::Margin& margin, const Views::Size& size);
    static ButtonView* create();

    void touchBegan(Views::Point point, int extra) override;
    void touchEnded(Views::Point point, int extra) override;

    Core::attrib<ViewAction> touchAction;
    Core::attrib<ViewAction> clickAction;
};

}  // namespace Widgets
