#include "vannic/framework/Widgets/drawing/ContentLayers.h"

namespace Drawing {

ImageLayerMaker ImageLayerFactory = nullptr;
TextLayerMaker TextLayerFactory = nullptr;

Layer* makeImageLayer() { return ImageLayerFactory ? ImageLayerFactory() : nullptr; }
Layer* makeTextLayer() { return TextLayerFactory ? TextLayerFactory() : nullptr; }

TextLayer::TextLayer() {
    if (FontLoader) {
        Core::AutoreleaseScope scope;
        font = FontLoader("Helvetica", 17);
    }
}

void TextLayer::setShadowColor(const Color& color) {
    if (color == shadowColor_) return;
    shadowColor_ = color;
    dirty = true;
}

void TextLayer::setShadowOffset(const IntPoint& offset) {
    if (offset == shadowOffset_) return;
    shadowOffset_ = offset;
    dirty = true;
}

void TextLayer::setShadowBlur(float blur) {
    if (blur == shadowBlur_) return;
    shadowBlur_ = blur;
    dirty = true;
}

}  // namespace Drawing
