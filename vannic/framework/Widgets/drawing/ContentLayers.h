#pragma once
// The two drawing layers that carry content: a picture (stretched or nine-sliced) and a
// text with its colours, outline and shadow. They only hold what is drawn; the render
// core's layers (made through the factories below) draw it.

#include <string>

#include "vannic/framework/Widgets/drawing/Image.h"

namespace Drawing {

class ImageLayer : public Layer {
public:
    enum ContentMode { Stretch = 0, NineSlice = 1 };

    Core::attrib<Image> image;
    Core::attrib<Image> maskImage;
    int contentMode = Stretch;
};

class TextLayer : public Layer {
public:
    // The font is the installed loader's "Helvetica" at 17 (none without a loader).
    TextLayer();

    // Where the text ends up once drawn; (0, 0) in this base.
    virtual IntSize textSize() { return {}; }
    // These mark the layer dirty only when the value changes.
    void setShadowColor(const Color& color);
    void setShadowOffset(const IntPoint& offset);
    void setShadowBlur(float blur);
    const Color& shadowColor() const { return shadowColor_; }
    const IntPoint& shadowOffset() const { return shadowOffset_; }
    float shadowBlur() const { return shadowBlur_; }

    std::string text;
    Core::attrib<Font> font;
    // 0 centre, 4 right, anything else left.
    int alignment = 3;
    Color textColor{0, 0, 0, 1};
    bool multiLine = false;
    Color strokeColor{0, 0, 0, 1};
    float strokeWidth = 0;

private:
    Color shadowColor_{0, 0, 0, 1};
    IntPoint shadowOffset_;
    float shadowBlur_ = 0;
};

using ImageLayerMaker = ImageLayer* (*)();
using TextLayerMaker = TextLayer* (*)();
extern ImageLayerMaker ImageLayerFactory;
extern TextLayerMaker TextLayerFactory;
// The installed factories as plain layer makers for views; null without a factory.
Layer* makeImageLayer();
Layer* makeTextLayer();

}  // namespace Drawing
