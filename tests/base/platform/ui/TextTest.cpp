#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>

#include "base/platform/ui/Fonts.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UILabel.h"
#include "tests/base/platform/ui/DrawingTestSupport.h"

namespace {

// Text measures the same everywhere only with the tests' font configuration.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* config = std::getenv("FONTCONFIG_FILE");
        if (!config || !std::string_view(config).ends_with("data/fonts/fonts.conf")) {
            GTEST_SKIP() << "run through ctest, which sets FONTCONFIG_FILE to the tests' font configuration";
        }
    }
};

TEST_F(TextTest, FontsExistByFamilyOrDeclaredAlias) {
    for (const char* name : {"Aclonica", "GROBOLD", "Helvetica", "Helvetica-Bold", "DejaVu Sans", "dejavu sans",
                             "DejaVu Sans-Bold", "DejaVu Serif", "DejaVuSans-Bold"}) {
        EXPECT_TRUE(Fonts::fontExists(name)) << name;
        EXPECT_TRUE(UIFont::fontWithName(name, 12)) << name;
    }
    // Fallback would find a face for these, but they are not there.
    for (const char* name : {"NoSuchFont", "Arial", "Helvetica Neue", "DejaVu Sans Condensed", "DejaVuSans-ExtraLight", ""}) {
        EXPECT_FALSE(Fonts::fontExists(name)) << name;
        EXPECT_FALSE(UIFont::fontWithName(name, 12)) << name;
    }
    EXPECT_FALSE(UIFont::fontWithName("Aclonica", 0));
    EXPECT_FALSE(UIFont::fontWithName("Aclonica", NAN));
    EXPECT_TRUE(UIFont::systemFontOfSize(14));
    EXPECT_TRUE(UIFont::boldSystemFontOfSize(14));
}

// Widths in whole pixels as pango-view draws them with the same configuration:
//   pango-view --dpi=72 --hinting=none --hint-metrics=off --subpixel-positions --margin=0
//              --font="DejaVu Sans 17" --text TEXT   (the picture's width)
// The line height is DejaVu Sans's ascender plus descender: (1901 + 483) / 2048 x 17.
TEST_F(TextTest, WidthsMatchPangoView) {
    auto font = UIFont::fontWithName("DejaVu Sans", 17);
    struct Case {
        const char* text;
        double width;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"Hello, world!", 108}, {"The quick brown fox", 172}, {"WAVE AV", 77}, {"iiiiii", 29}}) {
        const Size s = textSize(c.text, font.get());
        EXPECT_EQ(std::ceil(s.width), c.width) << c.text << " " << s.width;
        EXPECT_NEAR(s.height, (1901.0 + 483) / 2048 * 17, 0.01) << c.text;
    }
    // Helvetica is DejaVu Sans; the bold faces are wider.
    EXPECT_EQ(textSize("Hello, world!", UIFont::systemFontOfSize(17).get()), textSize("Hello, world!", font.get()));
    EXPECT_GT(textSize("Hello", UIFont::boldSystemFontOfSize(17).get()).width, textSize("Hello", font.get()).width);
    EXPECT_EQ(textSize("Hello", UIFont::fontWithName("DejaVuSans-Bold", 17).get()),
              textSize("Hello", UIFont::boldSystemFontOfSize(17).get()));
    EXPECT_EQ(textSize("Hello", UIFont::fontWithName("Aclonica", 17).get()),
              textSize("Hello", UIFont::boldSystemFontOfSize(17).get()));
}

