#pragma once
// What the toolkit asks of the image cache, which sits above it: filling a holder from
// memory or a download, resizing a bundle picture for the screen, and the content
// addresses of file names. The image cache installs them at start-up; until then a holder
// stays empty, pictures keep their size and a name is its own address.

#include "base/platform/foundation/ClassInfo.h"

class UIImage;
class ViewHolder;

namespace ImagePort {
struct Services {
    // clearNow: the view shows nothing until the new picture is there.
    void (*placeImageInHolder)(ViewHolder* holder, bool clearNow) = nullptr;
    Ref<UIImage> (*resizeRetinaImage)(const UIImage* image) = nullptr;
    String (*uiKitImageUrl)(const String& fileName) = nullptr;
    String (*defaultImageUrl)(const String& fileName) = nullptr;
    // The screen at low resolution, blurred and darkened for a dialog's backdrop.
    Ref<UIImage> (*blurredScreenshot)() = nullptr;
    String (*itemCategoryImageUrl)(const String& fileName) = nullptr;
};
void install(const Services& services);
void placeImageInHolder(ViewHolder* holder, bool clearNow = true);
Ref<UIImage> resizeRetinaImage(const UIImage* image);
String uiKitImageUrlWithFileName(const String& fileName);
String defaultImageUrlWithFileName(const String& fileName);
String itemCategoryImageUrlWithFileName(const String& fileName);
// nil until installed.
Ref<UIImage> blurredScreenshot();
}  // namespace ImagePort
