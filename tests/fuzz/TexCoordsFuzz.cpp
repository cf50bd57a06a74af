// Arbitrary text as an atlas coordinate file: nothing may crash, hang on a huge count, or
// read past the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Scene/TextureManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    TextureManager::parseTexCoords(std::string_view(reinterpret_cast<const char*>(bytes), size));
    return 0;
}
