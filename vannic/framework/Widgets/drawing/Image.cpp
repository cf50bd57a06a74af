#include "vannic/framework/Widgets/drawing/Image.h"

namespace Drawing {

ImageNameLoader ImageLoader = nullptr;
ImagePathLoader ImageFileLoader = nullptr;
FontMaker FontLoader = nullptr;

Image* Image::defaultInstance() {
    static Image* const instance = [] {
        Image* image = Core::create<Image>(std::string(), 0.0f);
        image->retain();
        return image;
    }();
    return instance;
}

}  // namespace Drawing
