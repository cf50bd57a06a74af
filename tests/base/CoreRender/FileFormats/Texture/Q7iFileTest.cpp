// The .q7i fixtures are written by fixtures/images/make_images.py, not by the code under test.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "tests/base/CoreRender/FileFormats/Texture/ImageFixtures.h"
#include "tests/test_support/FileBytes.h"

namespace {

std::string scratchPath(const std::string& name) {
    const std::string dir = testing::TempDir() + "q7i-file-test";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

CRQ7i loaded(const std::string& name) {
    CRQ7i image;
    EXPECT_TRUE(image.loadFile(kImages + name)) << name;
    return image;
}

}  // namespace

TEST(CRQ7iFile, FixturesLoadOrFailAsTheirTrailerAndKindSay) {
    struct Case { const char* file; bool loads; uint32_t size; } cases[] = {
        {"rgba-4x2-no-trailer.q7i", false, 32},
        {"rgba-4x2-trailer-000.q7i", true, 32},
        {"rgba-4x2-mask-2049.q7i", false, 32},
        {"rgba-4x2-stored-size-wrong.q7i", true, 32},  // recomputed, not 999999
        {"kind3-2x2.q7i", false, 0},
    };
    for (const Case& c : cases) {
        CRQ7i image;
        EXPECT_EQ(image.loadFile(kImages + c.file), c.loads) << c.file;
        EXPECT_EQ(image.errorLoading(), !c.loads) << c.file;
        EXPECT_EQ(image.pixelData() != nullptr, c.loads) << c.file;
        EXPECT_EQ(image.header().size, c.size) << c.file;
        EXPECT_FALSE(image.mask().hasImage()) << c.file;
    }
    CRQ7i kind3;
    kind3.loadFile(kImages + "kind3-2x2.q7i");
    EXPECT_EQ(kind3.internalFormat(), 0x1908u);  // GL_RGBA
    EXPECT_EQ(kind3.pixelDataType(), 0x1401u);   // GL_UNSIGNED_BYTE
}

TEST(CRQ7iFile, WritesBackWhatItReadByteForByte) {
    for (const char* name : {"rgba-4x2-trailer-000.q7i", "rgba4444-256x128-mask.q7i", "rgba-5x5-white-centre.q7i"}) {
        const CRQ7i image = loaded(name);
        const std::string copy = scratchPath(name);
        ASSERT_TRUE(image.writeFile(copy)) << name;
        EXPECT_EQ(readBytes(copy), readBytes(kImages + name)) << name;
    }
}

TEST(CRQ7iFile, AFailedWriteAnswersNoAndLeavesNoFile) {
    const CRQ7i image = loaded("rgba-4x2-trailer-000.q7i");
    const std::string intoMissingFolder = scratchPath("missing") + "/picture.q7i";
    EXPECT_FALSE(image.writeFile(intoMissingFolder));
    EXPECT_FALSE(std::filesystem::exists(intoMissingFolder));
    const std::string ontoFolder = scratchPath("a-folder");
    std::filesystem::create_directories(ontoFolder);
    EXPECT_FALSE(image.writeFile(ontoFolder));
    EXPECT_TRUE(std::filesystem::is_directory(ontoFolder));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ontoFolder), {}), 0);
    EXPECT_FALSE(image.writeFile(""));

    // A failed load keeps a header that promises pixels it no longer holds.
    CRQ7i failed;
    failed.allocate(4, 2, 2, 32, false);
    EXPECT_FALSE(failed.loadFile(kImages + "rgba-4x2-no-trailer.q7i"));
    const std::string target = scratchPath("failed.q7i");
    EXPECT_FALSE(failed.writeFile(target));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(CRQ7iFile, PixelsOfEachKind) {
    CRQ7i white = loaded("rgba4444-white-1x1.q7i");
    EXPECT_EQ(white.getPixel(0, 0), Color(240, 240, 240, 240));

    struct Case { int kind, bits; Color written, read; } cases[] = {
        {1, 32, {255, 255, 255, 255}, {240, 240, 240, 240}},
        {1, 24, {255, 255, 255, 255}, {248, 252, 248, 255}},
        {1, 24, {0x12, 0x34, 0x56, 0}, {0x10, 0x34, 0x50, 255}},
        {2, 24, {1, 2, 3, 4}, {1, 2, 3, 255}},
        {2, 32, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {3, 32, {1, 2, 3, 4}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CRQ7i image;
        image.allocate(3, 2, c.kind, c.bits, true);
        image.setPixel(2, 1, c.written);
        EXPECT_EQ(image.getPixel(2, 1), c.read) << c.kind << "/" << c.bits;
        for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
            image.setPixel(x, y, c.written);
            EXPECT_EQ(image.getPixel(x, y), Color()) << x << "," << y;
        }
    }
}

TEST(CRQ7iFile, AllocationRefusesSizesItCannotHold) {
    struct Case { int width, height, kind, bits; } cases[] = {
        {0, 4, 2, 32}, {-4, 4, 2, 32}, {65536, 65536, 2, 32}, {16777217, 1, 1, 32}, {4, 4, 2, 16}, {4, 4, 7, 32}};
    for (const Case& c : cases) {
        CRQ7i image;
        image.allocate(2, 2, 2, 32, false);
        image.allocate(c.width, c.height, c.kind, c.bits, false);
        EXPECT_EQ(image.pixelData(), nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(image.mask().width(), 2) << "the mask stays";
        image.setPixel(0, 0, Color(1, 2, 3, 4));
        image.blur();
        image.resize(2, 2, 1);
        EXPECT_EQ(image.sampleBilinear(0.5f, 0.5f), Color());
    }
}

TEST(CRQ7iFile, NearestResizeKeepsEveryOtherColumnAndResamplesTheMask) {
    CRQ7i image = loaded("rgba-4x1-columns.q7i");
    image.resize(2, 1, 0);
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.header().size, 8u);
    EXPECT_EQ(image.getPixel(0, 0).r, 10);
    EXPECT_EQ(image.getPixel(1, 0).r, 30);
    EXPECT_TRUE(image.mask().hasImage());  // a clear mask of the new size
    EXPECT_EQ(image.mask().width(), 2);

    CRQ7i masked = loaded("rgba4444-256x128-mask.q7i");
    masked.resize(128, 64, 0);
    EXPECT_EQ(masked.getPixel(1, 0).r, 0x20);  // source column 2
    EXPECT_EQ(masked.mask().width(), 128);
    EXPECT_TRUE(masked.mask().pixel(0, 0));
    EXPECT_FALSE(masked.mask().pixel(1, 0));

    CRQ7i gone = loaded("rgba-4x1-columns.q7i");
    gone.resize(0, 1, 0);
    EXPECT_EQ(gone.pixelData(), nullptr);
}

TEST(CRQ7iFile, BilinearSamplingBlendsTowardsTransparentBlackAtTheEdge) {
    CRQ7i image = loaded("rgba-4x1-columns.q7i");
    EXPECT_EQ(image.sampleBilinear(0.5f, 0).r, 15);
    EXPECT_EQ(image.sampleBilinear(3.5f, 0).r, 20);  // half of 40 and the outside
    EXPECT_EQ(image.sampleBilinear(1, 0.5f), Color(10, 0, 0, 127));
    image.resize(8, 1, 1);
    EXPECT_EQ(image.getPixel(1, 0).r, 15);
}

TEST(CRQ7iFile, BlurSpreadsOneWhitePixel) {
    CRQ7i image = loaded("rgba-5x5-white-centre.q7i");
    image.blur();
    EXPECT_EQ(image.getPixel(2, 2), Color(22, 22, 22, 22));  // 0.3 x 255 -> 76, 0.3 x 76 -> 22
    EXPECT_EQ(image.getPixel(0, 0), Color(5, 5, 5, 5));      // two away both ways: 0.15 x 255 -> 38, 0.15 x 38 -> 5
    EXPECT_EQ(image.getPixel(4, 1), Color(7, 7, 7, 7));      // 0.15 x 255 -> 38, 0.2 x 38 -> 7
    CRQ7i rgb;
    rgb.allocate(3, 3, 2, 24, true);
    rgb.setPixel(1, 1, Color(255, 255, 255, 255));
    rgb.blur();
    EXPECT_EQ(rgb.getPixel(1, 1), Color(255, 255, 255, 255));  // only RGBA images blur
}

TEST(CRQ7iFile, OwnFormatsAreToldByTheirExtension) {
    struct Case { const char* path; bool irregular; } cases[] = {
        {"a/picture.PNG", true}, {"a/b.Q7T", false}, {"halo.q7h", false}, {"tex.pvr", false},
        {"no-dot", true}, {"x.q7ix", false}, {"x.q7", true}, {"dir.q7i/file", false}, {"x.jpg", true},
    };
    for (const Case& c : cases) EXPECT_EQ(CRQ7i::isIrregularGraphicsFormat(c.path), c.irregular) << c.path;
}
