// Arbitrary bytes through the .q7i reader (under both mask rules, then every pixel
// operation on what loads) and the image container reader with its block classes. Nothing
// may crash, leak or read out of bounds.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/ImageContainer.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void exercise(CRQ7i& image) {
    const int w = image.width(), h = image.height();
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, h - 1}, {w, h}, {-1, 0}}) {
        const Color c = image.getPixel(x, y);
        image.setPixel(x, y, c);
    }
    image.sampleBilinear(static_cast<float>(w) - 0.5f, static_cast<float>(h) - 0.5f);
    if (static_cast<int64_t>(w) * h <= 65536) image.blur();
    // Bounded sizes keep each run short.
    image.resize(std::min(w, 48) + 1, std::min(h, 48) + 1, 1);
    image.resize(std::clamp(w / 2, 1, 48), std::clamp(h / 2, 1, 48), 0);
    check(image.pixelData() != nullptr);
    check(image.mask().size() == CRBitImage::byteCount(image.width(), image.height()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerImageContainerClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (auto rule : {CRQ7i::InvalidMask::Fails, CRQ7i::InvalidMask::Ignored}) {
        CRQ7i image;
        if (!image.loadFromMemory(data, size, rule)) {
            check(image.errorLoading() && !image.pixelData());
            continue;
        }
        check(image.header().size <= size);
        exercise(image);
    }
    Ref<ImageContainer> container = make<ImageContainer>();
    container->loadFromMemory(data, size);
    const ImageDescriptor& descriptor = container->imageDescriptor();
    size_t held = 0;
    for (size_t i = 0; i < descriptor.compressedData->count(); ++i)
        held += descriptor.compressedData->objectAtIndex(i).as<Data>()->length();
    check(held <= size);
    return 0;
}
