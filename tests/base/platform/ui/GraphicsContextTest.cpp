#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIImage.h"
#include "tests/base/platform/ui/DrawingTestSupport.h"

namespace {

TEST(GraphicsContextTest, RefusesBitmapsThatAreEmptyNotFiniteOrTooLarge) {
    EXPECT_TRUE(GraphicsContext::bitmap({10, 10}, 2));
    for (auto [w, h, scale] : {std::tuple{0.0, 10.0, 1.0}, {10, 10, 0}, {NAN, 10, 1}, {10, INFINITY, 1},
                               {20000, 10, 1}, {9000, 9000, 1}, {100, 100, -1}}) {
        EXPECT_FALSE(GraphicsContext::bitmap({w, h}, scale)) << w << "x" << h << "@" << scale;
    }
}

// A rounded rectangle stroked 4 points wide, at scale 1 and 2: the stroke straddles the
// straight edges, follows the corner arc, and leaves the cut-off corner empty.
TEST(GraphicsContextTest, StrokedRoundedRectangleFollowsItsCorners) {
    for (double scale : {1.0, 2.0}) {
        auto c = GraphicsContext::bitmap({100, 60}, scale);
        c->setStrokeColor(colour(kRed).get());
        c->setLineWidth(4);
        c->beginPath();
        c->addRoundedRect(makeRect(10, 10, 80, 40), 10);
        c->strokePath();
        auto at = [&](double x, double y) {
            return c->pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
        };
        EXPECT_TRUE(near(at(50, 10), kRed)) << scale;
        EXPECT_TRUE(near(at(50, 48.5), kRed)) << scale;
        EXPECT_TRUE(near(at(10, 30), kRed)) << scale;
        EXPECT_TRUE(near(at(50, 30), kClear)) << scale;  // inside
        EXPECT_TRUE(near(at(50, 5), kClear)) << scale;   // outside
        EXPECT_TRUE(near(at(10, 10), kClear)) << scale;  // 13.4 from the arc's centre (20, 20)
        // On the arc at 45 degrees: (20 - 7.07, 20 - 7.07).
        EXPECT_TRUE(near(at(12.7, 12.7), kRed)) << scale;
    }
}

TEST(GraphicsContextTest, ArcDirectionFollowsTheScreen) {
    // A clockwise half circle from 0 to pi passes below the centre (y down).
    for (bool clockwise : {true, false}) {
        auto c = GraphicsContext::bitmap({40, 40}, 1);
        c->setFillColor(colour(kBlue).get());
        c->beginPath();
        c->moveTo({20, 20});
        c->addArc({20, 20}, 15, 0, M_PI, clockwise);
        c->closePath();
        c->fillPath();
        EXPECT_TRUE(near(c->pixel(20, 30), clockwise ? kBlue : kClear));
        EXPECT_TRUE(near(c->pixel(20, 10), clockwise ? kClear : kBlue));
    }
}

TEST(GraphicsContextTest, MaskClipKeepsOnlyWhereTheMaskHasAlpha) {
    const uint8_t halves[] = {0, 0, 0, 255, 0, 0, 0, 0};  // opaque left, transparent right
    auto mask = UIImage::imageWithRGBA(2, 1, halves);
    auto c = GraphicsContext::bitmap({100, 50}, 1);
    c->setFillColor(colour(kGreen).get());
    c->saveGState();
    c->clipToMask(makeRect(0, 0, 100, 50), mask.get());
    c->fillRect(makeRect(0, 0, 100, 50));
    c->restoreGState();
    EXPECT_TRUE(near(c->pixel(10, 25), kGreen));
    EXPECT_TRUE(near(c->pixel(90, 25), kClear));
    // The restore lifted the mask.
    c->fillRect(makeRect(0, 0, 100, 50));
    EXPECT_TRUE(near(c->pixel(90, 25), kGreen));
}

// A scaled picture, plain or stretched by its caps, drawn a whole number of pixels further
// on is the same picture, pixel for pixel: a layer's own picture is drawn near its first
// pixel, the whole window far from it.
TEST(GraphicsContextTest, AScaledPictureIsTheSameWhereverWholePixelsPlaceIt) {
    // Opaque and clear, red and blue: a weight's last step on any edge shows.
    uint8_t pixels[9 * 7 * 4];
    for (int i = 0; i < 9 * 7; ++i) {
        const bool odd = (i % 9 + i / 9) % 2 != 0, clear = i % 9 == 0 || i / 9 == 0;
        const uint8_t rgba[4] = {uint8_t(odd ? 0 : 255), 40, uint8_t(odd ? 255 : 0), uint8_t(clear ? 0 : 255)};
        std::copy(rgba, rgba + 4, pixels + i * 4);
    }
    const Ref<UIImage> plain = UIImage::imageWithRGBA(9, 7, pixels), stretched = plain->resizableImageWithCapInsets({2, 3, 2, 3});
    struct Case {
        const char* what;
        UIImage* image;
        double width;
    };
    const Case cases[] = {{"grown", plain.get(), 27.3}, {"shrunk", plain.get(), 6.1}, {"stretched", stretched.get(), 41.7}};
    for (const Case& c : cases) {
        auto near = GraphicsContext::pixelBitmap(80, 60, 1);
        c.image->draw(*near, makeRect(3.25, 2.5, c.width, c.width * 0.8));
        for (int shift : {1, 966, 1999}) {
            auto far = GraphicsContext::pixelBitmap(2100, 60, 1);
            c.image->draw(*far, makeRect(3.25 + shift, 2.5, c.width, c.width * 0.8));
            int differing = 0;
            for (int y = 0; y < 60; ++y)
                differing += std::memcmp(near->data() + y * near->stride(), far->data() + y * far->stride() + shift * 4, 80 * 4) != 0;
            EXPECT_EQ(differing, 0) << c.what << " " << shift << " pixels on";
        }
    }
}

// A 20-point square with a blue shadow offset (10, 5): sharp without blur; with blur 4
// (a Gaussian of sigma 2) the shadow fades within a few sigma of its edge.
TEST(GraphicsContextTest, ShadowExtent) {
    auto draw = [](double blur) {
        auto c = GraphicsContext::bitmap({100, 80}, 1);
        c->setShadow({10, 5}, blur, colour(kBlue).get());
        c->setFillColor(colour(kBlack).get());
        c->fillRect(makeRect(20, 20, 20, 20));
        return c;
    };
    auto sharp = draw(0);
    EXPECT_TRUE(near(sharp->pixel(30, 30), kBlack));
    EXPECT_TRUE(near(sharp->pixel(45, 30), kBlue));   // shadow covers x 30-50, y 25-45
    EXPECT_TRUE(near(sharp->pixel(35, 42), kBlue));
    EXPECT_TRUE(near(sharp->pixel(50, 30), kClear));
    EXPECT_TRUE(near(sharp->pixel(45, 45), kClear));
    EXPECT_TRUE(near(sharp->pixel(25, 22), kBlack));

    auto soft = draw(4);
    EXPECT_TRUE(near(soft->pixel(42, 35), kBlue, 8));  // deep inside the shadow
    const Rgba8 edge = soft->pixel(50, 35);            // on the edge: about half
    EXPECT_GT(edge.a, 90);
    EXPECT_LT(edge.a, 165);
    EXPECT_TRUE(near(soft->pixel(58, 35), kClear));    // beyond three sigma and the box steps
}

TEST(GraphicsContextTest, LinearGradientEndsAndExtension) {
    for (bool extend : {false, true}) {
        auto c = GraphicsContext::bitmap({100, 10}, 1);
        c->drawLinearGradient({colour(kRed), colour(kBlue)}, {}, {10, 0}, {90, 0}, extend, extend);
        EXPECT_TRUE(near(c->pixel(3, 5), extend ? kRed : kClear));
        EXPECT_TRUE(near(c->pixel(96, 5), extend ? kBlue : kClear));
        EXPECT_TRUE(near(c->pixel(10, 5), kRed, 3));   // t = 0.5 / 80
        EXPECT_TRUE(near(c->pixel(89, 5), kBlue, 3));
        EXPECT_TRUE(near(c->pixel(50, 5), {128, 0, 127, 255}, 3));  // t = 40.5 / 80
    }
    auto c = GraphicsContext::bitmap({100, 10}, 1);
    c->drawLinearGradient({colour(kRed), colour(kBlue)}, {}, {10, 0}, {90, 0}, true, false);
    EXPECT_TRUE(near(c->pixel(3, 5), kRed));
    EXPECT_TRUE(near(c->pixel(96, 5), kClear));
}

TEST(GraphicsContextTest, TransparencyLayerCompositesAsOne) {
    auto c = GraphicsContext::bitmap({40, 20}, 1);
    c->setAlpha(0.5);
    c->setFillColor(colour(kRed).get());
    c->beginTransparencyLayer();
    c->fillRect(makeRect(0, 0, 30, 20));
    c->fillRect(makeRect(10, 0, 30, 20));
    c->endTransparencyLayer();
    // Overlap and single cover look the same: the layer got alpha once.
    EXPECT_TRUE(near(c->pixel(5, 10), {255, 0, 0, 128}));
    EXPECT_TRUE(near(c->pixel(20, 10), {255, 0, 0, 128}));
    // Without the layer, each fill gets alpha on its own.
    c->fillRect(makeRect(0, 0, 40, 20));
    EXPECT_TRUE(near(c->pixel(20, 10), {255, 0, 0, 191}));
}

TEST(GraphicsContextTest, StateStackRestoresColoursTransformAndClip) {
    auto c = GraphicsContext::bitmap({40, 40}, 1);
    c->setFillColor(colour(kRed).get());
    c->saveGState();
    c->setFillColor(colour(kBlue).get());
    c->translate(20, 20);
    c->clipToRect(makeRect(0, 0, 10, 10));
    c->restoreGState();
    c->restoreGState();  // unbalanced: ignored
    c->fillRect(makeRect(0, 0, 10, 10));
    EXPECT_TRUE(near(c->pixel(5, 5), kRed));
    EXPECT_EQ(c->ctm(), AffineTransform{});
}

TEST(GraphicsContextTest, ImageContextsNestAndGiveImages) {
    UIGraphicsBeginImageContextWithOptions({4, 3}, false, 2);
    GraphicsContext* outer = UIGraphicsGetCurrentContext();
    ASSERT_TRUE(outer);
    outer->setFillColor(colour(kGreen).get());
    outer->fillRect(makeRect(0, 0, 4, 3));
    UIGraphicsBeginImageContextWithOptions({1e9, 1}, false, 1);  // refused: no context
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
    EXPECT_FALSE(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), outer);
    Ref<UIImage> image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{4, 3}));
    EXPECT_EQ(image->pixelWidth(), 8);
    EXPECT_TRUE(near(image->pixel(7, 5), kGreen));
}

}  // namespace
