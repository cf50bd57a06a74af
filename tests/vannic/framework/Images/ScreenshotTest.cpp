// The game world read back from a headless GL frame buffer: block means, orientations, the
// saved picture and textures made from captures.

#include <gtest/gtest.h>

#include <memory>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/gl/HeadlessGLContext.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIView.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/ScreenCaptureServices.h"

namespace {

// The frame of make_screenshot_reference.py: a background and rectangles, bottom-up.
struct FilledRect {
    int x, y, width, height;
    uint8_t r, g, b;
};
constexpr uint8_t kBackground[3] = {10, 20, 30};
constexpr FilledRect kRects[] = {
    {0, 0, 2048, 1, 255, 0, 0},
    {101, 201, 700, 500, 0, 200, 100},
    {1001, 51, 301, 1201, 250, 250, 0},
    {1600, 1000, 448, 536, 0, 0, 255},
};

// Draws the frame where the scene would, and keeps the textures it is given.
class PaintingServices : public ScreenCaptureServices {
public:
    void drawSceneLayersWithoutInterface() override {
        GLFunctions& gl = GLFunctions::current();
        gl.enable(GL_SCISSOR_TEST);
        for (const FilledRect& r : kRects) {
            gl.scissor(r.x, r.y, r.width, r.height);
            gl.clearColor(r.r / 255.0f, r.g / 255.0f, r.b / 255.0f, 1);
            gl.clear(GL_COLOR_BUFFER_BIT);
        }
        gl.disable(GL_SCISSOR_TEST);
        // Back to the render core's clear colour, which it keeps track of.
        gl.clearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1);
    }
    void createTextureForQ7i(const Ref<Q7i>& image, const String& texturePath) override {
        textures.emplace_back(texturePath.str(), image);
    }
    UIView* interfaceView() const override { return interface.get(); }
    std::vector<std::pair<std::string, Ref<Q7i>>> textures;
    Ref<UIView> interface;
};

HeadlessGLContext* frameContext(std::string* failure) {
    static std::string reason;
    static std::unique_ptr<HeadlessGLContext> context = HeadlessGLContext::create(2048, 1536, &reason);
    *failure = reason;
    if (context) context->makeCurrent();
    return context.get();
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string failure;
        context_ = frameContext(&failure);
        if (!context_) GTEST_SKIP() << "no headless OpenGL ES context: " << failure;
        CoreRenderApi::init();
        CoreRenderApi::setClearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1);
        ScreenProfile profile;
        profile.portraitSize = Size{768, 1024};
        profile.scale = 2;
        profile.idiom = UserInterfaceIdiom::Pad;
        ScreenProfile::setCurrent(profile);
        ScreenMetrics::resetCachedValues();
        services_ = make<PaintingServices>();
        SingletonSlot<ScreenCaptureServices>::install(services_);
        Files::setUserDataDirectory(data_.path());
    }
    void TearDown() override {
        Files::setUserDataDirectory("");
        SingletonSlot<ScreenCaptureServices>::reset();
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
    }
    HeadlessGLContext* context_ = nullptr;
    Ref<PaintingServices> services_;
    TempDirectory data_;
};

TEST_F(ScreenshotTest, RateTwoInOrientationThreeEqualsThePythonReference) {
    Ref<UIImage> shot = ImageUtil::takeScreenShotGivenOrientation(3, 2);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixelWidth(), 768);
    EXPECT_EQ(shot->pixelHeight(), 1024);
    Ref<UIImage> expected = UIImage::imageWithContentsOfFile(LUMORA_SOURCE_DIR "/tests/vannic/framework/Images/data/screenshot-rate2-orientation3.png");
    ASSERT_TRUE(expected);
    const ImageDifference difference = compareImages(shot.get(), expected.get(), 0, LUMORA_BINARY_DIR "/screenshot-difference.png");
    EXPECT_TRUE(difference.matches()) << difference.differingPixels << " pixels differ, by up to " << difference.largestDelta;
    shot->writePNG(LUMORA_BINARY_DIR "/screenshot.png");

    // The frame is cleared again after the read-back.
    const std::vector<uint8_t> after = context_->readPixels();
    EXPECT_EQ(after[0], kBackground[0]);
    EXPECT_EQ(after[1], kBackground[1]);
}

