// Arbitrary bytes through every reader of texture files: the .q7i reader under both mask
// rules, legacy PVR levels with PVRTC decoding, the texture container parse, and the upload
// of whatever converts (on the recording GL table, so masks, size checks and software
// decoding all run). The first byte picks the reader. Nothing may crash, leak or read out
// of bounds.

#include <cstddef>
#include <cstdint>

#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/CoreRender/CoreRender/CRTextureFiles.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/PVRFile.h"
#include "base/CoreRender/FileFormats/Texture/PVRTC.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"
#include "base/platform/gl/RecordingGLFunctions.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void upload(const ImageContainerPB& container) {
    static RecordingGLFunctions gl;
    gl.setLogging(false);
    GLFunctions::setCurrent(&gl);
    CRTexture texture;
    if (texture.uploadImageContainer(container) && texture.hitMask()) {
        const CRTextureMask& mask = *texture.hitMask();
        for (float u : {-1.5f, -0.25f, 0.0f, 0.5f, 0.99f, 1.0f, 1.25f, 7.0f}) mask.hitTest(u, 1 - u);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t* bytes = data + 1;
    const size_t length = size - 1;
    ImageContainerPB container;
    switch (data[0] % 3) {
        case 0: {
            for (auto rule : {CRQ7i::InvalidMask::Fails, CRQ7i::InvalidMask::Ignored}) {
                CRQ7i image;
                if (!image.loadFromMemory(bytes, length, rule)) {
                    check(image.errorLoading() && !image.pixelData());
                    continue;
                }
                check(image.header().size <= length);
                const CRBitImage& mask = image.mask();
                if (mask.hasImage()) check(mask.size() == CRBitImage::byteCount(mask.width(), mask.height()));
            }
            if (crContainerFromQ7i(bytes, length, container)) upload(container);
            break;
        }
        case 1: {
            PVRTexture texture;
            if (readPVRLevels(bytes, length, texture)) {
                for (const PVRLevel& level : texture.levels) {
                    check(level.data >= bytes && level.data + level.size <= bytes + length);
                    std::vector<uint8_t> rgba;
                    if (decodePVRTC(level.data, level.size, level.width, level.height, texture.bitsPerPixel, rgba))
                        check(rgba.size() == static_cast<size_t>(level.width) * level.height * 4);
                    // Bands follow each other from the top and cover the level.
                    uint32_t nextRow = 0;
                    auto band = [&](uint32_t firstRow, uint32_t rowCount, const uint8_t* pixels) {
                        check(firstRow == nextRow && rowCount > 0 && pixels);
                        nextRow += rowCount;
                    };
                    if (decodePVRTCBands(level.data, level.size, level.width, level.height, texture.bitsPerPixel, band))
                        check(nextRow == level.height);
                }
            }
            if (crContainerFromPVR(bytes, length, container)) upload(container);
            break;
        }
        default:
            if (crContainerFromBytes(CRTextureFileKind::Q7t, bytes, length, container)) upload(container);
            break;
    }
    return 0;
}
