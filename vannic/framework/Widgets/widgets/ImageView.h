#pragma once
// The widget picture: a view whose layer is an image layer, stretched or nine-sliced.

#include "vannic/framework/Widgets/core/Action.h"
#include "vannic/framework/Widgets/drawing/ContentLayers.h"
#include "vannic/framework/Widgets/views/View.h"

namespace Widgets {

class ImageView : public Views::View {
public:
    ImageView(const Views::Margin& margin, const Views::Size& size);
    // Fits its content.
    static ImageView* create();
    // What an empty image view handle stands for.
    static ImageView* defaultInstance();

    // The default image layer when the installed factory made none.
    Drawing::ImageLayer* imageLayer() const;
    static Drawing::ImageLayer* defaultImageLayer();
    // Null shows the shared empty image; marks the layer dirty.
    void setImage(Drawing::Image* image);
    // "imageDensity" (2.0 when absent) applies to "image" whatever the key order.
    void applyAttributes(const Core::AttributeMap& attributes) override;
};

// The installed loader's image, or null; the caller's handle keeps it.
Core::attrib<Drawing::Image> loadImage(const std::string& name, float density);
// "nine-slice" exactly, else stretch.
int parseContentMode(const std::string& text);

}  // namespace Widgets
