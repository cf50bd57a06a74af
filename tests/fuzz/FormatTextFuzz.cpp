// Downloaded format texts (the level-up share text, localised strings) filled by the
// foundation's format with the arguments the game gives them: whatever the specifiers,
// the answer is made without reading past the arguments.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/platform/foundation/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const String name("Ona");
    (void)format(text.c_str(), 12L, name, name, name, name);
    (void)format(text.c_str(), name);
    return 0;
}
