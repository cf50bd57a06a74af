#pragma once
// What the blocks of an image container fill in, the classes that handle the blocks and the
// loaders that decode their data.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/CoreRender/FileFormats/Texture/BitImage.h"
#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Data.h"

// One block header as read from the file (integers little-endian, names NUL-terminated
// within their 32 bytes).
struct ImageBlockHeader {
    static constexpr size_t kSize = 104;
    static constexpr size_t kNameSize = 32;
    uint32_t dataLength = 0;
    char compression[kNameSize] = {};
    char blockSelector[kNameSize] = {};
    char blockFormat[kNameSize] = {};
    int32_t isRequired = 0;

    // A name field up to its NUL, or all 32 bytes when it has none.
    static std::string_view name(const char (&field)[kNameSize]) { return {field, strnlen(field, kNameSize)}; }
};

// An image a loader fills from block data; no block data is understood yet.
class PixelBuffer : public Q7i {
    DECLARE_CLASS(PixelBuffer, Q7i)
public:
    bool constructFromData(const uint8_t* bytes, size_t length) { return false; }
};

class ImageDescriptor : public Object {
    DECLARE_CLASS(ImageDescriptor, Object)
public:
    int width = 0;
    int height = 0;
    Ref<PixelBuffer> pixelBuffer;
    bool compressed = false;
    Ref<Array> compressedData = Array::mutableArray();  // Data of each mip-map level, level 0 first
    uint32_t internalFormat = 0;
    uint32_t pixelDataType = 0;

    // Made empty on first use.
    BitImage& mask();
    // Drops the pixel buffer: no pixel data is built from blocks yet.
    void constructPixelBuffer() { pixelBuffer = nullptr; }

private:
    Ref<BitImage> mask_;
};

class ImageLoader : public Object {
    DECLARE_CLASS(ImageLoader, Object)
public:
    virtual bool getPixelbuffer(PixelBuffer& buffer, const ImageBlockHeader& header, const Data& data,
                                ImageDescriptor& descriptor) {
        return false;
    }
    virtual bool directToDescriptor(ImageDescriptor& descriptor, const ImageBlockHeader& header, const Data& data) {
        return false;
    }
};

// Legacy PVR textures (version 2 header) with PVRTC levels, handed on compressed.
class PVRLoader : public ImageLoader {
    DECLARE_CLASS(PVRLoader, ImageLoader)
public:
    // The levels' bytes, level 0 first, with the descriptor's size and GL format set; nil for
    // a file that is not PVRTC 2 or 4 bpp or whose header or levels run past the bytes.
    static Ref<Array> parsePvrWithBuffer(const uint8_t* bytes, size_t length, ImageDescriptor& descriptor);
    bool directToDescriptor(ImageDescriptor& descriptor, const ImageBlockHeader& header, const Data& data) override;
};

class Q7iLoader : public ImageLoader {
    DECLARE_CLASS(Q7iLoader, ImageLoader)
public:
    bool getPixelbuffer(PixelBuffer& buffer, const ImageBlockHeader& header, const Data& data,
                        ImageDescriptor& descriptor) override;
    bool directToDescriptor(ImageDescriptor& descriptor, const ImageBlockHeader& header, const Data& data) override;
};

class ImageContainerBlock : public Object {
    DECLARE_CLASS(ImageContainerBlock, Object)
public:
    // The loader is the class the block header names; none when no such loader exists.
    virtual bool process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) { return false; }

protected:
    static Ref<ImageLoader> loaderFor(const ImageBlockHeader& header);
};

class DirectToGPUBlock : public ImageContainerBlock {
    DECLARE_CLASS(DirectToGPUBlock, ImageContainerBlock)
public:
    bool process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) override;
};

class PixelManipulationBlock : public ImageContainerBlock {
    DECLARE_CLASS(PixelManipulationBlock, ImageContainerBlock)
public:
    bool process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) override;
    // The loader fills the buffer; true when it did and the buffer has the descriptor's size.
    static bool loadPixelbuffer(PixelBuffer& buffer, const ImageBlockHeader& header, const Data& data,
                                ImageDescriptor& descriptor);
    const Ref<PixelBuffer>& pixelBuffer() const { return pixelBuffer_; }

protected:
    // The pixel step, then the merge of each of the block's pixels into the descriptor's
    // pixel buffer (nothing to merge into when it has none).
    bool processAndMerge(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor,
                         Color (*merge)(Color into, Color from));

    Ref<PixelBuffer> pixelBuffer_ = make<PixelBuffer>();
};

class AlphaBlock : public PixelManipulationBlock {
    DECLARE_CLASS(AlphaBlock, PixelManipulationBlock)
public:
    bool process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) override;
};

class ColorBlock : public PixelManipulationBlock {
    DECLARE_CLASS(ColorBlock, PixelManipulationBlock)
public:
    bool process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) override;
};

class ColorAlphaBlock : public PixelManipulationBlock {
    DECLARE_CLASS(ColorAlphaBlock, PixelManipulationBlock)
public:
    bool process(const ImageBlockHeader& header, const Data& data, ImageDescriptor& descriptor) override;
};

// A bit-mask block; no block data is understood yet.
class BitmaskBlock : public PixelManipulationBlock {
    DECLARE_CLASS(BitmaskBlock, PixelManipulationBlock)
public:
    bool process(const ImageBlockHeader&, const Data&, ImageDescriptor&) override { return false; }
};
