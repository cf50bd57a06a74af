// Arbitrary text through the atlas coordinate reader: it must end, never read out of
// bounds, and give no more entries than the text has lines for, each of finite numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vannic/framework/Scene/TextureAtlasCoordinates.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TextureAtlasCoordinates entries = parseTextureAtlasCoordinates(text);
    check(entries.size() <= size / 2);
    for (const TextureAtlasCoordinate& entry : entries) {
        const Rect& r = entry.rect;
        check(std::isfinite(r.origin.x) && std::isfinite(r.size.width) && std::isfinite(r.size.height));
        check(!entry.imageName.isEmpty());
    }
    return 0;
}
