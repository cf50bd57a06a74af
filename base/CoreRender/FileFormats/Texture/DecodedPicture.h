#pragma once
// Pictures in the platform's formats (PNG), decoded to what the image object takes in: 8-bit
// RGBA with colours premultiplied by alpha, top row first. Reading files goes through this
// one function, so the platform's own image class can take its place.

#include <cstdint>
#include <string_view>
#include <vector>

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width x height x 4 bytes
};

// False for a missing, unreadable or undecodable file, and for pictures with a side longer
// than kMaxPictureSide.
bool decodePictureFile(std::string_view path, DecodedPicture& picture);

inline constexpr int kMaxPictureSide = 16384;
