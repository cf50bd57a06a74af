#include "base/CoreRender/FileFormats/Texture/PVRFile.h"
#include "base/CoreRender/FileFormats/Texture/LittleEndian.h"

#include <algorithm>

namespace {

constexpr size_t kHeaderSize = 52;
constexpr uint32_t kTag = 0x21525650;  // "PVR!"
constexpr uint8_t kPVRTC2 = 0x18;
constexpr uint8_t kPVRTC4 = 0x19;
constexpr uint32_t kGLPVRTC4 = 0x8C02;
constexpr uint32_t kGLPVRTC2 = 0x8C03;

}  // namespace

uint64_t pvrtcLevelSize(uint32_t width, uint32_t height, int bitsPerPixel) {
    const uint64_t across = std::max<uint64_t>(bitsPerPixel == 4 ? width / 4 : width / 8, 2);
    const uint64_t down = std::max<uint64_t>(height / 4, 2);
    return across * down * 8;
}

bool readPVRLevels(const uint8_t* bytes, size_t length, PVRTexture& texture) {
    texture = PVRTexture{};
    if (!bytes || length < kHeaderSize || readLittleU32(bytes + 44) != kTag) return false;
    const uint8_t format = bytes[16];
    if (format != kPVRTC2 && format != kPVRTC4) return false;
    const int bits = format == kPVRTC4 ? 4 : 2;
    const uint32_t dataLength = readLittleU32(bytes + 20);
    if (length - kHeaderSize < dataLength) return false;

    texture.height = readLittleU32(bytes + 4);
    texture.width = readLittleU32(bytes + 8);
    texture.bitsPerPixel = bits;
    texture.glFormat = bits == 4 ? kGLPVRTC4 : kGLPVRTC2;
    uint32_t width = texture.width, height = texture.height;
    uint64_t offset = 0;
    while (offset < dataLength) {
        const uint64_t size = pvrtcLevelSize(width, height, bits);
        if (offset + size > dataLength) {
            texture.levels.clear();
            return false;
        }
        texture.levels.push_back(PVRLevel{width, height, bytes + kHeaderSize + offset, static_cast<uint32_t>(size)});
        offset += size;
        width = std::max<uint32_t>(width / 2, 1);
        height = std::max<uint32_t>(height / 2, 1);
    }
    return true;
}
