// Views drawn for a screen of scale 2: text and pictures rasterised for its pixels, not
// drawn one pixel a point and magnified.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "tests/base/platform/ui/DrawingTestSupport.h"
#include "tests/base/platform/ui/UITestSupport.h"
#include "tests/test_support/TempDirectory.h"

namespace {

// DejaVu Sans Bold's "I", read from the font file's glyf table (2048 units to the em), is
// one rectangle: x from 188 to 573, y from 0 to 1493 above the baseline.
constexpr double kEm = 2048, kStemLeft = 188, kStemRight = 573, kCapHeight = 1493;
constexpr double kPointSize = 10;

// Ink met along a line of pixels: how many are partly covered (strictly between clear and
// solid), how many solid, the coverage summed in pixels, and where the ink begins, the
// coverage of its first pixel counted from that pixel's far side.
struct Profile {
    int partial = 0;
    int solid = 0;
    double ink = 0;
    double start = -1;
};

Profile profile(const UIImage& shot, int x, int y, int dx, int dy) {
    Profile p;
    for (; x < shot.pixelWidth() && y < shot.pixelHeight(); x += dx, y += dy) {
        const int a = shot.pixel(x, y).a;
        if (a == 0) continue;
        if (p.start < 0) p.start = (dx ? x : y) + 1 - a / 255.0;
        p.ink += a / 255.0;
        (a == 255 ? p.solid : p.partial)++;
    }
    return p;
}

// The row through the middle of the inked rows.
int middleInkRow(const UIImage& shot) {
    int top = -1, bottom = -1;
    for (int y = 0; y < shot.pixelHeight(); ++y) {
        if (profile(shot, 0, y, 1, 0).ink == 0) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    return (top + bottom) / 2;
}

class ScreenScaleDrawingTest : public UITest {
protected:
    void SetUp() override {
        const char* config = std::getenv("FONTCONFIG_FILE");
        if (!config || !std::string_view(config).ends_with("data/fonts/fonts.conf")) {
            GTEST_SKIP() << "run through ctest, which sets FONTCONFIG_FILE to the tests' font configuration";
        }
        UITest::SetUp();
        ScreenProfile phone;
        phone.portraitSize = {320, 568};
        phone.scale = 2;
        ScreenProfile::setCurrent(phone);
    }
    void TearDown() override {
        ScreenProfile::resetCurrent();
        UIImage::clearCache();
        Bundle::setMainBundlePath("");
        UITest::TearDown();
    }

    static Ref<UILabel> capitalI() {
        auto label = make<UILabel>(makeRect(0, 0, 30, 20));
        label->setFont(UIFont::fontWithName("DejaVu Sans-Bold", kPointSize));
        label->setText("I");
        label->setTextColor(colour(kBlack));
        return label;
    }
};

// A 10-point "I" at scale 2 is 20 pixels to the em: each side of its stem crosses one
// partly covered pixel, and the stem is as wide and tall in pixels as the font says.
// The same label drawn at scale 1 and magnified twice blurs each side over two or more.
TEST_F(ScreenScaleDrawingTest, ALabelIsRasterisedAtTheScreensScale) {
    Ref<UILabel> label = capitalI();
    Ref<UIImage> shot = snapshotView(label.get());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->scale(), 2);
    const double pixelsPerUnit = kPointSize * 2 / kEm;

    const Profile across = profile(*shot, 0, middleInkRow(*shot), 1, 0);
    EXPECT_LE(across.partial, 2);
    EXPECT_GE(across.solid, 2);
    EXPECT_NEAR(across.ink, (kStemRight - kStemLeft) * pixelsPerUnit, 0.03);
    // The text starts at the label's left side.
    EXPECT_NEAR(across.start, kStemLeft * pixelsPerUnit, 0.03);
    // Down a column inside the stem: the letter's height, sharp at its top and at the baseline.
    const int column = static_cast<int>(std::ceil(across.start)) + 1;
    const Profile down = profile(*shot, column, 0, 0, 1);
    EXPECT_LE(down.partial, 2);
    EXPECT_NEAR(down.ink, kCapHeight * pixelsPerUnit, 0.05);

    Ref<UIImage> low = snapshotView(label.get(), 1);
    ASSERT_TRUE(low);
    Ref<GraphicsContext> magnified = GraphicsContext::bitmap(label->bounds().size, 2);
    low->draw(*magnified, label->bounds());
    Ref<UIImage> blurred = magnified->makeImage();
    const Profile soft = profile(*blurred, 0, middleInkRow(*blurred), 1, 0);
    EXPECT_GE(soft.partial, 4);
    EXPECT_NEAR(soft.ink, across.ink, 0.3);
}

// Snapshots are at the screen's scale unless given one: twice the points in pixels.
TEST_F(ScreenScaleDrawingTest, ASnapshotHasTheScreensPixels) {
    window_->setFrame(makeRect(0, 0, 568, 320));
    auto corner = addView(window_.get(), makeRect(567.5, 319.5, 0.5, 0.5));
    corner->setBackgroundColor(colour(kRed));
    struct Case {
        double scale;
        int width, height;
    };
    for (const Case& c : {Case{0, 1136, 640}, Case{2, 1136, 640}, Case{1, 568, 320}, Case{3, 1704, 960}}) {
        Ref<UIImage> shot = snapshotView(window_.get(), c.scale);
        ASSERT_TRUE(shot) << c.scale;
        EXPECT_EQ(shot->pixelWidth(), c.width) << c.scale;
        EXPECT_EQ(shot->pixelHeight(), c.height) << c.scale;
        EXPECT_EQ(shot->size(), (Size{568, 320})) << c.scale;
    }
    // Half a point is one whole pixel at scale 2: the last one, and only it.
    Ref<UIImage> shot = snapshotView(window_.get());
    EXPECT_TRUE(near(shot->pixel(1135, 639), kRed, 0));
    EXPECT_TRUE(near(shot->pixel(1134, 639), kClear, 0));
    EXPECT_TRUE(near(shot->pixel(1135, 638), kClear, 0));
}

// Pixel columns red, green, blue, white, two rows high.
Ref<UIImage> stripes() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 2; ++y) {
        for (const Rgba8& p : {kRed, kGreen, kBlue, kWhite}) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    }
    return UIImage::imageWithRGBA(4, 2, rgba.data());
}

