// Toolkit image views (interface-kit pictures, slicing, the radial crop) and the dialog
// background's build and decal placement.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/UIToolkit/ToolkitFixture.h"
#include "vannic/framework/UIToolkit/ImagePort.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7DialogBgView.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

namespace {

std::vector<std::string>& picturesAsked() {
    static std::vector<std::string> asked;
    return asked;
}

class PicturesTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        picturesAsked().clear();
        ImagePort::Services services;
        services.placeImageInHolder = [](ViewHolder* holder, bool) { picturesAsked().push_back(holder->fullURL().str()); };
        services.uiKitImageUrl = [](const String& name) { return String("kit/" + name.str()); };
        services.defaultImageUrl = [](const String& name) { return String("cdn/" + name.str()); };
        ImagePort::install(services);
    }
    void TearDown() override {
        ImagePort::install({});
        ToolkitTest::TearDown();
    }
    static Ref<UIImage> solid(int w, int h, Rgba8 c) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        return UIImage::imageWithRGBA(w, h, rgba.data());
    }
};

TEST_F(PicturesTest, OnlyThePlainViewLoadsItsInterfaceKitPicture) {
    Ref<UINib> nib = UINib::nibWithNibName("Pictures", Bundle::bundleWithPath(UI_TOOLKIT_TEST_DATA));
    ASSERT_TRUE(nib);
    Ref<Array> objects = nib->instantiateWithOwner(nullptr, nullptr);
    ASSERT_TRUE(objects && objects->count());
    EXPECT_EQ(picturesAsked(), std::vector<std::string>{"kit/star.png"});
}

TEST_F(PicturesTest, SlicedViewsStretchTheMiddleOrUseScaledInsets) {
    config().setC_SCALING_FACTOR(1.8f);
    Ref<Q7SlicedImageView> sliced = make<Q7SlicedImageView>(makeRect(0, 0, 100, 50));
    sliced->setImage(make<UIImage>("panel", Size{41, 21}));
    EXPECT_EQ(sliced->image()->capInsets(), (EdgeInsets{10, 20, 10, 20}));
    sliced->setCapInsetsRect(makeRect(2, 4, 6, 8));
    EXPECT_TRUE(sliced->useCapInsets());
    const EdgeInsets stored = sliced->capInsets();
    EXPECT_NEAR(stored.top, 3.6, 1e-6);
    EXPECT_NEAR(stored.right, 14.4, 1e-6);
    EXPECT_EQ(sliced->image()->capInsets(), (EdgeInsets{10, 20, 10, 20}));  // from the next picture on
    sliced->setHighlightedImage(make<UIImage>("panel", Size{41, 21}));
    EXPECT_EQ(sliced->highlightedImage()->capInsets(), stored);
    sliced->setImage(nullptr);
    EXPECT_EQ(sliced->image(), nullptr);

    Ref<Q7Sliced3ImageView> three = make<Q7Sliced3ImageView>(makeRect(0, 0, 100, 50));
    three->setImage(make<UIImage>("bar", Size{41, 21}));
    EXPECT_EQ(three->image()->capInsets(), (EdgeInsets{10, 20, 10, 20}));  // caps 20 and 10, one point between
}

TEST_F(PicturesTest, ARepeatablePictureTilesTheWholeViewFromItsCorner) {
    // Columns red, blue, blue: a 3 x 1 tile.
    const uint8_t tile[] = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    Ref<Q7RepeatableImageView> strip = make<Q7RepeatableImageView>(makeRect(0, 0, 8, 2));
    strip->setImage(UIImage::imageWithRGBA(3, 1, tile));
    EXPECT_EQ(strip->image(), nullptr) << "shown only as the background";
    Ref<UIImage> shot = snapshotView(strip.get(), 1);
    ASSERT_TRUE(shot);
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const Rgba8 expected[] = {red, blue, blue, red, blue, blue, red, blue};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(shot->pixel(x, 0), expected[x]) << x;
        EXPECT_EQ(shot->pixel(x, 1), expected[x]) << x;
    }
}