TEST_F(TextTest, ConstrainedSizesWrapTruncateAndKeepWholeLines) {
    auto font = UIFont::fontWithName("DejaVu Sans", 17);
    const String text = "The quick brown fox jumps over the lazy dog";
    const double line = textSize("X", font.get()).height;
    const double inf = INFINITY;
    const Size wrapped = textSize(text, font.get(), {120, inf}, UILabel::LineBreakByWordWrapping);
    EXPECT_LE(wrapped.width, 120);
    EXPECT_NEAR(wrapped.height, 4 * line, 0.01);  // "The quick" "brown fox" "jumps over the" "lazy dog"
    const Size twoLines = textSize(text, font.get(), {120, 2.5 * line}, UILabel::LineBreakByWordWrapping);
    EXPECT_NEAR(twoLines.height, 2 * line, 0.01);
    const Size tail = textSize(text, font.get(), {120, line}, UILabel::LineBreakByTruncatingTail);
    EXPECT_NEAR(tail.height, line, 0.01);
    EXPECT_LE(tail.width, 120);
    EXPECT_GT(tail.width, 100);
    // Truncating modes wrap like word wrapping and cut only the last line the height keeps.
    for (const double height : {inf, 4.5 * line})
        EXPECT_NEAR(textSize(text, font.get(), {120, height}, UILabel::LineBreakByTruncatingTail).height, 4 * line, 0.01) << height;
    const Size tailOfTwo = textSize(text, font.get(), {120, 2.5 * line}, UILabel::LineBreakByTruncatingTail);
    EXPECT_NEAR(tailOfTwo.height, 2 * line, 0.01);
    EXPECT_LE(tailOfTwo.width, 120);
    // A word longer than the width breaks inside in both wrap modes.
    const Size longWord = textSize("Supercalifragilistic", font.get(), {60, inf}, UILabel::LineBreakByWordWrapping);
    EXPECT_LE(longWord.width, 60);
    EXPECT_GE(longWord.height, 3 * line - 0.01);
}

TEST_F(TextTest, AWidthBeyondPangosUnitsBoundsNothing) {
    Ref<UIFont> font = UIFont::fontWithName("DejaVu Sans", 14);
    const Size line = textSize("one two three", font.get());
    for (double width : {3.4028234663852886e38, 1e7, std::numeric_limits<double>::infinity()}) {
        const Size s = textSize("one two three", font.get(), {width, 3.4028234663852886e38}, UILabel::LineBreakByWordWrapping);
        EXPECT_EQ(s, line) << width;
    }
}

TEST_F(TextTest, ShrinkingStopsAtTheMinimumAndReportsTheSizeUsed) {
    auto font = UIFont::fontWithName("DejaVu Sans", 20);
    const String text = "The quick brown fox";
    const double full = textSize(text, font.get()).width;
    double used = 0;
    Size fits = textSizeShrinking(text, font.get(), 8, &used, full, UILabel::LineBreakByTruncatingTail);
    EXPECT_EQ(used, 20);
    EXPECT_DOUBLE_EQ(fits.width, full);

    fits = textSizeShrinking(text, font.get(), 8, &used, full * 0.6, UILabel::LineBreakByTruncatingTail);
    EXPECT_LT(used, 20);
    EXPECT_GE(used, 8);
    EXPECT_EQ(std::fmod(used * 2, 1), 0);  // half-point steps
    EXPECT_LE(fits.width, full * 0.6);
    // Half a point more would not have fitted.
    EXPECT_GT(textSize(text, UIFont::fontWithName("DejaVu Sans", used + 0.5).get()).width, full * 0.6);

    fits = textSizeShrinking(text, font.get(), 15, &used, full * 0.3, UILabel::LineBreakByTruncatingTail);
    EXPECT_EQ(used, 15);
    EXPECT_LE(fits.width, full * 0.3);  // truncated at the minimum
}

TEST_F(TextTest, DrawsInTheFillColourWithAlignment) {
    auto font = UIFont::fontWithName("DejaVu Sans", 20);
    for (long alignment : {UILabel::AlignmentLeft, UILabel::AlignmentCenter, UILabel::AlignmentRight}) {
        auto c = GraphicsContext::bitmap({200, 30}, 1);
        c->setFillColor(colour(kBlue).get());
        const Size drawn = drawText(*c, "IIII", makeRect(0, 0, 200, 30), font.get(), UILabel::LineBreakByTruncatingTail,
                                    alignment);
        // Where ink is: the first and last columns with any.
        int first = -1, last = -1;
        for (int x = 0; x < 200; ++x) {
            for (int y = 0; y < 30; ++y) {
                if (c->pixel(x, y).a > 128) {
                    if (first < 0) first = x;
                    last = x;
                    const Rgba8 p = c->pixel(x, y);
                    EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == 255) << describe(p);
                }
            }
        }
        ASSERT_GE(first, 0);
        const double middle = (first + last + 1) / 2.0;
        const double expected = alignment == UILabel::AlignmentLeft     ? drawn.width / 2
                                : alignment == UILabel::AlignmentCenter ? 100
                                                                        : 200 - drawn.width / 2;
        EXPECT_NEAR(middle, expected, 3) << alignment;
    }
}

