#pragma once
// Block-structured image files of version "10": a 24-byte container header with the
// image's size, then blocks, each a 104-byte block header naming the block class that
// handles it and the loader class that decodes its data. Only names from the accepted lists
// are looked up, in the class registry; of those only a DirectToGPUBlock with a PVRLoader
// (compressed PVRTC levels) does anything.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/CoreRender/FileFormats/Texture/ImageDescriptor.h"
#include "base/platform/foundation/ClassInfo.h"

class Array;

// All fields little-endian in the file.
struct ImageContainerHeader {
    char version[4] = {};  // the first two characters are the version
    int32_t numberOfBlocks = 0;
    int32_t imageFormat = 0;
    int32_t componentFormat = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class ImageContainer : public Object {
    DECLARE_CLASS(ImageContainer, Object)
public:
    static constexpr size_t kHeaderSize = 24;

    ImageContainer();
    // A container that loaded, or nil.
    static Ref<ImageContainer> createFromFile(const String& path);
    // A container after an attempt to load the file (whether it loaded is not told).
    static Ref<ImageContainer> initWithPath(const String& path);

    // Reads the whole file and then loadFromMemory. False for an empty path or a file that
    // cannot be read.
    bool loadFileWithPath(const String& path);
    // False for a short container header, an unsupported version, a short block header, or
    // a required block that is not valid, has no data or is not processed; blocks that are
    // not required are passed over by their data length. Blocks handled before a failure
    // keep what they put into the descriptor.
    bool loadFromMemory(const uint8_t* bytes, size_t length);

    const ImageContainerHeader& header() const { return header_; }
    ImageDescriptor& imageDescriptor() { return *imageDescriptor_; }
    const ImageDescriptor& imageDescriptor() const { return *imageDescriptor_; }
    // No platform image is made of a container.
    Ref<Object> getCGImage() const { return {}; }

    // ["10"], ["PVRLoader", "BitArray"], ["BitmaskBlock", "DirectToGPUBlock"].
    static Ref<Array> versionsSupported();
    static Ref<Array> blockObjectFormats();
    static Ref<Array> blockObjectSelectors();

private:
    bool containerVersionValid() const;
    static bool blockValidWithHeader(const ImageBlockHeader& header);
    bool processBlockWithHeader(const ImageBlockHeader& header, const Data& data);

    ImageContainerHeader header_;
    Ref<ImageDescriptor> imageDescriptor_;
};

// Every class a container file may name, and the image classes made by name; called once
// at start-up.
void registerImageContainerClasses();
