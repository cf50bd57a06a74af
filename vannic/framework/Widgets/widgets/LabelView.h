#pragma once
// The widget text: a view whose layer is a text layer; everything it shows lives there.

#include <vector>

#include "vannic/framework/Widgets/core/Action.h"
#include "vannic/framework/Widgets/drawing/ContentLayers.h"
#include "vannic/framework/Widgets/views/View.h"

namespace Widgets {

class LabelView : public Views::View {
public:
    using CreationAction = Core::Action<void, LabelView*>;

    LabelView(const Views::Margin& margin, const Views::Size& size);
    // Fits its content, is named "GLLabel" by class, and is passed to every creation action.
    static LabelView* create();
    // What an empty label handle stands for; no creation action sees it.
    static LabelView* defaultInstance();
    // Appended for the life of the program.
    static void addCreationAction(CreationAction* action);

    // The default text layer when the installed factory made none.
    Drawing::TextLayer* textLayer() const;
    void applyAttributes(const Core::AttributeMap& attributes) override;

    // Each marks the layer dirty only when the value changes.
    void setText(const std::string& text);
    void setTextColor(const Drawing::Color& color);
    void setStrokeColor(const Drawing::Color& color);
    void setStrokeWidth(float width);
    void setAlignment(int alignment);
    void setMultiLine(bool multiLine);
    // A font of the installed loader; kept when the loader gives none.
    void setFont(const std::string& name, unsigned pointSize);
};

// "%s %d" as name and point size (taken modulo 65536); a value without a size keeps
// `pointSize`. False when there is no name.
bool parseFont(const std::string& text, std::string* name, unsigned* pointSize);

}  // namespace Widgets
