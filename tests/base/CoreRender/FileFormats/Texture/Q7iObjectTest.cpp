#include <gtest/gtest.h>

#include <cmath>

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "tests/base/CoreRender/FileFormats/Texture/ImageFixtures.h"

namespace {

// Texture scaling is fixed once per process: every test starts from "not yet fixed", with
// no settings hook.
class Q7iObject : public testing::Test {
protected:
    void SetUp() override { resetScaling(); }
    void TearDown() override { resetScaling(); }
    static void resetScaling() {
        Q7i::setTextureScalingSource(nullptr);
        Q7i::resetTextureScaling();
    }
};

DecodedPicture picture(int width, int height, std::vector<std::pair<int, int>> visible) {
    DecodedPicture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    for (auto [x, y] : visible) {
        uint8_t* pixel = &p.rgba[(static_cast<size_t>(y) * width + x) * 4];
        pixel[0] = 9, pixel[3] = 255;
    }
    return p;
}

}  // namespace

TEST_F(Q7iObject, APngBecomesAPowerOfTwoPremultipliedImageBottomRowFirst) {
    Ref<Q7i> image = Q7i::initWithFile(kImages + "picture-100x60.png", true);
    ASSERT_FALSE(image->errorLoading());
    EXPECT_EQ(image->imageWidth(), 128);
    EXPECT_EQ(image->imageHeight(), 64);
    EXPECT_EQ(image->memoryUsage(), 128u * 64 * 4);
    EXPECT_EQ(image->internalFormat(), 0x1908u);
    const CRBitImage& mask = image->crQ7i()->mask();
    EXPECT_EQ(mask.width(), 128);
    EXPECT_EQ(mask.height(), 64);
    EXPECT_EQ(mask.size(), CRBitImage::byteCount(128, 64));
    for (uint64_t i = 0; i < mask.size(); ++i) ASSERT_EQ(mask.image()[i], 0) << i;
    // Destination (x, y) takes source (x x 100 / 128, y x 60 / 64); source row 59 is the
    // picture's top row.
    EXPECT_EQ(image->getPixel(0, 63), Color(128, 128, 128, 128));  // half-transparent white, premultiplied
    EXPECT_EQ(image->getPixel(127, 0), Color(0, 0, 0, 0));         // the transparent bottom right pixel
    EXPECT_EQ(image->getPixel(64, 32), Color(100, 116, 200, 255)); // source (50, 30) = picture row 29
}

TEST_F(Q7iObject, PicturesThatDoNotDecodeReportAnError) {
    for (const char* file : {"missing.png", "rgba-4x2-trailer-000.q7i.png", "nothing-here.jpg"}) {
        Ref<Q7i> image = Q7i::initWithFile(kImages + file, false);
        EXPECT_TRUE(image->errorLoading()) << file;
        EXPECT_EQ(image->pixelData(), nullptr) << file;
    }
    Ref<Q7i> none = Q7i::initWithImage(nullptr);
    EXPECT_TRUE(none->errorLoading());
    EXPECT_EQ(none->pixelData(), nullptr);
}

TEST_F(Q7iObject, ScalingDividesOwnFormatImagesOnceFixed) {
    int asked = 0;
    Q7i::setTextureScalingSource([&] {
        ++asked;
        return TextureScalingSettings{true, 2.0f, 2.0f};
    });
    Ref<Q7i> scaled = Q7i::initWithFile(kImages + "rgba4444-256x128-mask.q7i", false);
    EXPECT_FALSE(scaled->errorLoading());
    EXPECT_EQ(scaled->imageWidth(), 128);
    EXPECT_EQ(scaled->imageHeight(), 64);
    EXPECT_EQ(scaled->crQ7i()->mask().width(), 128);
    EXPECT_TRUE(scaled->crQ7i()->mask().pixel(0, 0));

    Ref<Q7i> failed = Q7i::initWithFile(kImages + "rgba-4x2-no-trailer.q7i", false);
    EXPECT_TRUE(failed->errorLoading());
    EXPECT_EQ(failed->imageWidth(), 4);
    EXPECT_EQ(failed->pixelData(), nullptr);

    // Pictures of other formats are not scaled; the settings were asked for once.
    Ref<Q7i> png = Q7i::initWithFile(kImages + "picture-100x60.png", false);
    EXPECT_EQ(png->imageWidth(), 128);
    EXPECT_EQ(asked, 1);
}

