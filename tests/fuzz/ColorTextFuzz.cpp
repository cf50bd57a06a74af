// Arbitrary colour texts, as layout and theme files give them, through the widget colour
// reader: every answer must be four finite components from 0 to 1.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vannic/framework/Widgets/drawing/Color.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Drawing::Color c = Drawing::parseColor(std::string_view(reinterpret_cast<const char*>(data), size));
    for (float v : {c.red, c.green, c.blue, c.alpha})
        if (!(v >= 0.0f && v <= 1.0f)) std::abort();
    return 0;
}
