#include <gtest/gtest.h>

#include "base/CoreRender/FileFormats/Texture/CRBitImage.h"

TEST(CRBitImage, RowsHoldOneByteMoreThanTheirStride) {
    CRBitImage image;
    EXPECT_FALSE(image.hasImage());
    image.allocate(16, 2);
    EXPECT_EQ(image.size(), 6u);
    uint8_t bytes[6] = {};
    bytes[3] = 0x40;  // bit 6 of byte 3: (9, 1) with a stride of 16 / 8 = 2 bytes
    image.setData(16, 2, bytes);
    EXPECT_TRUE(image.pixel(9, 1));
    EXPECT_FALSE(image.pixel(8, 1));
    EXPECT_FALSE(image.pixel(-1, 0));
    EXPECT_FALSE(image.pixel(9, -1));

    struct Case { int width, height; uint64_t bytes; } cases[] = {
        {256, 256, 256 * 33}, {2048, 2048, 2048ull * 257}, {7, 3, 3}, {0, 0, 1}, {-8, 2, 2}, {-100, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(CRBitImage::byteCount(c.width, c.height), c.bytes) << c.width << "x" << c.height;
}

TEST(CRBitImage, SetDataWithoutBytesKeepsTheImage) {
    CRBitImage image;
    const uint8_t bytes[2] = {0x80, 0};
    image.setData(8, 1, bytes);
    image.setData(32, 32, nullptr);
    EXPECT_EQ(image.width(), 8);
    EXPECT_TRUE(image.pixel(0, 0));
}

TEST(CRBitImage, ResizesByNearestNeighbour) {
    CRBitImage image;
    image.allocate(16, 16);
    std::vector<uint8_t> bytes(CRBitImage::byteCount(16, 16), 0);
    bytes[0] = 0x80;  // only (0, 0)
    image.setData(16, 16, bytes.data());

    CRBitImage smaller = image;
    smaller.resize(8, 8);
    EXPECT_EQ(smaller.size(), 8u * 2);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(smaller.pixel(x, y), x == 0 && y == 0) << x << "," << y;

    CRBitImage larger = image;
    larger.resize(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_EQ(larger.pixel(x, y), x < 2 && y < 2) << x << "," << y;

    CRBitImage empty;
    empty.resize(4, 4);
    EXPECT_TRUE(empty.hasImage());
    EXPECT_FALSE(empty.pixel(0, 0));
}

TEST(CRBitImage, SetPixelWritesTheBitThatPixelReads) {
    CRBitImage image;
    image.allocate(16, 2);
    image.setPixel(9, 1, true);
    image.setPixel(3, 0, true);
    image.setPixel(3, 0, false);
    image.setPixel(16, 0, true);  // outside: nothing
    image.setPixel(-1, 0, true);
    EXPECT_EQ(image.image()[3], 0x40) << "bit 6 of byte 3, as a stored file has it";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(image.pixel(x, y), x == 9 && y == 1) << x << "," << y;
}
