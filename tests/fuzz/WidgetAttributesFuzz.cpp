// Arbitrary attribute texts, as layout files give them, through the button, label and image
// view readers for every key they know, plain and per state: nothing may crash, and the
// button's state and mode stay what they were.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vannic/framework/Widgets/widgets/ButtonView.h"

namespace {
Drawing::Layer* widgetFuzzLayer() { return Core::create<Drawing::Layer>(); }
Drawing::ImageLayer* widgetFuzzImageLayer() { return Core::create<Drawing::ImageLayer>(); }
Drawing::TextLayer* widgetFuzzTextLayer() { return Core::create<Drawing::TextLayer>(); }
Drawing::Image* widgetFuzzImage(const std::string& name, float density) { return Core::create<Drawing::Image>(name, density); }
Drawing::Font* widgetFuzzFont(const std::string& name, unsigned size) { return Core::create<Drawing::Font>(name, size); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Drawing::LayerFactory = &widgetFuzzLayer;
    Drawing::ImageLayerFactory = &widgetFuzzImageLayer;
    Drawing::TextLayerFactory = &widgetFuzzTextLayer;
    Drawing::ImageLoader = &widgetFuzzImage;
    Drawing::FontLoader = &widgetFuzzFont;
    Core::AutoreleaseScope scope;

    Widgets::ButtonView* button = Widgets::ButtonView::create();
    for (const char* key : {"tint", "imageDensity", "background", "contentMode", "image", "imageMargin", "imageSize", "imageAlign",
                            "title", "titleFont", "titleMargin", "titleAlign", "titleColor", "titleStrokeColor", "titleStrokeWidth",
                            "titleShadowColor", "titleShadowOffset", "titleShadowBlur", "localizationKey"})
        for (const char* suffix : {"", ":Normal", ":Pressed", ":Disabled"}) button->applyAttributes({{std::string(key) + suffix, text}});
    button->applyAttributes({{"imageDensity", text}, {"background", text}, {"image", text}});
    if (button->state() != Widgets::Normal || button->modeName() != "default") std::abort();

    Widgets::LabelView* label = Widgets::LabelView::create();
    for (const char* key : {"text", "font", "textAlign", "textColor", "multiLine", "strokeColor", "strokeWidth", "shadowColor",
                            "shadowOffset", "shadowBlur", "localizationKey"})
        label->applyAttributes({{key, text}});
    Widgets::ImageView* image = Widgets::ImageView::create();
    image->applyAttributes({{"imageDensity", text}, {"image", text}, {"contentMode", text}});

    Drawing::LayerFactory = nullptr;
    Drawing::ImageLayerFactory = nullptr;
    Drawing::TextLayerFactory = nullptr;
    Drawing::ImageLoader = nullptr;
    Drawing::FontLoader = nullptr;
    return 0;
}
