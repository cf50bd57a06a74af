#include "vannic/framework/Widgets/wrappers/GLLabel.h"

#include <cmath>

#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Widgets/wrappers/SelectorAction.h"

DEFINE_CLASS(GLLabel)

void GLLabel::addPostCreationTarget(Object* target, const std::string& action) {
    if (!target) return;
    Core::AutoreleaseScope scope;
    Widgets::LabelView::addCreationAction(Core::create<Q7UI::SelectorAction<void, Widgets::LabelView*>>(target, action));
}

Views::View* GLLabel::createHandleView() { return Widgets::LabelView::create(); }

Drawing::TextLayer* GLLabel::textLayer() const {
    Widgets::LabelView* view = label();
    return view ? view->textLayer() : nullptr;
}

void GLLabel::setText(const String& text) {
    if (Widgets::LabelView* view = label()) view->setText(text.isNil() ? std::string() : std::string(text.view()));
}

String GLLabel::text() const {
    Drawing::TextLayer* layer = textLayer();
    return String(layer ? layer->text.c_str() : "");
}

void GLLabel::setTextAlignment(int alignment) {
    if (Widgets::LabelView* view = label()) view->setAlignment(alignment);
}

int GLLabel::textAlignment() const {
    Drawing::TextLayer* layer = textLayer();
    return layer ? layer->alignment : 0;
}

void GLLabel::setFont(const UIFont* font) {
    Widgets::LabelView* view = label();
    if (!font || !view) return;
    const double size = font->pointSize();
    // Held to the font size range: a huge or negative size is not a font.
    const unsigned points = std::isfinite(size) && size > 0 ? static_cast<unsigned>(std::fmin(size, 65535.0)) : 0;
    view->setFont(std::string(font->fontName().view()), points);
}

void GLLabel::setTextColor(const UIColor* color) {
    if (Widgets::LabelView* view = label(); view && color) view->setTextColor(Drawing::Q7UIColor(color));
}

void GLLabel::setStrokeColor(const UIColor* color) {
    if (Widgets::LabelView* view = label(); view && color) view->setStrokeColor(Drawing::Q7UIColor(color));
}

void GLLabel::setMultiLine(bool multiLine) {
    if (Widgets::LabelView* view = label()) view->setMultiLine(multiLine);
}

void GLLabel::setStrokeWidth(float width) {
    if (Widgets::LabelView* view = label()) view->setStrokeWidth(width);
}
