#pragma once
// The wrapper of a widget push button, as far as its touch and click targets go.

#include "vannic/framework/Widgets/widgets/ButtonView.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

class GLButton : public GLView {
    DECLARE_CLASS(GLButton, GLView)
public:
    Views::View* createHandleView() override;
    Widgets::ButtonView* button() const;

    // The selector gets this wrapper when it takes a parameter. A nil target keeps the
    // action in place.
    void setTouchTarget(Object* target, const std::string& action);
    void setClickedTarget(Object* target, const std::string& action);
};