// A picture with pixels for scale 2 ("@2x" in the bundle, found for its plain name or
// named itself), drawn at its own size, lands one image pixel on one screen pixel, unblended.
TEST_F(ScreenScaleDrawingTest, PicturesAreDrawnAtTheirPixelSize) {
    TempDirectory dir;
    ASSERT_TRUE(stripes()->writePNG(Files::join(dir.path(), "stripes@2x.png")));
    Bundle::setMainBundlePath(dir.path());
    const Rgba8 colours[] = {kRed, kGreen, kBlue, kWhite};
    for (const char* name : {"stripes", "stripes@2x.png"}) {
        Ref<UIImage> sharp = UIImage::imageNamed(name);
        ASSERT_TRUE(sharp) << name;
        auto view = addView<UIImageView>(window_.get(), Rect{{3, 5}, sharp->size()});
        view->setImage(sharp);
        Ref<UIImage> shot = snapshotView(window_.get());
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 2; ++y) {
                EXPECT_TRUE(near(shot->pixel(6 + x, 10 + y), colours[x], 0)) << name << " " << x << "," << y;
            }
        }
        EXPECT_TRUE(near(shot->pixel(5, 10), kClear, 0)) << name;
        EXPECT_TRUE(near(shot->pixel(10, 10), kClear, 0)) << name;
        EXPECT_TRUE(near(shot->pixel(6, 12), kClear, 0)) << name;
        view->removeFromSuperview();
    }
}

}  // namespace
