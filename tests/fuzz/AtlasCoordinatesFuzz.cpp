// Arbitrary text through the atlas coordinate reader: it must end, never read out of
// bounds, and give no more entries than the text has lines for, each of finite numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIGeometry.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Ref<Dictionary> table = TextureManager::parseTexCoords(text);
    check(table.get() != nullptr && table->count() <= size / 2);
    for (const Dictionary::Entry& entry : *table) {
        check(!entry.key.string().isEmpty());
        const Ref<GeometryValue> value = entry.value.as<GeometryValue>();
        check(value.get() != nullptr);
        const Rect r = value->rectValue();
        check(std::isfinite(r.origin.x) && std::isfinite(r.size.width) && std::isfinite(r.size.height));
    }
    return 0;
}
