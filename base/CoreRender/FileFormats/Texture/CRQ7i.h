#pragma once
// The game's own uncompressed image file (.q7i, and .q7h for halo pictures): a 32-byte
// little-endian header, the pixel rows bottom row first, and a trailer with an optional 1-bit
// hit mask. This is the one reader of the format: the image object and the render core's
// texture loader both go through it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/CRBitImage.h"

struct CRQ7iHeader {
    uint8_t fileFormat = 0;  // 1: packed 16-bit pixels, 2: 8-bit channels
    uint8_t reserved[3] = {};
    uint32_t size = 0;  // bytes of pixel data, as computed by pixelDataSize
    int32_t deprecated2 = 0;
    int32_t componentFormat = 0;  // bits per pixel: 24 or 32
    float boundsX = 0;
    float boundsY = 0;
    float boundsWidth = 0;
    float boundsHeight = 0;
};

class CRQ7i {
public:
    static constexpr size_t kHeaderSize = 32;
    static constexpr size_t kTrailerSize = 12;

    // How a trailer that fails the validity test is taken: as a broken file, or (the texture
    // loader's reading) as a picture without a mask. A mask shorter than its trailer says
    // fails either way.
    enum class InvalidMask { Fails, Ignored };

    // Reads the whole file; false (and errorLoading) for a missing, unreadable or malformed one.
    bool loadFile(std::string_view path, InvalidMask rule = InvalidMask::Fails);
    bool loadFromMemory(const uint8_t* bytes, size_t length, InvalidMask rule = InvalidMask::Fails);

    const CRQ7iHeader& header() const { return header_; }
    const CRBitImage& mask() const { return mask_; }
    bool errorLoading() const { return errorLoading_; }
    const uint8_t* pixelData() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    // Whole pixels, from the header's bounds.
    int width() const { return static_cast<int>(header_.boundsWidth); }
    int height() const { return static_cast<int>(header_.boundsHeight); }

    // GL format and type of the pixel data: GL_RGB for 24 bits, else GL_RGBA; 5-6-5 or
    // 4-4-4-4 shorts for kind 1, else unsigned bytes.
    uint32_t internalFormat() const;
    uint32_t pixelDataType() const;

    // Bytes of pixel data: width x height x 2 for kind 1, x bits / 8 for kind 2, 0 otherwise
    // (also when the product does not fit 32 bits).
    static uint32_t pixelDataSize(int64_t width, int64_t height, int fileFormat, int componentFormat);
    // Width and rows within 0 ... 2048 and the length rows x (width / 8 + 1).
    static bool isMaskHeaderValid(uint32_t length, int32_t width, int32_t rows);

private:
    bool fail();

    CRQ7iHeader header_;
    CRBitImage mask_;
    bool errorLoading_ = false;
    std::vector<uint8_t> pixels_;
};
