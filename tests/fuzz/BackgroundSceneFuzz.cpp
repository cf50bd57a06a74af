// Arbitrary bytes as a background scene file, every object's row placed on a 10 x 10 board.
// Nothing may crash, read out of bounds or place more than the capped copies.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/platform/foundation/Log.h"
#include "vannic/framework/BoardObjects/BackgroundSceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Short files log a line each; the fuzzer makes plenty.
    static const bool quiet = (Log::setSink([](std::string_view) {}), true);
    (void)quiet;
    const BackgroundScene scene = background_scene::read(Data::withBytes(bytes, size));
    for (const BackgroundObject& object : scene.objects)
        if (background_scene::placements(object.header, makeRect(0, 0, 10, 10)).size() >
            static_cast<size_t>(background_scene::kMaxRepeatCount))
            std::abort();
    return 0;
}
