#include "vannic/framework/Widgets/widgets/ImageView.h"

#include "vannic/framework/Widgets/views/AttributeText.h"

namespace Widgets {

Drawing::ImageLayer* ImageView::defaultImageLayer() {
    static Drawing::ImageLayer* const layer = Core::makeDefaultInstance<Drawing::ImageLayer>();
    return layer;
}

ImageView::ImageView(const Views::Margin& margin, const Views::Size& size) : View(margin, size, &Drawing::makeImageLayer) {}

ImageView* ImageView::defaultInstance() {
    static ImageView* const instance = [] {
        auto* view = new ImageView(Views::Margin{}, Views::Size{Views::kFitContent, Views::kFitContent});
        view->retain();
        return view;
    }();
    return instance;
}

ImageView* ImageView::create() {
    return Core::create<ImageView>(Views::Margin{}, Views::Size{Views::kFitContent, Views::kFitContent});
}

Drawing::ImageLayer* ImageView::imageLayer() const {
    auto* layer = dynamic_cast<Drawing::ImageLayer*>(ownLayer());
    return layer ? layer : defaultImageLayer();
}

void ImageView::setImage(Drawing::Image* image) {
    Drawing::ImageLayer* layer = imageLayer();
    layer->image = image ? image : Drawing::Image::defaultInstance();
    layer->dirty = true;
}

Core::attrib<Drawing::Image> loadImage(const std::string& name, float density) {
    if (!Drawing::ImageLoader) return {};
    Core::AutoreleaseScope scope;
    return Core::attrib<Drawing::Image>(Drawing::ImageLoader(name, density));
}

int parseContentMode(const std::string& text) {
    return text == "nine-slice" ? Drawing::ImageLayer::NineSlice : Drawing::ImageLayer::Stretch;
}

void ImageView::applyAttributes(const Core::AttributeMap& attributes) {
    View::applyAttributes(attributes);
    float density = 2.0f;
    if (const std::string* text = Views::find(attributes, "imageDensity")) density = static_cast<float>(Views::leadingDouble(*text));
    Drawing::ImageLayer* layer = imageLayer();
    if (const std::string* text = Views::find(attributes, "image")) {
        layer->image = loadImage(*text, density);
        layer->dirty = true;
    }
    if (const std::string* text = Views::find(attributes, "contentMode")) layer->contentMode = parseContentMode(*text);
}

}  // namespace Widgets
