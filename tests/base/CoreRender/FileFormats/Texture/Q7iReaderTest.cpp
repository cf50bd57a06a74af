// .q7i files built byte by byte here, little-endian, independently of the reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"

namespace {

struct Q7iBytes {
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
};

// Header, pixels of the given count (bytes 0, 1, 2, ...) and, unless trailer is false, the
// trailer (length, width, rows) followed by maskBytes bytes.
std::vector<uint8_t> q7i(uint8_t kind, int32_t bits, float width, float height, size_t pixelBytes, bool trailer = true,
                         uint32_t maskLength = 0, int32_t maskWidth = 0, int32_t maskRows = 0, size_t maskBytes = 0,
                         uint32_t storedSize = 12345) {
    Q7iBytes b;
    b.u8(kind);
    b.u8(0), b.u8(0), b.u8(0);
    b.u32(storedSize);
    b.u32(0);
    b.u32(static_cast<uint32_t>(bits));
    b.f32(0), b.f32(0), b.f32(width), b.f32(height);
    for (size_t i = 0; i < pixelBytes; ++i) b.u8(static_cast<uint8_t>(i));
    if (trailer) {
        b.u32(maskLength);
        b.u32(static_cast<uint32_t>(maskWidth));
        b.u32(static_cast<uint32_t>(maskRows));
        for (size_t i = 0; i < maskBytes; ++i) b.u8(0xA5);
    }
    return b.bytes;
}

}  // namespace

TEST(CRQ7i, ReadsEachPixelKindWithItsGLFormat) {
    struct Case { uint8_t kind; int32_t bits; size_t bytes; uint32_t format, type; } cases[] = {
        {2, 24, 4 * 2 * 3, 0x1907, 0x1401},  // GL_RGB, GL_UNSIGNED_BYTE
        {2, 32, 4 * 2 * 4, 0x1908, 0x1401},  // GL_RGBA, GL_UNSIGNED_BYTE
        {1, 24, 4 * 2 * 2, 0x1907, 0x8363},  // GL_RGB, GL_UNSIGNED_SHORT_5_6_5
        {1, 32, 4 * 2 * 2, 0x1908, 0x8033},  // GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = q7i(c.kind, c.bits, 4, 2, c.bytes);
        CRQ7i image;
        ASSERT_TRUE(image.loadFromMemory(file.data(), file.size())) << int(c.kind) << "/" << c.bits;
        EXPECT_FALSE(image.errorLoading());
        EXPECT_EQ(image.width(), 4);
        EXPECT_EQ(image.height(), 2);
        EXPECT_EQ(image.header().size, c.bytes);  // recomputed, not the stored 12345
        EXPECT_EQ(image.internalFormat(), c.format);
        EXPECT_EQ(image.pixelDataType(), c.type);
        ASSERT_NE(image.pixelData(), nullptr);
        EXPECT_EQ(std::memcmp(image.pixelData(), file.data() + 32, c.bytes), 0);
        EXPECT_FALSE(image.mask().hasImage());
    }
}

