#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "base/CoreRender/FileFormats/Texture/PVRFile.h"
#include "base/CoreRender/FileFormats/Texture/PVRTC.h"
#include "tests/test_support/FileBytes.h"
#include "tests/test_support/PngFile.h"

namespace {

const std::string kFixtures = LUMORA_SOURCE_DIR "/tests/base/CoreRender/FileFormats/Texture/fixtures/";

void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

TEST(PVRFile, AnEightByEightChainHasFourLevelsOfThirtyTwoBytes) {
    const std::vector<uint8_t> file = readBytes(kFixtures + "pvrtc4-8x8-chain.pvr");
    ASSERT_EQ(file.size(), 52u + 128);
    PVRTexture texture;
    ASSERT_TRUE(readPVRLevels(file.data(), file.size(), texture));
    EXPECT_EQ(texture.bitsPerPixel, 4);
    EXPECT_EQ(texture.glFormat, 0x8C02u);
    ASSERT_EQ(texture.levels.size(), 4u);
    const uint32_t sizes[] = {8, 4, 2, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texture.levels[i].width, sizes[i]);
        EXPECT_EQ(texture.levels[i].height, sizes[i]);
        EXPECT_EQ(texture.levels[i].size, 32u);
        EXPECT_EQ(texture.levels[i].data, file.data() + 52 + 32 * i);
    }
}

TEST(PVRFile, LevelSizesFollowTheBlockRule) {
    // 256x256 at 4 bpp: 32768, 8192, 2048, 512, 128, then 32 for every level of 2x2 blocks.
    const uint32_t expected[] = {32768, 8192, 2048, 512, 128, 32, 32, 32, 32};
    uint32_t size = 256;
    for (uint32_t bytes : expected) {
        EXPECT_EQ(pvrtcLevelSize(size, size, 4), bytes) << size;
        size = std::max(size / 2, 1u);
    }
    EXPECT_EQ(pvrtcLevelSize(32, 32, 2), 4u * 8 * 8);
    EXPECT_EQ(pvrtcLevelSize(8, 4, 2), 2u * 2 * 8);
}

TEST(PVRFile, MalformedFilesFail) {
    const std::vector<uint8_t> good = readBytes(kFixtures + "pvrtc4-8x8-chain.pvr");
    auto changed = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    struct Case { const char* what; std::vector<uint8_t> bytes; } cases[] = {
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 51)},
        {"shorter than the announced data", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"no tag", changed([](auto& b) { b[44] = 'X'; })},
        {"format 0x0D", changed([](auto& b) { b[16] = 0x0D; })},
        {"RGBA8888 format", changed([](auto& b) { b[16] = 0x12; })},
        {"a level past the announced data", changed([](auto& b) { putU32(b, 20, 40); })},
        {"a huge level", changed([](auto& b) { putU32(b, 8, 0x40000000); })},
    };
    for (const Case& c : cases) {
        PVRTexture texture;
        EXPECT_FALSE(readPVRLevels(c.bytes.data(), c.bytes.size(), texture)) << c.what;
        EXPECT_TRUE(texture.levels.empty()) << c.what;
    }
    PVRTexture texture;
    EXPECT_FALSE(readPVRLevels(nullptr, 100, texture));
}

// The reference pictures are PVRTexTool's own decoding of the same files.
TEST(PVRTC, DecodesLikeTheReferenceDecoder) {
    for (const char* name : {"pvrtc4-8x8-chain", "pvrtc4-32x32", "pvrtc2-32x32"}) {
        const std::vector<uint8_t> file = readBytes(kFixtures + name + ".pvr");
        PVRTexture texture;
        ASSERT_TRUE(readPVRLevels(file.data(), file.size(), texture)) << name;
        PngPicture reference;
        ASSERT_TRUE(readPng(kFixtures + name + ".reference.png", reference)) << name;
        const PVRLevel& level = texture.levels.at(0);
        ASSERT_EQ(reference.width, static_cast<int>(level.width));
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(decodePVRTC(level.data, level.size, level.width, level.height, texture.bitsPerPixel, rgba));
        ASSERT_EQ(rgba.size(), reference.rgba.size());
        int different = 0;
        for (size_t i = 0; i < rgba.size(); ++i)
            if (rgba[i] != reference.rgba[i] && different++ < 8)
                ADD_FAILURE() << name << ": pixel " << i / 4 % level.width << "," << i / 4 / level.width << " channel "
                              << i % 4 << " is " << int(rgba[i]) << ", the reference " << int(reference.rgba[i]);
        EXPECT_EQ(different, 0) << name;
    }
}

