#include "vannic/framework/Widgets/wrappers/GLButton.h"

#include "vannic/framework/Widgets/wrappers/SelectorAction.h"

DEFINE_CLASS(GLButton)

Views::View* GLButton::createHandleView() { return Widgets::ButtonView::create(); }

Widgets::ButtonView* GLButton::button() const { return dynamic_cast<Widgets::ButtonView*>(handle()); }

void GLButton::setTouchTarget(Object* target, const std::string& action) {
    Widgets::ButtonView* view = button();
    if (!target || !view) return;
    Core::AutoreleaseScope scope;
    view->touchAction = Core::create<Q7UI::SelectorAction<void, Views::View*>>(target, action);
}

void GLButton::setClickedTarget(Object* target, const std::string& action) {
    Widgets::ButtonView* view = button();
    if (!target || !view) return;
    Core::AutoreleaseScope scope;
    view->clickAction = Core::create<Q7UI::SelectorAction<void, Views::View*>>(target, action);
}
