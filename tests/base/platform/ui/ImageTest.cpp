#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/base/platform/ui/DrawingTestSupport.h"

namespace {

const std::string kDir = LUMORA_SOURCE_DIR "/tests/base/platform/ui/data/drawing/";

TEST(ImageTest, DecodesPngWithStraightAlpha) {
    auto image = UIImage::imageWithContentsOfFile(kDir + "pixels.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{3, 2}));
    EXPECT_TRUE(near(image->pixel(0, 0), {255, 0, 0, 128}, 1));
    EXPECT_TRUE(near(image->pixel(1, 0), kGreen, 0));
    EXPECT_TRUE(near(image->pixel(2, 0), kBlue, 0));
    EXPECT_TRUE(near(image->pixel(0, 1), kWhite, 0));
    EXPECT_TRUE(near(image->pixel(1, 1), kBlack, 0));
    EXPECT_EQ(image->pixel(2, 1), kClear);
    EXPECT_EQ(image->rgbaPixels().size(), 24u);
    EXPECT_EQ(image->path().str(), kDir + "pixels.png");
}

TEST(ImageTest, DecodesJpeg) {
    auto image = UIImage::imageWithContentsOfFile(kDir + "halves.jpg", 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{8, 4}));
    EXPECT_TRUE(near(image->pixel(2, 4), kRed, 12));
    EXPECT_TRUE(near(image->pixel(13, 4), kBlue, 12));
}

TEST(ImageTest, BrokenFilesGiveNil) {
    for (const char* name : {"truncated.png", "truncated.jpg", "huge.png", "missing.png"}) {
        EXPECT_FALSE(UIImage::imageWithContentsOfFile(kDir + name)) << name;
    }
    const uint8_t junk[] = {1, 2, 3};
    EXPECT_FALSE(UIImage::imageWithBytes(junk, sizeof junk));
    EXPECT_FALSE(UIImage::imageWithBytes(nullptr, 0));
}

// A bundle with icon.png (1x1 pixel) and icon@2x.png (2x2): the screen's scale picks one.
TEST(ImageTest, NamedImagesPreferTheirDoubleSizeOnDoubleScaleScreensAndAreKept) {
    TempDirectory dir;
    const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    UIImage::imageWithRGBA(1, 1, red)->writePNG(Files::join(dir.path(), "icon.png"));
    UIImage::imageWithRGBA(2, 2, red)->writePNG(Files::join(dir.path(), "icon@2x.png"));
    Bundle::setMainBundlePath(dir.path());
    for (double scale : {1.0, 2.0}) {
        UIImage::clearCache();
        ScreenProfile profile;
        profile.scale = scale;
        ScreenProfile::setCurrent(profile);
        for (const char* name : {"icon.png", "icon"}) {
            Ref<UIImage> image = UIImage::imageNamed(name);
            ASSERT_TRUE(image) << name;
            EXPECT_EQ(image->scale(), scale);
            EXPECT_EQ(image->pixelWidth(), static_cast<int>(scale));
            EXPECT_EQ(image->size(), (Size{1, 1}));
            EXPECT_EQ(UIImage::imageNamed(name), image);  // kept
            EXPECT_NE(UIImage::nonCachedImageNamed(name), image);
        }
        EXPECT_FALSE(UIImage::imageNamed("missing.png"));
    }
    ScreenProfile::resetCurrent();
    UIImage::clearCache();
    Bundle::setMainBundlePath("");
}

// A file asked for by a name with its scale in it keeps that scale on any screen, so its
// size in points is its pixels over the scale; other "@" names are not scales.
TEST(ImageTest, AScaleInTheFileNameIsTheImagesScale) {
    TempDirectory dir;
    const std::vector<uint8_t> grey(12 * 12 * 4, 128);
    struct Case {
        const char* file;
        double scale;
    };
    const Case cases[] = {{"a@2x.png", 2},      {"b@3x.png", 3},   {"c@2x~ipad.png", 2}, {"d@2x~iphone.png", 2},
                          {"e@x.png", 1},       {"f@2.png", 1},    {"g@-2x.png", 1},     {"h@12x.png", 1},
                          {"i@2x~tv.png", 1},   {"j@2xx.png", 1},  {"k@2x.big.png", 1},  {"name@home.png", 1}};
    for (const Case& c : cases) UIImage::imageWithRGBA(12, 12, grey.data())->writePNG(Files::join(dir.path(), c.file));
    Bundle::setMainBundlePath(dir.path());
    for (double screen : {1.0, 2.0, 3.0}) {
        UIImage::clearCache();
        ScreenProfile profile;
        profile.scale = screen;
        ScreenProfile::setCurrent(profile);
        for (const Case& c : cases) {
            Ref<UIImage> image = UIImage::imageNamed(c.file);
            ASSERT_TRUE(image) << c.file;
            EXPECT_EQ(image->scale(), c.scale) << c.file << " on a screen of scale " << screen;
            EXPECT_EQ(image->size(), (Size{12 / c.scale, 12 / c.scale})) << c.file;
        }
    }
    ScreenProfile::resetCurrent();
    UIImage::clearCache();
    Bundle::setMainBundlePath("");
}

TEST(ImageTest, PngRoundTrip) {
    auto image = UIImage::imageWithContentsOfFile(kDir + "pixels.png");
    Ref<Data> png = image->pngData();
    ASSERT_TRUE(png);
    auto again = UIImage::imageWithData(png.get());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->rgbaPixels(), image->rgbaPixels());
}

// 31x21: columns 0-9 red, 10-20 green, 21-30 blue; the middle band is white in rows 0-4
// and black in rows 16-20. With caps of 10 left and right and 5 top and bottom, drawn
// 200x40, the caps keep their size and only the middle stretches.
TEST(ImageTest, CapInsetsKeepTheirSizeWhenStretched) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 31; ++x) {
            Rgba8 p = x < 10 ? kRed : x > 20 ? kBlue : y < 5 ? kWhite : y > 15 ? kBlack : kGreen;
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    auto image = UIImage::imageWithRGBA(31, 21, rgba.data())->resizableImageWithCapInsets({5, 10, 5, 10});
    auto c = GraphicsContext::bitmap({200, 40}, 1);
    image->draw(*c, makeRect(0, 0, 200, 40));
    struct Probe {
        int x, y;
        Rgba8 expected;
    };
    for (const Probe& p : std::initializer_list<Probe>{{0, 20, kRed},
                                                        {9, 20, kRed},
                                                        {10, 20, kGreen},
                                                        {189, 20, kGreen},
                                                        {190, 20, kBlue},
                                                        {199, 20, kBlue},
                                                        {100, 0, kWhite},
                                                        {100, 4, kWhite},
                                                        {100, 5, kGreen},
                                                        {100, 34, kGreen},
                                                        {100, 35, kBlack},
                                                        {100, 39, kBlack}}) {
        EXPECT_TRUE(near(c->pixel(p.x, p.y), p.expected)) << p.x << "," << p.y;
    }
    // The old form: a left cap of 10 and a top cap of 5 leave 20 and 15 for the others.
    auto old = UIImage::imageWithRGBA(31, 21, rgba.data())->stretchableImageWithLeftCapWidth(10, 5);
    EXPECT_EQ(old->capInsets(), (EdgeInsets{5, 10, 15, 20}));
}

}  // namespace
