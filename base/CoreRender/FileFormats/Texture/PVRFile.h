#pragma once
// Legacy PVR files (version 2 header of 52 bytes) holding PVRTC data: the mip-map levels,
// read in place. The one reader of the format, for textures and image containers alike.

#include <cstddef>
#include <cstdint>
#include <vector>

struct PVRLevel {
    uint32_t width = 0;
    uint32_t height = 0;
    const uint8_t* data = nullptr;  // points into the bytes given to readPVRLevels
    uint32_t size = 0;
};

struct PVRTexture {
    uint32_t width = 0;  // of level 0
    uint32_t height = 0;
    int bitsPerPixel = 0;  // 2 or 4
    uint32_t glFormat = 0;  // GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG or _2BPPV1_IMG
    std::vector<PVRLevel> levels;
};

// Bytes of one PVRTC level: 8 bytes a block of 4x4 (4 bpp) or 8x4 (2 bpp) pixels, at least
// 2x2 blocks.
uint64_t pvrtcLevelSize(uint32_t width, uint32_t height, int bitsPerPixel);

// Levels follow the header without gaps, halving the size down to 1x1, while the announced
// data length lasts. False without the "PVR!" tag, for a pixel format other than PVRTC 2 or
// 4 bpp (0x18, 0x19), for data shorter than announced, and for a level that would run past
// the announced length.
bool readPVRLevels(const uint8_t* bytes, size_t length, PVRTexture& texture);