TEST(CRQ7i, TrailerAndMaskRules) {
    using Rule = CRQ7i::InvalidMask;
    const size_t px = 16 * 2 * 4;
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool strict;   // loads when an invalid mask fails the file
        bool lenient;  // loads when an invalid mask is ignored (the texture reading)
        bool mask;     // has a mask after the lenient load
    } cases[] = {
        {"no trailer", q7i(2, 32, 16, 2, px, false), false, false, false},
        {"half a trailer", [&] { auto f = q7i(2, 32, 16, 2, px); f.resize(f.size() - 6); return f; }(), false, false, false},
        {"trailer 0,0,0", q7i(2, 32, 16, 2, px, true, 0, 0, 0), true, true, false},
        {"16x2 mask", q7i(2, 32, 16, 2, px, true, 6, 16, 2, 6), true, true, true},
        {"mask one byte short", q7i(2, 32, 16, 2, px, true, 6, 16, 2, 5), false, false, false},
        {"length disagrees", q7i(2, 32, 16, 2, px, true, 4, 16, 2, 6), false, true, false},
        {"width 2049", q7i(2, 32, 16, 2, px, true, 257, 2049, 1, 257), false, true, false},
        {"width 4096", q7i(2, 32, 16, 2, px, true, 513, 4096, 1, 513), false, true, false},
        {"negative rows", q7i(2, 32, 16, 2, px, true, 0, 16, -1), false, true, false},
        {"2048 x 2048", q7i(2, 32, 16, 2, px, true, 2048 * 257, 2048, 2048, 2048 * 257), true, true, true},
    };
    for (const Case& c : cases) {
        CRQ7i strict, lenient;
        EXPECT_EQ(strict.loadFromMemory(c.file.data(), c.file.size(), Rule::Fails), c.strict) << c.what;
        EXPECT_EQ(strict.errorLoading(), !c.strict) << c.what;
        if (!c.strict) {
            EXPECT_EQ(strict.pixelData(), nullptr) << c.what;
        }
        EXPECT_EQ(lenient.loadFromMemory(c.file.data(), c.file.size(), Rule::Ignored), c.lenient) << c.what;
        EXPECT_EQ(lenient.mask().hasImage(), c.mask) << c.what;
    }
}

TEST(CRQ7i, HeadersWithoutAMeaningFail) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { const char* what; std::vector<uint8_t> file; } cases[] = {
        {"kind 0", q7i(0, 32, 2, 2, 16)},
        {"kind 3", q7i(3, 32, 2, 2, 16)},
        {"kind 2 with 16 bits", q7i(2, 16, 2, 2, 8)},
        {"kind 1 with 8 bits", q7i(1, 8, 2, 2, 8)},
        {"NaN width", q7i(2, 32, nan, 2, 16)},
        {"infinite height", q7i(2, 32, 2, inf, 16)},
        {"negative width", q7i(2, 32, -2, 2, 16)},
        {"fractional width", q7i(2, 32, 2.5f, 2, 16)},
        {"pixels beyond 32 bits", q7i(2, 32, 65536, 65536, 16)},
        {"pixels beyond the file", q7i(2, 32, 1000, 1000, 16)},
        {"header only", [] { auto f = q7i(2, 32, 2, 2, 0, false); return f; }()},
        {"short header", [] { auto f = q7i(2, 32, 2, 2, 0, false); f.resize(31); return f; }()},
    };
    for (const Case& c : cases) {
        CRQ7i image;
        EXPECT_FALSE(image.loadFromMemory(c.file.data(), c.file.size(), CRQ7i::InvalidMask::Ignored)) << c.what;
        EXPECT_TRUE(image.errorLoading()) << c.what;
        EXPECT_EQ(image.pixelData(), nullptr) << c.what;
    }
    CRQ7i image;
    EXPECT_FALSE(image.loadFromMemory(nullptr, 100));
    EXPECT_FALSE(image.loadFile("/nonexistent/picture.q7i"));
}

TEST(CRQ7i, SizeAndMaskRules) {
    EXPECT_EQ(CRQ7i::pixelDataSize(3, 5, 2, 24), 45u);
    EXPECT_EQ(CRQ7i::pixelDataSize(3, 5, 1, 32), 30u);
    EXPECT_EQ(CRQ7i::pixelDataSize(3, 5, 7, 32), 0u);
    EXPECT_EQ(CRQ7i::pixelDataSize(65536, 65536, 2, 32), 0u);
    EXPECT_TRUE(CRQ7i::isMaskHeaderValid(256 * 33, 256, 256));
    EXPECT_TRUE(CRQ7i::isMaskHeaderValid(2048 * 257, 2048, 2048));
    EXPECT_FALSE(CRQ7i::isMaskHeaderValid(2048 * 256, 2048, 2048));
    EXPECT_FALSE(CRQ7i::isMaskHeaderValid(257, 2049, 1));
    EXPECT_TRUE(CRQ7i::isMaskHeaderValid(0, 0, 0));
}