// Position of block (x, y) in memory: x and y bits interleaved (y lowest) up to the smaller
// block count, the larger coordinate's remaining bits above.
uint64_t blockOrder(uint32_t xBlocks, uint32_t yBlocks, uint32_t x, uint32_t y) {
    uint64_t index = 0;
    int bit = 0;
    for (uint32_t level = 1; level < std::min(xBlocks, yBlocks); level <<= 1, ++bit) {
        index |= static_cast<uint64_t>((y >> bit) & 1) << (2 * bit);
        index |= static_cast<uint64_t>((x >> bit) & 1) << (2 * bit + 1);
    }
    return index | static_cast<uint64_t>((xBlocks > yBlocks ? x : y) >> bit) << (2 * bit);
}

// Decoding wraps at the edges, so a level whose blocks repeat a smaller level's blocks is that
// level's picture repeated: large levels (decoded in pieces on several threads) against the
// reference pictures.
TEST(PVRTC, LargeLevelsOfRepeatedBlocksRepeatTheReferencePicture) {
    for (const char* name : {"pvrtc4-32x32", "pvrtc2-32x32"}) {
        const std::vector<uint8_t> file = readBytes(kFixtures + name + ".pvr");
        PVRTexture texture;
        ASSERT_TRUE(readPVRLevels(file.data(), file.size(), texture)) << name;
        PngPicture reference;
        ASSERT_TRUE(readPng(kFixtures + name + ".reference.png", reference)) << name;
        const PVRLevel& tile = texture.levels.at(0);
        const uint32_t blockWidth = texture.bitsPerPixel == 4 ? 4 : 8;
        const uint32_t tileX = tile.width / blockWidth, tileY = tile.height / 4;
        for (uint32_t size : {512u, 1024u}) {
            const uint32_t xBlocks = size / blockWidth, yBlocks = size / 4;
            std::vector<uint8_t> blocks(pvrtcLevelSize(size, size, texture.bitsPerPixel));
            for (uint32_t y = 0; y < yBlocks; ++y)
                for (uint32_t x = 0; x < xBlocks; ++x)
                    std::memcpy(&blocks[blockOrder(xBlocks, yBlocks, x, y) * 8],
                                tile.data + blockOrder(tileX, tileY, x % tileX, y % tileY) * 8, 8);
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(decodePVRTC(blocks.data(), blocks.size(), size, size, texture.bitsPerPixel, rgba)) << name;
            int different = 0;
            for (uint32_t y = 0; y < size; ++y)
                for (uint32_t x = 0; x < size; ++x) {
                    const uint8_t* ours = &rgba[(static_cast<size_t>(y) * size + x) * 4];
                    const uint8_t* expected = &reference.rgba[((y % tile.height) * tile.width + x % tile.width) * 4];
                    if (std::memcmp(ours, expected, 4) != 0 && different++ < 8)
                        ADD_FAILURE() << name << " at " << size << ": pixel " << x << "," << y << " differs";
                }
            EXPECT_EQ(different, 0) << name << " at " << size;
        }
    }
}

TEST(PVRTC, SmallLevelsAndShortDataDecodeSafely) {
    const std::vector<uint8_t> file = readBytes(kFixtures + "pvrtc4-8x8-chain.pvr");
    PVRTexture texture;
    ASSERT_TRUE(readPVRLevels(file.data(), file.size(), texture));
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(decodePVRTC(texture.levels[3].data, 32, 1, 1, 4, rgba));
    EXPECT_EQ(rgba.size(), 4u);
    EXPECT_FALSE(decodePVRTC(texture.levels[0].data, 31, 8, 8, 4, rgba));
    EXPECT_FALSE(decodePVRTC(texture.levels[0].data, 32, 0, 8, 4, rgba));
    EXPECT_FALSE(decodePVRTC(texture.levels[0].data, 32, 8, 8, 3, rgba));
    // Not powers of two, not even whole blocks: decoded without reading or writing past
    // the data.
    struct Size { uint32_t width, height; int bits; } sizes[] = {{12, 20, 4}, {33, 8, 4}, {8, 35, 4}, {17, 9, 2}, {7, 3, 2}};
    for (const Size& s : sizes) {
        std::vector<uint8_t> blocks(pvrtcLevelSize(s.width, s.height, s.bits), 0x5A);
        EXPECT_TRUE(decodePVRTC(blocks.data(), blocks.size(), s.width, s.height, s.bits, rgba));
        EXPECT_EQ(rgba.size(), size_t{s.width} * s.height * 4);
    }
}
