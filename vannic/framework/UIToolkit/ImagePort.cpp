#include "vannic/framework/UIToolkit/ImagePort.h"

#include "base/platform/ui/UIImage.h"

namespace ImagePort {
namespace {
Place& placer() {
    static Place place = nullptr;
    return place;
}
Resize& resizer() {
    static Resize resize = nullptr;
    return resize;
}
}  // namespace

void install(Place place, Resize resize) {
    placer() = place;
    resizer() = resize;
}

void placeImageInHolder(ViewHolder* holder) {
    if (placer() && holder) placer()(holder);
}

Ref<UIImage> resizeRetinaImage(const UIImage* image) {
    if (resizer()) return resizer()(image);
    return Ref<UIImage>(const_cast<UIImage*>(image));
}
}  // namespace ImagePort
