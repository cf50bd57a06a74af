#pragma once
// The frame's clock as the scene reads it: the time the game loop stamped on the frame being
// drawn, so animations of one frame agree. Also the texture keys primitives draw with: a
// file name gets its key at once, and the render-core texture behind it is known only once
// the texture has loaded (until then primitives using the key draw nothing).

#include <cstdint>

#include "base/platform/foundation/String.h"
#include <string_view>

class Dictionary;
class Q7i;
class TextureAtlas;
class Value;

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

    // Uploads the image into the name's texture, made when there is none.
    static void createTextureForQ7i(const Q7i& image, const String& name);

    // ---- atlases ----
    // One atlas per name, made on first request and kept for the process.
    static TextureAtlas* texAtlas(const String& atlasName, const String& imageBase, const String& packageName);
    // The key of the atlas name; 0 when the image file is not one of the game's texture files.
    static uint64_t texKeyForTexAtlas(const String& atlasName, const String& imageFile, const String& packageName);
    // An atlas coordinate file: the number of images, then per image a line with its file name
    // and a line with x, y, width and height separated by blanks (texture units, y from the
    // top). Each image becomes a rectangle value (x, 1 - (y + height), width, height) whose
    // origin is the image's lower-left corner. Lines end at a carriage return, a line feed or
    // both; reading stops at a coordinate line with fewer than four numbers or when the lines
    // run out. Never nil.
    static Ref<Dictionary> parseTexCoords(std::string_view text);
    // The table of the coordinate file once the file is on the device (downloaded or bundled);
    // nil before. Read once and kept.
    static Ref<Dictionary> texCoordsFromFile(const String& file, const String& packageName);
    // Images inside a loaded atlas texture cannot be replaced: always NO.
    static bool swapAtlasSubImages(const String& atlasName, const Value& images);
};
