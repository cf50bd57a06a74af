// The blur with saturation, tint and mask, and the resize to the device's scale.

#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/LogCapture.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"

namespace {

bool logged(const LogCapture& log, const std::string& text) {
    for (const std::string& line : log.lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

class ImageEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        useScale(1);
        ConfigManager::instance().setC_SCALING_FACTOR(1.0f);
    }
    void TearDown() override {
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        SingletonSlot<ConfigManager>::reset();
    }
    static void useScale(double scale) {
        ScreenProfile profile;
        profile.portraitSize = Size{768, 1024};
        profile.scale = scale;
        ScreenProfile::setCurrent(profile);
        ScreenMetrics::resetCachedValues();
    }
    // Columns of the given colours, each `height` pixels high.
    static Ref<UIImage> columns(const std::vector<Rgba8>& colours, int height = 4) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; ++y)
            for (const Rgba8& c : colours) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        return UIImage::imageWithRGBA(static_cast<int>(colours.size()), height, rgba.data());
    }
};

TEST_F(ImageEffectsTest, BoxSizes) {
    struct Case { double radius, scale; uint32_t size; } cases[] = {
        {3, 2, 11},   // floor(2 x 3 x 3 x sqrt(2 pi) / 4 + 0.5) = 11
        {1, 1, 3},    // 2 is even: the next odd size
        {1.5, 1, 3},
        {10, 2, 39},  // floor(37.6 + 0.5) = 38, made odd
        {0.1, 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(blurBoxSize(c.radius, c.scale), c.size) << c.radius << " at " << c.scale;
}

TEST_F(ImageEffectsTest, SaturationZeroIsTheBT709GreyInFixedPoint) {
    // Expected grey: (18 B + 183 G + 54 R) / 256, truncated (python3: the weights are
    // round(w x 256) of 0.0722, 0.7152 and 0.2126).
    struct Case { Rgba8 colour; uint8_t grey; } cases[] = {
        {{255, 255, 255, 255}, 254}, {{255, 0, 0, 255}, 53}, {{0, 255, 0, 255}, 182}, {{0, 0, 255, 255}, 17},
        {{12, 200, 77, 255}, 150},   {{128, 128, 128, 255}, 127}, {{0, 0, 0, 255}, 0},
    };
    std::vector<Rgba8> colours;
    for (const Case& c : cases) colours.push_back(c.colour);
    Ref<UIImage> grey = applyBlurWithRadius(columns(colours).get(), 0, nullptr, 0, nullptr);
    ASSERT_TRUE(grey);
    for (size_t x = 0; x < std::size(cases); ++x) {
        const uint8_t g = cases[x].grey;
        EXPECT_EQ(grey->pixel(static_cast<int>(x), 2), (Rgba8{g, g, g, 255})) << x;
    }
}

TEST_F(ImageEffectsTest, BlurRunsThreeBoxPassesWithTheEdgesExtended) {
    // Box 3, on a picture white on the left half, black on the right; the expected row is
    // three edge-extended box passes with rounding, computed in python3.
    std::vector<Rgba8> colours(8, Rgba8{255, 255, 255, 255});
    colours.resize(16, Rgba8{0, 0, 0, 255});
    Ref<UIImage> blurred = applyBlurWithRadius(columns(colours).get(), 1.5, nullptr, 1, nullptr);
    ASSERT_TRUE(blurred);
    const uint8_t expected[16] = {255, 255, 255, 255, 255, 246, 217, 161, 94, 38, 9, 0, 0, 0, 0, 0};
    for (int x = 0; x < 16; ++x) {
        const Rgba8 p = blurred->pixel(x, 0);
        EXPECT_EQ(p, (Rgba8{expected[x], expected[x], expected[x], 255})) << x;
    }
}

TEST_F(ImageEffectsTest, TintMaskAndBadInput) {
    Ref<UIImage> red = columns(std::vector<Rgba8>(4, Rgba8{255, 0, 0, 255}));
    // No blur, no saturation change: the picture with only the tint over it.
    Ref<UIImage> tinted = applyBlurWithRadius(red.get(), 0, UIColor::colorWithRed(0, 0, 1, 0.5f).get(), 1, nullptr);
    ASSERT_TRUE(tinted);
    const Rgba8 p = tinted->pixel(1, 1);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.b, 128, 1);

    // The grey shows only where the mask has alpha: its left half.
    Ref<UIImage> mask = columns({{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    Ref<UIImage> masked = applyBlurWithRadius(red.get(), 0, nullptr, 0, mask.get());
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->pixel(0, 1), (Rgba8{53, 53, 53, 255}));
    EXPECT_EQ(masked->pixel(3, 1), (Rgba8{255, 0, 0, 255}));

    LogCapture log;
    EXPECT_FALSE(applyBlurWithRadius(make<UIImage>("empty", Size{0.5, 4}).get(), 3, nullptr, 1, nullptr));
    EXPECT_FALSE(applyBlurWithRadius(make<UIImage>("unbacked", Size{4, 4}).get(), 3, nullptr, 1, nullptr));
    EXPECT_FALSE(applyBlurWithRadius(red.get(), 3, nullptr, 1, make<UIImage>("unbacked mask", Size{4, 4}).get()));
    EXPECT_TRUE(logged(log, "*** error: invalid size: (0.50 x 4.00). Both dimensions must be >= 1"));
    EXPECT_TRUE(logged(log, "*** error: image must be backed by a CGImage"));
    EXPECT_TRUE(logged(log, "*** error: maskImage must be backed by a CGImage"));
}

TEST_F(ImageEffectsTest, ResizeToTheDeviceScale) {
    Ref<UIImage> picture = columns(std::vector<Rgba8>(100, Rgba8{0, 128, 0, 255}), 50);
    useScale(2);
    Ref<UIImage> retina = ImageUtil::resizeRetinaImage(picture.get());
    ASSERT_TRUE(retina);
    EXPECT_EQ(retina->bitmap(), picture->bitmap()) << "the pixels stay as they are";
    EXPECT_EQ(retina->scale(), 2);
    EXPECT_EQ(retina->size().width, 50);

    // A tablet's scaling factor redraws the pixels at the new size.
    ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
    Ref<UIImage> larger = ImageUtil::resizeRetinaImage(picture.get());
    EXPECT_EQ(larger->pixelWidth(), 180);
    EXPECT_EQ(larger->pixelHeight(), 90);
    EXPECT_EQ(larger->scale(), 2);

    useScale(1);
    ConfigManager::instance().setC_SCALING_FACTOR(1.0f);
    Ref<UIImage> half = ImageUtil::resizeRetinaImage(picture.get());
    EXPECT_EQ(half->pixelWidth(), 50);
    EXPECT_EQ(half->scale(), 1);
}

}  // namespace