TEST_F(PicturesTest, AProfilePictureFallsBackToAnAddressFetchedOncePerChange) {
    Ref<Q7FBProfilePictureView> picture = make<Q7FBProfilePictureView>(makeRect(0, 0, 40, 40));
    ASSERT_EQ(picture->subviews().size(), 2u);
    EXPECT_EQ(picture->nonFbPictureView()->frame(), makeRect(0, 0, 40, 40));
    picture->setFbPicture("1001", "https://cdn/a.png");
    picture->setFbPicture("1001", "https://cdn/a.png");
    EXPECT_EQ(picturesAsked(), std::vector<std::string>{"https://cdn/a.png"});
    EXPECT_TRUE(picture->fbPictureView()->isHidden());
    EXPECT_FALSE(picture->nonFbPictureView()->isHidden());

    picture->setFbPicture("1001", String());
    EXPECT_EQ(picture->fbPictureView()->profileID(), "1001");
    EXPECT_FALSE(picture->fbPictureView()->isHidden());
    EXPECT_TRUE(picture->nonFbPictureView()->isHidden());
    picture->setFbPicture("1001", "https://cdn/b.png");
    EXPECT_EQ(picturesAsked().back(), "https://cdn/b.png");

    picture->setNonFbPictureImage(solid(2, 2, {0, 255, 0, 255}));
    EXPECT_TRUE(picture->fbPictureView()->isHidden());
    EXPECT_EQ(picture->nonFbPictureView()->image()->pixelWidth(), 2);
}

TEST_F(PicturesTest, TheRadialCropShowsTheWedgeOfACircleReachingTheCorners) {
    const Rgba8 red{255, 0, 0, 255};
    Ref<Q7RadiallyCroppedImageView> gauge = make<Q7RadiallyCroppedImageView>(makeRect(0, 0, 100, 60));
    // A quarter of a boss gauge: from 12 o'clock clockwise to 3 o'clock.
    gauge->setupWithImage(solid(100, 60, red), -90, 0.25f * 360 - 90, true);
    Ref<GraphicsContext> drawing = drawn(*gauge);
    const Box box = boxOf(*drawing, opaque);
    EXPECT_EQ(box.left, 50);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 99);  // the radius of 60 reaches past the corner
    EXPECT_EQ(box.bottom, 29);
    EXPECT_EQ(drawing->pixel(99, 0), red);
    // The other way round is the three other quarters.
    gauge->setClockwise(false);
    drawing = drawn(*gauge);
    EXPECT_EQ(drawing->pixel(99, 0).a, 0);
    EXPECT_EQ(drawing->pixel(10, 50), red);
    // Equal angles: nothing.
    gauge->setEndAngle(-90);
    EXPECT_TRUE(boxOf(*drawn(*gauge), opaque).empty());
}

TEST_F(PicturesTest, TheDialogBackgroundBuildsOnceAndPlacesItsDecals) {
    ASSERT_TRUE(solid(40, 30, {0, 0, 0, 255})->writePNG(String(dir_ / "res/dialog_bg_decal_bottomright.png")));
    ASSERT_TRUE(solid(40, 30, {0, 0, 0, 255})->writePNG(String(dir_ / "res/dialog_bg_decal_bottomleft.png")));
    Ref<Q7DialogBgView> background = make<Q7DialogBgView>(makeRect(0, 0, 300, 200));
    background->addSubview(make<UIView>().get());  // what the file held is replaced
    background->setupImageUrls("gold");
    background->setupBottomDecals();
    ASSERT_EQ(background->subviews().size(), 4u);
    EXPECT_EQ(background->subviews()[0].get(), background->dialogBgImage());
    EXPECT_EQ(background->subviews()[3].get(), background->bottomRightDecalImage());
    EXPECT_FALSE(background->dialogBgImage()->isHidden());
    EXPECT_TRUE(background->topDecalImage()->isHidden());
    EXPECT_FALSE(background->bottomRightDecalImage()->isHidden());
    EXPECT_EQ(background->bottomRightDecalImage()->frame(), makeRect(280, 185, 20, 15));
    EXPECT_EQ(background->bottomLeftDecalImage()->frame(), makeRect(0, 185, 20, 15));
    EXPECT_FALSE(background->isUserInteractionEnabled());
    EXPECT_EQ(picturesAsked(), (std::vector<std::string>{"cdn/dialog_bg_decal_bottomleft_gold.png", "cdn/dialog_bg_decal_bottomright_gold.png"}));

    background->setupBgSmall(false);
    EXPECT_EQ(picturesAsked().back(), "cdn/dialog_bg_regular_border_gold.png");
    EXPECT_EQ(background->subviews().size(), 4u);  // built once
}

}  // namespace