TEST_F(Q7iObject, ScalingStaysOffWithoutAHookOrWithUnusableDivisors) {
    Ref<Q7i> image = Q7i::initWithFile(kImages + "rgba4444-256x128-mask.q7i", false);
    EXPECT_EQ(image->imageWidth(), 256);
    for (float divisor : {0.0f, -2.0f, NAN}) {
        Q7i::resetTextureScaling();
        Q7i::setTextureScalingSource([=] { return TextureScalingSettings{true, divisor, 2.0f}; });
        EXPECT_EQ(Q7i::initWithFile(kImages + "rgba4444-256x128-mask.q7i", false)->imageWidth(), 256) << divisor;
    }
    // Large divisors keep at least one pixel.
    Q7i::resetTextureScaling();
    Q7i::setTextureScalingSource([] { return TextureScalingSettings{true, 1000.0f, 1000.0f}; });
    Ref<Q7i> tiny = Q7i::initWithFile(kImages + "rgba4444-256x128-mask.q7i", false);
    EXPECT_EQ(tiny->imageWidth(), 1);
    EXPECT_NE(tiny->pixelData(), nullptr);
}

TEST_F(Q7iObject, SizesAndOrdering) {
    struct Case { int width, height; double validWidth, validHeight; } cases[] = {
        {1, 1, 1, 1}, {129, 64, 256, 64}, {0, 3, 1, 4}, {100, 60, 128, 64}};
    for (const Case& c : cases) {
        Ref<Q7i> image = Q7i::initWithWidth(c.width, c.height, 2, 32);
        EXPECT_EQ(image->nextValidSize(), (Size{c.validWidth, c.validHeight})) << c.width << "x" << c.height;
    }
    Ref<Q7i> square = Q7i::initWithWidth(10, 10, 2, 32), tall = Q7i::initWithWidth(5, 15, 2, 32);
    Ref<Q7i> large = Q7i::initWithWidth(20, 20, 2, 32);
    EXPECT_EQ(square->compareBySizeDescending(*tall), 1);
    EXPECT_EQ(tall->compareBySizeDescending(*square), 1);
    EXPECT_EQ(large->compareBySizeDescending(*square), -1);
    EXPECT_EQ(square->compareBySizeDescending(*large), 1);

    EXPECT_FALSE(Q7i::initWithWidth(4, 4, 2, 32)->crQ7i()->mask().hasImage());
    EXPECT_EQ(Q7i::initWithWidth(4, 4, 2, 32, false)->crQ7i()->mask().width(), 4);
}

TEST_F(Q7iObject, ASmallerPictureReportsItsVisibleRectangle) {
    Ref<Q7i> image = Q7i::initWithWidth(8, 4, 2, 32);
    image->setPixel(7, 0, Color(1, 1, 1, 1));  // cleared by the draw
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    ASSERT_TRUE(image->loadPixelDataFromImageWithDifferentSize(picture(3, 2, {{1, 0}, {2, 1}}), &u0, &v0, &u1, &v1));
    EXPECT_FLOAT_EQ(u0, 1.0f / 7);
    EXPECT_FLOAT_EQ(u1, 2.0f / 7);
    EXPECT_FLOAT_EQ(v0, 0.0f);
    EXPECT_FLOAT_EQ(v1, 1.0f / 3);
    EXPECT_EQ(image->getPixel(1, 3), Color(9, 0, 0, 255));  // picture row 0 is the image's top row
    EXPECT_EQ(image->getPixel(2, 2), Color(9, 0, 0, 255));
    EXPECT_EQ(image->getPixel(7, 0), Color());

    ASSERT_TRUE(image->loadPixelDataFromImageWithDifferentSize(picture(3, 2, {}), &u0, &v0, &u1, &v1));
    EXPECT_FLOAT_EQ(u0, 3.0f / 7);
    EXPECT_FLOAT_EQ(v0, 2.0f / 3);
    EXPECT_FLOAT_EQ(u1, -1.0f / 7);
    EXPECT_FLOAT_EQ(v1, -1.0f / 3);

    EXPECT_FALSE(image->loadPixelDataFromImageWithDifferentSize(picture(9, 2, {}), &u0, &v0, &u1, &v1));
    EXPECT_FALSE(Q7i::initWithWidth(8, 4, 2, 24)->loadPixelDataFromImageWithDifferentSize(picture(3, 2, {}), &u0, &v0, &u1, &v1));
    EXPECT_FALSE(image->loadPixelDataFromImage(picture(3, 2, {})));  // not the image's size
}
