#include "vannic/framework/Widgets/widgets/LabelView.h"

#include <cctype>

#include "vannic/framework/Widgets/core/Localizer.h"
#include "vannic/framework/Widgets/views/AttributeText.h"

namespace Widgets {

namespace {

std::vector<Core::attrib<LabelView::CreationAction>>& labelCreationActions() {
    static auto* const actions = new std::vector<Core::attrib<LabelView::CreationAction>>;
    return *actions;
}

Drawing::TextLayer* defaultTextLayer() {
    static Drawing::TextLayer* const layer = Core::makeDefaultInstance<Drawing::TextLayer>();
    return layer;
}

}  // namespace

LabelView::LabelView(const Views::Margin& margin, const Views::Size& size)
    : View(margin, size, &Drawing::makeTextLayer) {}

LabelView* LabelView::create() {
    LabelView* label = Core::create<LabelView>(Views::Margin{}, Views::Size{Views::kFitContent, Views::kFitContent});
    label->className = "GLLabel";
    // By index: an action may register another.
    for (size_t i = 0; i < labelCreationActions().size(); ++i) {
        const Core::attrib<CreationAction> action = labelCreationActions()[i];
        action->invoke(label);
    }
    return label;
}

LabelView* LabelView::defaultInstance() {
    static LabelView* const instance = [] {
        auto* label = new LabelView(Views::Margin{}, Views::Size{Views::kFitContent, Views::kFitContent});
        label->className = "GLLabel";
        label->retain();
        return label;
    }();
    return instance;
}

void LabelView::addCreationAction(CreationAction* action) { labelCreationActions().emplace_back(action); }

Drawing::TextLayer* LabelView::textLayer() const {
    auto* layer = dynamic_cast<Drawing::TextLayer*>(ownLayer());
    return layer ? layer : defaultTextLayer();
}

void LabelView::setText(const std::string& text) {
    Drawing::TextLayer* layer = textLayer();
    if (layer->text == text) return;
    layer->text = text;
    layer->dirty = true;
}

void LabelView::setTextColor(const Drawing::Color& color) {
    Drawing::TextLayer* layer = textLayer();
    if (layer->textColor == color) return;
    layer->textColor = color;
    layer->dirty = true;
}

void LabelView::setStrokeColor(const Drawing::Color& color) {
    Drawing::TextLayer* layer = textLayer();
    if (layer->strokeColor == color) return;
    layer->strokeColor = color;
    layer->dirty = true;
}

void LabelView::setStrokeWidth(float width) {
    Drawing::TextLayer* layer = textLayer();
    if (layer->strokeWidth == width) return;
    layer->strokeWidth = width;
    layer->dirty = true;
}

void LabelView::setAlignment(int alignment) {
    Drawing::TextLayer* layer = textLayer();
    if (layer->alignment == alignment) return;
    layer->alignment = alignment;
    layer->dirty = true;
}

void LabelView::setMultiLine(bool multiLine) {
    Drawing::TextLayer* layer = textLayer();
    if (layer->multiLine == multiLine) return;
    layer->multiLine = multiLine;
    layer->dirty = true;
}

void LabelView::setFont(const std::string& name, unsigned pointSize) {
    if (!Drawing::FontLoader) return;
    Core::AutoreleaseScope scope;
    Drawing::Font* font = Drawing::FontLoader(name, pointSize);
    Drawing::TextLayer* layer = textLayer();
    if (!font || font == layer->font.get()) return;
    layer->font = font;
    layer->dirty = true;
}

bool parseFont(const std::string& text, std::string* name, unsigned* pointSize) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    size_t stop = at;
    while (stop < text.size() && !std::isspace(static_cast<unsigned char>(text[stop]))) ++stop;
    if (stop == at) return false;
    *name = text.substr(at, stop - at);
    size_t end = stop;
    const long size = std::strtol(text.c_str() + stop, nullptr, 10);
    const char* rest = text.c_str() + stop;
    char* parsed = nullptr;
    std::strtol(rest, &parsed, 10);
    end += static_cast<size_t>(parsed - rest);
    if (end != stop) *pointSize = static_cast<uint16_t>(size);
    return true;
}

void LabelView::applyAttributes(const Core::AttributeMap& attributes) {
    View::applyAttributes(attributes);
    Drawing::TextLayer* layer = textLayer();
    if (const std::string* text = Views::find(attributes, "text")) setText(*text);
    if (const std::string* text = Views::find(attributes, "font")) {
        std::string name;
        unsigned size = layer->font ? layer->font->pointSize() : 17;
        if (parseFont(*text, &name, &size)) setFont(name, size);
    }
    if (const std::string* text = Views::find(attributes, "textAlign")) setAlignment(Views::parseAlign(*text));
    if (const std::string* text = Views::find(attributes, "textColor")) setTextColor(Drawing::parseColor(*text));
    if (const std::string* text = Views::find(attributes, "multiLine")) setMultiLine(*text == "true");
    if (const std::string* text = Views::find(attributes, "strokeColor")) setStrokeColor(Drawing::parseColor(*text));
    if (const std::string* text = Views::find(attributes, "strokeWidth"))
        setStrokeWidth(static_cast<float>(Views::leadingDouble(*text)));
    if (const std::string* text = Views::find(attributes, "shadowColor")) layer->setShadowColor(Drawing::parseColor(*text));
    if (const std::string* text = Views::find(attributes, "shadowOffset")) layer->setShadowOffset(Views::parseOffset(*text));
    if (const std::string* text = Views::find(attributes, "shadowBlur"))
        layer->setShadowBlur(static_cast<float>(Views::leadingDouble(*text)));
    if (const std::string* text = Views::find(attributes, "localizationKey")) setText(Core::localize(*text));
}

}  // namespace Widgets
