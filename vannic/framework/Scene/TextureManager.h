#pragma once
// The frame's clock as the scene reads it: the time the game loop stamped on the frame being
// drawn, so animations of one frame agree. Also the texture keys primitives draw with: a
// file name gets its key at once, and the render-core texture behind it is known only once
// the texture has loaded (until then primitives using the key draw nothing).

#include <cstdint>

#include "base/platform/foundation/String.h"

class TextureManager {
public:
    TextureManager() = delete;

    static double timeForThisFrame();
    static void setTimeForThisFrame(double time);

    // The same key for the same file within a run; 0 (draws nothing) only for nil.
    static uint64_t texKeyForTexFile(const String& fileName, const String& packageName = String());
    // The render core's texture of a loaded key; 0 while it has not loaded.
    static uint32_t crTexKeyForTexKey(uint64_t texKey);
    // Told by the loader when the texture of a key is in the render core (0 forgets it).
    static void setCrTexKeyForTexKey(uint64_t texKey, uint32_t crTexKey);
};
