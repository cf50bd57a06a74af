#pragma once
// What the toolkit asks of the image cache, which sits above it: filling a holder from
// memory or a download, and resizing a bundle picture for the screen. The image cache
// installs both at start-up; until then a holder stays empty and pictures keep their size.

#include "base/platform/foundation/ClassInfo.h"

class UIImage;
class ViewHolder;

namespace ImagePort {
using Place = void (*)(ViewHolder* holder);
using Resize = Ref<UIImage> (*)(const UIImage* image);
void install(Place place, Resize resize);
void placeImageInHolder(ViewHolder* holder);
Ref<UIImage> resizeRetinaImage(const UIImage* image);
}  // namespace ImagePort
