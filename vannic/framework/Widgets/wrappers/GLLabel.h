#pragma once
// The wrapper of a widget label: platform strings, fonts and colours into its text layer.

#include "vannic/framework/Widgets/widgets/LabelView.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

class UIColor;
class UIFont;

class GLLabel : public GLView {
    DECLARE_CLASS(GLLabel, GLView)
public:
    // The selector hears of every label the label factory makes from now on; a nil target
    // is ignored.
    static void addPostCreationTarget(Object* target, const std::string& action);
    Views::View* createHandleView() override;
    Widgets::LabelView* label() const { return dynamic_cast<Widgets::LabelView*>(handle()); }

    // Nil is the empty text.
    void setText(const String& text);
    String text() const;
    void setTextAlignment(int alignment);
    int textAlignment() const;
    // Nil fonts and colours change nothing; the point size is truncated.
    void setFont(const UIFont* font);
    void setTextColor(const UIColor* color);
    void setStrokeColor(const UIColor* color);
    void setMultiLine(bool multiLine);
    void setStrokeWidth(float width);

private:
    Drawing::TextLayer* textLayer() const;
};
