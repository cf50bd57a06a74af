#pragma once
// The coordinate file of a texture atlas: where each image lies in the atlas texture.
// The text holds the number of images, then per image a line with its file name and a line
// with x, y, width and height separated by blanks, in texture units with y measured from
// the top.

#include <string_view>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/String.h"

struct TextureAtlasCoordinate {
    String imageName;
    // Origin at the image's lower-left corner (v grows upward), size in texture units.
    Rect rect;
};

using TextureAtlasCoordinates = std::vector<TextureAtlasCoordinate>;

// The entries in file order. Lines end at a carriage return, a line feed or both; blank lines
// are skipped. Reading stops at the announced count, at a coordinate line with fewer than
// four numbers, or when the lines run out.
TextureAtlasCoordinates parseTextureAtlasCoordinates(std::string_view text);
