#include "vannic/framework/UIToolkit/ImagePort.h"

#include "base/platform/ui/UIImage.h"

namespace ImagePort {
namespace {
Services& installed() {
    static Services services;
    return services;
}
}  // namespace

void install(const Services& services) { installed() = services; }

void placeImageInHolder(ViewHolder* holder, bool clearNow) {
    if (installed().placeImageInHolder && holder) installed().placeImageInHolder(holder, clearNow);
}

Ref<UIImage> resizeRetinaImage(const UIImage* image) {
    if (installed().resizeRetinaImage) return installed().resizeRetinaImage(image);
    return Ref<UIImage>(const_cast<UIImage*>(image));
}

String uiKitImageUrlWithFileName(const String& fileName) {
    return installed().uiKitImageUrl ? installed().uiKitImageUrl(fileName) : fileName;
}

String defaultImageUrlWithFileName(const String& fileName) {
    return installed().defaultImageUrl ? installed().defaultImageUrl(fileName) : fileName;
}
String itemCategoryImageUrlWithFileName(const String& fileName) {
    return installed().itemCategoryImageUrl ? installed().itemCategoryImageUrl(fileName) : fileName;
}
Ref<UIImage> blurredScreenshot() { return installed().blurredScreenshot ? installed().blurredScreenshot() : nullptr; }
}  // namespace ImagePort
