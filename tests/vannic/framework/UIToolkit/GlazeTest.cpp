// The glaze label: its settings, colour arithmetic, where the text goes, and what its
// drawing looks like.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/UIToolkit/ToolkitFixture.h"
#include "vannic/framework/UIToolkit/GlazeLabel.h"

namespace {

class GlazeTest : public ToolkitTest {
protected:
    static Ref<GlazeLabel> glaze(const Rect& frame) { return Q7Label::labelWithFrame<GlazeLabel>(frame); }

    // The 40 pt "AB" header: red to blue from top to bottom over white text, a green
    // inner shadow, a yellow stroke and a grey drop shadow.
    static Ref<GlazeLabel> header() {
        Ref<GlazeLabel> l = glaze(makeRect(0, 0, 120, 60));
        l->setFont(UIFont::fontWithName("DejaVuSans-Bold", 40));
        l->setText("AB");
        l->setTextColor(UIColor::whiteColor());
        l->setGradientColors({UIColor::colorWithRed(1, 0, 0, 1), UIColor::colorWithRed(0, 0, 1, 1)});
        l->setGradientStartPoint({0, 0});
        l->setGradientEndPoint({0, 1});
        l->setInnerShadowColor(UIColor::colorWithRed(0, 1, 0, 1));
        l->setInnerShadowOffset({0, 3});
        l->setInnerShadowUsingSingleOffset(true);
        l->setStrokeColor(UIColor::colorWithRed(1, 1, 0, 1));
        l->setStrokeWidth(2);
        l->setShadowColor(UIColor::colorWithWhite(0.5f, 1));
        l->setShadowOffset({4, 4});
        return l;
    }
    static std::vector<uint8_t> bytes(const GraphicsContext& c) {
        const uint8_t* d = c.data();
        return {d, d + static_cast<size_t>(c.stride()) * c.pixelHeight()};
    }
    static long brightness(const GraphicsContext& c) {
        long sum = 0;
        for (int y = 0; y < c.pixelHeight(); ++y)
            for (int x = 0; x < c.pixelWidth(); ++x) {
                const Rgba8 p = c.pixel(x, y);
                sum += (p.r + p.g + p.b) * p.a / 255;
            }
        return sum;
    }
};

TEST_F(GlazeTest, OversamplingStaysWithinItsBounds) {
    Ref<GlazeLabel> l = glaze(makeRect(0, 0, 50, 20));
    EXPECT_EQ(l->oversampling(), l->minSamples());
    EXPECT_EQ(l->maxSamples(), 32u);
    l->setOversampling(64);
    EXPECT_EQ(l->oversampling(), 32u);
    l->setOversampling(0);
    EXPECT_EQ(l->oversampling(), l->minSamples());
    EXPECT_FALSE(l->backgroundColor());
}

TEST_F(GlazeTest, GradientEndColoursBuildAndEditTheList) {
    Ref<GlazeLabel> l = glaze(makeRect(0, 0, 50, 20));
    const Ref<UIColor> red = UIColor::colorWithRed(1, 0, 0, 1), blue = UIColor::colorWithRed(0, 0, 1, 1);
    EXPECT_FALSE(l->gradientStartColor());
    l->setGradientStartColor(red);
    ASSERT_EQ(l->gradientColors().size(), 2u);
    EXPECT_EQ(l->gradientEndColor(), red);
    l->setGradientEndColor(blue);
    EXPECT_EQ(l->gradientStartColor(), red);
    EXPECT_EQ(l->gradientEndColor(), blue);
    l->setGradientStartColor(nullptr);
    EXPECT_TRUE(l->gradientColors().empty());
}

TEST_F(GlazeTest, GradientListsByNameLeaveOutWhatIsNotAColour) {
    Ref<GlazeLabel> l = glaze(makeRect(0, 0, 50, 20));
    Ref<Array> list = Array::mutableArray();
    list->addObject(Value(UIColor::whiteColor()));
    list->addObject(Value("red"));
    list->addObject(Value(UIColor::blackColor()));
    LogCapture log;
    performSelector(l.get(), "setGradientColors:", {Value(list)});
    EXPECT_EQ(l->gradientColors().size(), 2u);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(GlazeTest, ComponentsAndBlend) {
    std::array<double, 4> c{};
    GlazeLabel::getComponents(c, UIColor::colorWithWhite(0.25f, 0.5f).get());
    EXPECT_EQ(c, (std::array<double, 4>{0.25, 0.25, 0.25, 0.5}));
    // Half-transparent red over opaque blue: an opaque purple.
    Ref<UIColor> mix =
        GlazeLabel::blendedColor(UIColor::colorWithRed(1, 0, 0, 0.5f).get(), UIColor::colorWithRed(0, 0, 1, 1).get());
    EXPECT_FLOAT_EQ(mix->red(), 0.5f);
    EXPECT_FLOAT_EQ(mix->green(), 0);
    EXPECT_FLOAT_EQ(mix->blue(), 0.5f);
    EXPECT_FLOAT_EQ(mix->alpha(), 1);
    // Over a clear colour the alpha is the top colour's.
    EXPECT_FLOAT_EQ(GlazeLabel::blendedColor(UIColor::colorWithRed(1, 0, 0, 0.5f).get(), UIColor::clearColor().get())->alpha(),
                    0.5f);

    LogCapture log;
    Ref<UIColor> pattern = UIColor::colorWithPatternImage(make<UIImage>("p", Size{2, 2}));
    for (int use = 0; use < 2; ++use) {
        GlazeLabel::getComponents(c, pattern.get());
        EXPECT_EQ(c, (std::array<double, 4>{0, 0, 0, 1}));
    }
    ASSERT_EQ(log.count(), 2u);
    EXPECT_NE(log.lines()[0].find("Unsupported gradient color format: "), std::string::npos);
}

TEST_F(GlazeTest, TextRectFollowsAlignmentWithTheScaledBorder) {
    config().setC_SCALING_FACTOR(2);
    Ref<GlazeLabel> l = glaze(makeRect(0, 0, 220, 50));
    l->setAutoresizingMask(UIView::FlexibleWidth);
    ASSERT_EQ(l->scaleFactor(), 2);
    l->setStrokeWidth(2);
    l->setOuterStrokeWidth(1);
    const Rect area = makeRect(10, 0, 200, 50);
    const Size text{50, 20};
    struct Row {
        long alignment;
        double x;
    };
    // R is 50 + 2 × 3 wide; the border t × k = 6 pads the left and right alignments.
    for (Row row : {Row{UILabel::AlignmentLeft, 16}, Row{UILabel::AlignmentCenter, 82}, Row{UILabel::AlignmentRight, 148}}) {
        l->setTextAlignment(row.alignment);
        const Rect r = l->textRect(area, text);
        EXPECT_EQ(r.origin.x, row.x) << row.alignment;
        EXPECT_EQ(r.size, (Size{56, 20}));
        EXPECT_EQ(r.origin.y, 15);
    }
    l->setContentMode(UIView::ContentModeBottomLeft);
    EXPECT_EQ(l->textRect(area, text).origin.y, 30);
    l->setContentMode(UIView::ContentModeTop);
    EXPECT_EQ(l->textRect(area, text).origin.y, 0);
}

TEST_F(GlazeTest, HeaderPixelsShowGradientStrokeAndDarkening) {
    Ref<GlazeLabel> l = header();
    Ref<GraphicsContext> first = drawn(*l);
    const Box glyphs = boxOf(*first, opaque);
    ASSERT_FALSE(glyphs.empty());
    // The fill: pixels where red or blue clearly lead green.
    auto fillBias = [&](int top, int bottom) {
        long bias = 0, count = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = glyphs.left; x <= glyphs.right; ++x) {
                const Rgba8 p = first->pixel(x, y);
                if (p.a < 250 || p.g > 100 || p.r + p.b < 200) continue;
                bias += p.r - p.b, ++count;
            }
        return count ? static_cast<double>(bias) / count : 0.0;
    };
    const int h = glyphs.bottom - glyphs.top;
    EXPECT_GT(fillBias(glyphs.top, glyphs.top + h / 3), 0) << "top rows nearer the start colour";
    EXPECT_LT(fillBias(glyphs.bottom - h / 3, glyphs.bottom), 0) << "bottom rows nearer the end colour";
    EXPECT_GT(fillBias(glyphs.top, glyphs.top + h / 3), fillBias(glyphs.bottom - h / 3, glyphs.bottom));

    // Across the middle of the first letter, the first solid pixel is the stroke's.
    const int mid = (glyphs.top + glyphs.bottom) / 2;
    Rgba8 edge;
    for (int x = glyphs.left; x <= glyphs.right; ++x)
        if ((edge = first->pixel(x, mid)).a > 200) break;
    EXPECT_GT(edge.r, 180);
    EXPECT_GT(edge.g, 180);
    EXPECT_LT(edge.b, 90);

    // The inner shadow lines the top of the glyphs; without it none turns green.
    auto greens = [](const GraphicsContext& c) {
        int n = 0;
        for (int y = 0; y < c.pixelHeight(); ++y)
            for (int x = 0; x < c.pixelWidth(); ++x) {
                const Rgba8 p = c.pixel(x, y);
                n += p.a > 200 && p.g > 180 && p.r < 90 && p.b < 90;
            }
        return n;
    };
    const int lined = greens(*first);
    l->setInnerShadowColor(nullptr);
    EXPECT_GT(lined, 3 * greens(*drawn(*l)) + 20);
    l->setInnerShadowColor(UIColor::colorWithRed(0, 1, 0, 1));

    Ref<GraphicsContext> again = drawn(*l);
    EXPECT_EQ(bytes(*first), bytes(*again));

    l->setHighlighted(true);
    EXPECT_LT(brightness(*drawn(*l)), brightness(*first) * 3 / 4);
}

TEST_F(GlazeTest, OneGradientColourFillsLikeTheTextColour) {
    auto make = [&](bool gradient) {
        Ref<GlazeLabel> l = glaze(makeRect(0, 0, 80, 40));
        l->setFont(UIFont::fontWithName("DejaVuSans", 24));
        l->setText("Ab");
        l->setTextColor(UIColor::colorWithRed(0.8f, 0.1f, 0.1f, 1));
        if (gradient) l->setGradientColors({UIColor::colorWithRed(0, 1, 0, 1)});
        return drawn(*l);
    };
    EXPECT_EQ(bytes(*make(false)), bytes(*make(true)));
}

TEST_F(GlazeTest, OversampledDrawingLooksLikeTheDirectOne) {
    Ref<GlazeLabel> l = header();
    Ref<GraphicsContext> direct = drawn(*l);
    l->setOversampling(4);
    Ref<GraphicsContext> sampled = drawn(*l);
    const Box a = boxOf(*direct, opaque), b = boxOf(*sampled, opaque);
    EXPECT_NEAR(a.left, b.left, 2);
    EXPECT_NEAR(a.top, b.top, 2);
    EXPECT_NEAR(a.right, b.right, 2);
    EXPECT_NEAR(a.bottom, b.bottom, 2);
}

}  // namespace
