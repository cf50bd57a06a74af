// Arbitrary bytes as a PNG or JPEG file: nothing may crash, leak or read out of bounds,
// and what decodes must draw.

#include <cstddef>
#include <cstdint>

#include "base/platform/foundation/Log.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    Ref<UIImage> image = UIImage::imageWithBytes(bytes, size);
    if (!image) return 0;
    auto context = GraphicsContext::bitmap({16, 16}, 1);
    image->resizableImageWithCapInsets({2, 2, 2, 2})->draw(*context, makeRect(0, 0, 16, 16));
    (void)image->pixel(image->pixelWidth() - 1, image->pixelHeight() - 1);
    return 0;
}