TEST_F(ScreenshotTest, SavedAsAPictureAndMadeIntoTextures) {
    const String path = ImageUtil::saveScreenShotToPhotoAlbumGivenOrientation(4);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.hasPrefix(Files::join(data_.path(), "screenshots").view()));
    Ref<UIImage> saved = UIImage::imageWithContentsOfFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pixelWidth(), 1536);
    EXPECT_EQ(saved->pixelHeight(), 2048);

    ImageUtil::createTextureWithScreenShotGivenOrientation(1, "shot.q7i", 4);
    ASSERT_EQ(services_->textures.size(), 1u);
    EXPECT_EQ(services_->textures[0].first, "shot.q7i");
    EXPECT_EQ(services_->textures[0].second->imageWidth(), 512);
    EXPECT_EQ(services_->textures[0].second->imageHeight(), 512) << "384 rows, at the next power of two";

    Ref<UIView> view = make<UIView>(Rect{{0, 0}, {30, 20}});
    view->setBackgroundColor(UIColor::colorWithRed(0, 1, 0, 1));
    ImageUtil::createTextureWithView(view.get(), "view.q7i");
    ASSERT_EQ(services_->textures.size(), 2u);
    EXPECT_EQ(services_->textures[1].second->imageWidth(), 32);
    const Color green = services_->textures[1].second->getPixel(0, 31);
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.r, 0);

    // The client's frame dump: the current frame, upright.
    services_->drawSceneLayersWithoutInterface();
    const std::string framePath = data_ / "frame.png";
    ASSERT_TRUE(ImageUtil::writeGLFrameToPng(String(framePath), 2048, 1536));
    Ref<UIImage> frame = UIImage::imageWithContentsOfFile(String(framePath));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pixel(0, 1535), (Rgba8{255, 0, 0, 255})) << "the bottom row";
    EXPECT_EQ(frame->pixel(0, 0), (Rgba8{kBackground[0], kBackground[1], kBackground[2], 255})) << "the top left corner";
    EXPECT_EQ(frame->pixel(2047, 0), (Rgba8{0, 0, 255, 255})) << "the top right corner";

    Ref<UIImage> captured = ImageUtil::captureView(view.get());
    EXPECT_EQ(captured->pixel(29, 19), (Rgba8{0, 255, 0, 255}));
}

TEST_F(ScreenshotTest, TheWholeScreenIsTheWorldWithTheInterfaceOverIt) {
    services_->interface = make<UIView>(Rect{{0, 0}, {768, 1024}});
    Ref<UIView> badge = make<UIView>(Rect{{0, 0}, {100, 100}});
    badge->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 1));
    services_->interface->addSubview(badge.get());

    // No orientation reported: portrait, the world turned as orientation 4 turns it.
    Ref<UIImage> full = ImageUtil::takeFullApplicationScreenshotLowRes(false);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->pixelWidth(), 768);
    EXPECT_EQ(full->pixelHeight(), 1024);
    EXPECT_EQ(full->pixel(10, 10), (Rgba8{255, 0, 0, 255})) << "the interface";
    EXPECT_EQ(full->pixel(300, 300), (Rgba8{0, 200, 100, 255})) << "the world at frame pixel (600, 600)";
    EXPECT_EQ(full->pixel(700, 300), (Rgba8{kBackground[0], kBackground[1], kBackground[2], 255}));

    Ref<UIImage> low = ImageUtil::takeFullApplicationScreenshotLowRes(true);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->pixelWidth(), 384);
    EXPECT_EQ(low->pixelHeight(), 512);
}

TEST(ScreenshotFrames, BlockMeansAndOrientations) {
    // A 4 x 2 frame, bottom row first: pixel values 10 x (column + 1) + 100 x row.
    ImageUtil::FramePixels frame{4, 2, {}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const auto v = static_cast<uint8_t>(10 * (x + 1) + 100 * y);
            frame.rgba.insert(frame.rgba.end(), {v, v, v, 7});
        }
    auto rows = [](const UIImage& image) {
        std::vector<std::vector<int>> out(image.pixelHeight());
        for (int y = 0; y < image.pixelHeight(); ++y)
            for (int x = 0; x < image.pixelWidth(); ++x) out[y].push_back(image.pixel(x, y).r);
        return out;
    };
    using Rows = std::vector<std::vector<int>>;
    struct Case { long long orientation; Rows rows; } cases[] = {
        // Orientation 1: the frame's bottom row is the image's bottom row.
        {1, {{110, 120, 130, 140}, {10, 20, 30, 40}}},
        {2, {{40, 30, 20, 10}, {140, 130, 120, 110}}},
        {3, {{140, 40}, {130, 30}, {120, 20}, {110, 10}}},
        {4, {{10, 110}, {20, 120}, {30, 130}, {40, 140}}},
    };
    for (const Case& c : cases) {
        Ref<UIImage> image = ImageUtil::imageFromGLFrame(frame, c.orientation, 1);
        ASSERT_TRUE(image);
        EXPECT_EQ(rows(*image), c.rows) << "orientation " << c.orientation;
        EXPECT_EQ(image->pixel(0, 0).a, 255) << "opaque";
    }
    // 2 x 2 blocks: (10 + 20 + 110 + 120) / 4 = 65, (30 + 40 + 130 + 140) / 4 = 85.
    EXPECT_EQ(rows(*ImageUtil::imageFromGLFrame(frame, 1, 2)), (Rows{{65, 85}}));
    // A rate below 1 counts as 1.
    EXPECT_EQ(rows(*ImageUtil::imageFromGLFrame(frame, 1, 0)), rows(*ImageUtil::imageFromGLFrame(frame, 1, 1)));
    EXPECT_FALSE(ImageUtil::imageFromGLFrame(frame, 1, 3)) << "no whole block";
}

}  // namespace
