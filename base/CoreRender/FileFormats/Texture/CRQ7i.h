#pragma once
// The game's own uncompressed image file (.q7i, and .q7h for halo pictures): a 32-byte
// little-endian header, the pixel rows bottom row first, and a trailer with an optional 1-bit
// hit mask. This is the one reader and writer of the format: the image object and the
// render core's texture loader both go through it. The pixel operations work on images of
// kind 1 or 2 with 24 or 32 bits a pixel only, and never leave the pixel block.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/CRBitImage.h"
#include "base/CoreRender/FileFormats/Texture/Color.h"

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

    // A zero-filled image of the size and pixel kind, with a clear mask of the size unless
    // keepMask. A size whose pixels cannot be held (0, negative, beyond 32 bits of bytes or
    // beyond a float's whole numbers) or an unknown pixel layout allocates nothing and leaves
    // the mask as it was.
    void allocate(int width, int height, int fileFormat, int componentFormat, bool keepMask);

    // Reads the whole file; false (and errorLoading) for a missing, unreadable or malformed one.
    bool loadFile(std::string_view path, InvalidMask rule = InvalidMask::Fails);
    bool loadFromMemory(const uint8_t* bytes, size_t length, InvalidMask rule = InvalidMask::Fails);

    // The header as held, the pixels, the trailer and the mask. False, with no file left
    // behind, when the path is empty, the image holds no pixels although its size says it
    // should, or anything fails on the way to the disk.
    bool writeFile(std::string_view path) const;

    // Pixels outside the image, or of an image without usable pixels, read (0, 0, 0, 0) and
    // ignore writes. 16-bit pixels read their stored bits without replicating low bits.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    // Blends the four pixels around (u, v), in pixels; neighbours outside count as
    // transparent black.
    Color sampleBilinear(float u, float v) const;
    // Filter 0 nearest, 1 bilinear (any other leaves the pixels zero); the mask is resampled
    // by nearest neighbour, or becomes a clear one of the new size.
    void resize(int width, int height, int filter);
    // A 5-tap blur across and then down; only 32-bit RGBA images.
    void blur();

    // True unless the extension's first three letters, in any case, are q7i, q7h, pvr or q7t:
    // such pictures go through the platform's decoder.
    static bool isIrregularGraphicsFormat(std::string_view path);

    const CRQ7iHeader& header() const { return header_; }
    const CRBitImage& mask() const { return mask_; }
    // Written with the file; a mask of the image's size marks the pixels taps hit.
    void setMask(const CRBitImage& mask) { mask_ = mask; }
    bool errorLoading() const { return errorLoading_; }
    const uint8_t* pixelData() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    uint8_t* pixelData() { return pixels_.empty() ? nullptr : pixels_.data(); }
    // Whole pixels, from the header's bounds (0 for bounds that are no size at all).
    int width() const;
    int height() const;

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
    // Byte offset of a pixel inside the block, or -1 when it is outside the image or the
    // image has no usable pixels.
    int64_t pixelOffset(int x, int y) const;
    int bytesPerPixel() const;

    CRQ7iHeader header_;
    CRBitImage mask_;
    bool errorLoading_ = false;
    std::vector<uint8_t> pixels_;
};
