#include "base/platform/ui/UIImage.h"

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"

DEFINE_CLASS(UIImage)

Ref<UIImage> UIImage::imageNamed(const String& name) {
    if (name.isEmpty()) return nullptr;
    Ref<Bundle> bundle = Bundle::mainBundle();
    if (!bundle) return nullptr;
    String path = bundle->pathForResource(name.view(), "");
    if (path.isNil() && !name.contains(".")) path = bundle->pathForResource(name.view(), "png");
    if (path.isNil()) return nullptr;
    auto image = make<UIImage>(name, Size{});
    image->path_ = path;
    return image;
}

String UIImage::description() const { return format("UIImage %@ %gx%g", name_, size_.width, size_.height); }