TEST_F(TextTest, ShrunkLabelTextSitsOnTheBaselineTheCentreOrTheTopOfTheFullSizeLine) {
    // The lowest and highest inked rows of a label too narrow for its text at 30 points.
    auto inkRows = [](long adjustment) {
        auto label = make<UILabel>(makeRect(0, 0, 60, 60));
        label->setFont(UIFont::fontWithName("DejaVu Sans", 30));
        label->setText("HHHHHH");
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumFontSize(6);
        label->setBaselineAdjustment(adjustment);
        auto c = GraphicsContext::bitmap({60, 60}, 1);
        UIGraphicsPushContext(c.get());
        label->drawTextInRect(label->bounds());
        UIGraphicsPopContext();
        int top = 60, bottom = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (c->pixel(x, y).a > 128) top = std::min(top, y), bottom = std::max(bottom, y);
        return std::pair{top, bottom};
    };
    // "H" stands on the baseline: its lowest row is the baseline's.
    auto full = UIFont::fontWithName("DejaVu Sans", 30);
    const double fullTop = (60 - textSize("HHHHHH", full.get()).height) / 2;
    const double fullBaseline = fullTop + textBaseline("HHHHHH", full.get());
    const auto [baselineTop, baselineBottom] = inkRows(UILabel::BaselineAdjustmentAlignBaselines);
    EXPECT_NEAR(baselineBottom + 1, fullBaseline, 1.5);
    const auto [centreTop, centreBottom] = inkRows(UILabel::BaselineAdjustmentAlignCenters);
    EXPECT_NEAR((centreTop + centreBottom + 1) / 2.0, 30, 3) << "the small capitals sit about the middle";
    const auto [noneTop, noneBottom] = inkRows(UILabel::BaselineAdjustmentNone);
    EXPECT_LT(noneTop, centreTop) << "at the full-size line's top";
    EXPECT_GT(baselineBottom, centreBottom);
}

TEST_F(TextTest, StrokeModeDrawsOutlines) {
    auto font = UIFont::fontWithName("DejaVu Sans-Bold", 40);
    auto draw = [&](TextDrawingMode mode) {
        auto c = GraphicsContext::bitmap({60, 50}, 1);
        c->setFillColor(colour(kBlue).get());
        c->setStrokeColor(colour(kRed).get());
        c->setLineWidth(1);
        c->setTextDrawingMode(mode);
        drawText(*c, "I", makeRect(10, 0, 50, 50), font.get(), UILabel::LineBreakByClipping, UILabel::AlignmentLeft);
        return c;
    };
    auto filled = draw(TextDrawingMode::Fill);
    // The stem's columns on the middle row.
    int first = -1, last = -1;
    for (int x = 0; x < 60; ++x) {
        if (filled->pixel(x, 25).a > 128) {
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GT(last - first, 4);
    const int middle = (first + last) / 2;
    EXPECT_TRUE(near(filled->pixel(middle, 25), kBlue));
    auto stroked = draw(TextDrawingMode::Stroke);
    EXPECT_TRUE(near(stroked->pixel(middle, 25), kClear));
    // The outline runs along the stem's edge, in the stroke colour.
    int edge = 0;
    for (int x = first - 1; x <= first + 1; ++x) edge += stroked->pixel(x, 25).a;
    EXPECT_GT(edge, 150);
    EXPECT_EQ(stroked->pixel(first, 25).b, 0);
    auto both = draw(TextDrawingMode::FillStroke);
    EXPECT_TRUE(near(both->pixel(middle, 25), kBlue));
}

}  // namespace
