// Arbitrary bytes as the list of page and dialog names of graphics debug mode: the list has
// one entry more than the text has line feeds, and the entries joined with line feeds give
// the text back (after a byte-order mark). Nothing may crash or read out of bounds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vannic/framework/Debug/GraphicsDebugManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Ref<Array> names = GraphicsDebugManager::namesFromText(text);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string joined;
    for (size_t i = 0; i < names->count(); ++i) {
        if (i > 0) joined += '\n';
        joined += (*names)[i].string().view();
    }
    if (names->count() != static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1 || joined != text) std::abort();
    return 0;
}
