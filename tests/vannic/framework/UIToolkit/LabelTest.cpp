// The toolkit label: geometry of its strokes, fonts and keys, redraws, the multi-line
// shrink, and its pixels drawn from the fixture screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/UIToolkit/ToolkitFixture.h"
#include "vannic/framework/UIToolkit/CustomFontHelper.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

// A font provider as the game's would be: labels take a serif face, titles are counted.
class LabelTestFontHelper : public CustomFontHelperBase {
    DECLARE_CLASS(LabelTestFontHelper, CustomFontHelperBase)
public:
    void setLabelFont(UILabel* label) override {
        if (label) label->setFont(UIFont::fontWithName("DejaVuSerif", 30));
    }
    void setQ7TitleFont(Q7Label* label) override {
        if (label) label->setStrokeWidth(4);
    }
};
DEFINE_CLASS(LabelTestFontHelper)

namespace {

class LabelTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        registerClass<LabelTestFontHelper>();
        config().setC_CUSTOM_FONT_HELPER("LabelTestFontHelper");
    }
    static Ref<Q7Label> label(const Rect& frame, double size = 20) {
        Ref<Q7Label> label = Q7Label::labelWithFrame(frame);
        label->setFont(UIFont::fontWithName("DejaVuSans", size));
        return label;
    }
};

TEST_F(LabelTest, StrokesGrowTheFrameAndTheFittedSizeByTheBorder) {
    Ref<Q7Label> l = label(makeRect(10, 20, 100, 30));
    l->setStrokeWidth(2);
    l->setOuterStrokeWidth(1);
    EXPECT_EQ(l->getTotalBorderWidth(), 3);
    l->adjustFrameToFitStroke(false);
    EXPECT_EQ(l->frame(), makeRect(7, 17, 106, 36));
    EXPECT_EQ(l->calculateSizeWithStroke({50, 20}), (Size{56, 26}));
    EXPECT_EQ(l->calculateSizeWithoutStroke({50, 20}), (Size{44, 14}));

    // A flexible label scales by the factor: 3 x 1.5 = 4.5 on each side.
    config().setC_SCALING_FACTOR(1.5f);
    l->setAutoresizingMask(UIView::FlexibleWidth);
    EXPECT_EQ(l->calculateSizeWithStroke({50, 20}), (Size{59, 29}));
    l->setText("Wide");
    l->sizeToFit();
    const Size text = textSize("Wide", l->font().get());
    EXPECT_EQ(l->frame().size, (Size{std::ceil(std::ceil(text.width) + 9), std::ceil(std::ceil(text.height) + 9)}));
}

TEST_F(LabelTest, AForcedScaleGrowsByTheScaledBorderOnce) {
    config().setC_SCALING_FACTOR(1.5f);
    Ref<Q7Label> l = label(makeRect(10, 10, 100, 30), 15);
    l->setStrokeWidth(2);
    EXPECT_EQ(l->scaleFactor(), 1) << "a fixed label keeps its size";
    l->forceScaleFont();
    EXPECT_TRUE(l->forcedScale());
    EXPECT_EQ(l->frame(), makeRect(7, 7, 106, 36));
    EXPECT_EQ(l->font()->pointSize(), 22);  // 15 x 1.5, cut
    EXPECT_EQ(l->originalFontSize(), 22);
    l->forceScaleFont();
    EXPECT_EQ(l->frame(), makeRect(7, 7, 106, 36));
    EXPECT_EQ(l->font()->pointSize(), 22);
}

TEST_F(LabelTest, SettingTheSameStrokeAsksForNoRedraw) {
    Ref<Q7Label> l = label(makeRect(0, 0, 50, 20));
    l->setStrokeWidth(2);
    Ref<UIColor> red = UIColor::colorWithRed(1, 0, 0, 1);
    l->setStrokeColor(red);
    l->displayIfNeeded();  // no context: draws nothing, clears the request
    ASSERT_FALSE(l->needsDisplay());
    l->setStrokeWidth(2);
    l->setStrokeColor(red);
    EXPECT_FALSE(l->needsDisplay());
    l->setStrokeWidth(3);
    EXPECT_TRUE(l->needsDisplay());
}

TEST_F(LabelTest, TheObservedSettingsRedrawAndAFontChangeIsTheNewStartOfTheShrink) {
    Ref<Q7Label> l = label(makeRect(0, 0, 50, 20));
    EXPECT_EQ(l->originalFontSize(), 20);
    l->displayIfNeeded();
    l->setNumberOfLines(2);
    EXPECT_TRUE(l->needsDisplay());
    l->displayIfNeeded();
    l->setFont(UIFont::fontWithName("DejaVuSans", 13));
    EXPECT_TRUE(l->needsDisplay());
    EXPECT_EQ(l->originalFontSize(), 13);
    l->setIsAutoAdjustingFontSize(true);
    l->setFont(UIFont::fontWithName("DejaVuSans", 9));
    EXPECT_EQ(l->originalFontSize(), 13) << "the shrink's own changes keep the start";
}

TEST_F(LabelTest, AnUntranslatedKeyKeepsTheTextUnlessKeysAreToShow) {
    Ref<Q7Label> l = label(makeRect(0, 0, 50, 20));
    l->setText("S_GREETING");
    EXPECT_EQ(l->text(), "Hello");
    l->setText("S_NO_SUCH_TEXT");
    EXPECT_EQ(l->text(), "Hello");
    config().setC_ENABLE_LOCALIZATION_ASSERTS(true);
    l->setText("S_NO_SUCH_TEXT");
    EXPECT_EQ(l->text(), "S_NO_SUCH_TEXT");
    l->setText("S_SERVER_ONLY");
    EXPECT_EQ(l->text(), "From the server");
}

TEST_F(LabelTest, APlainTextAfterAKeyStaysWhenTheLanguageChanges) {
    config().setC_SHOW_FPS(true);
    Ref<Q7Label> l = label(makeRect(0, 0, 50, 20));
    l->setText("S_GREETING");
    EXPECT_EQ(l->savedLocalizationString(), "S_GREETING");
    NotificationCenter::defaultCenter().post("gameLanguageChangedNotification", Value());
    EXPECT_EQ(l->text(), "Hello");
    l->setText("typed");
    NotificationCenter::defaultCenter().post("gameLanguageChangedNotification", Value());
    EXPECT_EQ(l->text(), "typed");
}

TEST_F(LabelTest, DisablingOnlyHalvesTheAlpha) {
    Ref<Q7Label> l = label(makeRect(0, 0, 50, 20));
    l->setEnabled(false);
    EXPECT_EQ(l->alpha(), 0.5);
    EXPECT_TRUE(l->isEnabled());
    l->setEnabled(true);
    EXPECT_EQ(l->alpha(), 1.0);
}

TEST_F(LabelTest, ContentModeEightKeepsTheNibFontWhenTheProviderStylesTheRest) {
    config().setC_USE_CUSTOM_FONTS(true);
    for (bool newDecision : {false, true}) {
        config().setC_USE_NEW_Q7LABEL(newDecision);
        Ref<UIView> root = loadLabels();
        ASSERT_TRUE(root);
        auto* own = tagged<Q7Label>(*root, 2);
        auto* styled = tagged<Q7Label>(*root, 3);
        auto* bold = tagged<Q7Label>(*root, 1);
        ASSERT_TRUE(own && styled && bold);
        EXPECT_FALSE(own->useCustomFont());
        EXPECT_EQ(own->font()->fontName(), "Helvetica");
        EXPECT_TRUE(styled->useCustomFont());
        EXPECT_EQ(styled->font()->fontName(), "DejaVuSerif");
        // The newer decision also wants the system font's family in the nib font.
        EXPECT_EQ(bold->useCustomFont(), !newDecision) << newDecision;
        EXPECT_EQ(bold->font()->fontName(), newDecision ? "DejaVuSans-Bold" : "DejaVuSerif");
    }
}

TEST_F(LabelTest, StylesAskTheProviderForTheirLookWhateverTheSwitch) {
    Ref<Q7TitleLabel> title = Q7Label::labelWithFrame<Q7TitleLabel>(makeRect(0, 0, 50, 20));
    EXPECT_EQ(title->strokeWidth(), 4);
    Ref<Q7Label> plain = Q7Label::labelWithFrame(makeRect(0, 0, 50, 20));
    EXPECT_EQ(plain->font()->fontName(), UIFont::kSystemFontName) << "C_USE_CUSTOM_FONTS is off";
}

TEST_F(LabelTest, NibKeysAreTranslatedAndUnknownAttributesLogged) {
    LogCapture log;
    Ref<UIView> root = loadLabels();
    ASSERT_TRUE(root);
    EXPECT_EQ(tagged<Q7Label>(*root, 2)->text(), "Hello");
    EXPECT_EQ(tagged<Q7Label>(*root, 3)->text(), "From the bundle");
    EXPECT_EQ(tagged<Q7Label>(*root, 1)->strokeWidth(), 2);
    const char* expected[] = {
        "*** Q7Label: Undefined user defined runtime attribute 'glow' | H",
        "*** Q7TextLabel: Undefined user defined runtime attribute 'sparkle' | Hello",
        "*** Q7TextField: Undefined user defined runtime attribute 'mood' | (null)",  // no text
        "*** Q7TextView: Undefined user defined runtime attribute 'ink' | Notes",
    };
    for (const char* line : expected) EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), line), log.lines().end()) << line;
}

// ---- the multi-line shrink ----

class ShrinkTest : public LabelTest {
protected:
    static constexpr const char* kText = "An extraordinarily long word wraps";
    static constexpr double kHuge = 3.4028234663852886e38;
    static double wordWidth(double size) {
        Ref<UIFont> font = UIFont::fontWithName("DejaVuSans", size);
        return textSize("extraordinarily", font.get(), {kHuge, kHuge}, UILabel::LineBreakByWordWrapping).width;
    }
    static double textHeight(double size, double width) {
        Ref<UIFont> font = UIFont::fontWithName("DejaVuSans", size);
        return textSize(kText, font.get(), {width, kHuge}, UILabel::LineBreakByWordWrapping).height;
    }
    // A label at 20 points whose width holds the longest word at 14 points but not at 15.
    Ref<Q7Label> shrinking(double height, double minimum) {
        width_ = std::floor((wordWidth(14) + wordWidth(15)) / 2);
        Ref<Q7Label> l = label(makeRect(0, 0, width_, height), 20);
        l->setLineBreakMode(UILabel::LineBreakByWordWrapping);
        l->setNumberOfLines(0);
        l->setAdjustsFontSizeToFitWidth(true);
        l->setMinimumFontSize(minimum);
        l->setText(kText);
        return l;
    }
    double width_ = 0;
};

TEST_F(ShrinkTest, TheLongestWordFitsFirstThenTheHeightDecides) {
    ASSERT_LT(wordWidth(14), std::floor((wordWidth(14) + wordWidth(15)) / 2));
    // Tall enough at 14: 14.
    Ref<Q7Label> tall = shrinking(400, 10);
    drawn(*tall);
    EXPECT_EQ(tall->font()->pointSize(), 14);
    EXPECT_EQ(tall->originalFontSize(), 20) << "the next draw starts from 20 again";

    // Only as tall as the text at 12: the largest size that fits the height.
    Ref<Q7Label> lower = shrinking(std::ceil(textHeight(12, width_)), 10);
    ASSERT_GT(textHeight(13, width_), lower->bounds().size.height) << "the fixture needs 13 to be too tall";
    drawn(*lower);
    EXPECT_EQ(lower->font()->pointSize(), 12);
    drawn(*lower);
    EXPECT_EQ(lower->font()->pointSize(), 12) << "drawn again from 20";

    // Nothing fits the height: the minimum.
    Ref<Q7Label> flat = shrinking(3, 10);
    drawn(*flat);
    EXPECT_EQ(flat->font()->pointSize(), 10);

    // A minimum above the word's size: the minimum, though the word does not fit.
    Ref<Q7Label> floorAbove = shrinking(400, 16);
    drawn(*floorAbove);
    EXPECT_EQ(floorAbove->font()->pointSize(), 16);
}

// ---- pixels ----

TEST_F(LabelTest, TheStrokeLiesOnTheGlyphEdgeAndTheFillInside) {
    Ref<UIView> root = loadLabels();
    auto* h = tagged<Q7Label>(*root, 1);
    ASSERT_TRUE(h);
    Ref<GraphicsContext> c = drawn(*h);
    // Along the middle row the H's left stem: red stroke outside, white fill inside, red
    // again at its right edge (the 4-point stroke reaches 2 points beyond the glyph).
    const int y = c->pixelHeight() / 2 - 8;
    int x = 0;
    while (x < c->pixelWidth() && c->pixel(x, y).a < 255) ++x;
    ASSERT_LT(x, c->pixelWidth());
    const Rgba8 edge = c->pixel(x, y);
    EXPECT_GT(edge.r, 200);
    EXPECT_LT(edge.g, 60);
    int inside = x;
    while (inside < c->pixelWidth() && !(c->pixel(inside, y) == Rgba8{255, 255, 255, 255})) ++inside;
    ASSERT_LT(inside, c->pixelWidth()) << "no white fill on the row";
    EXPECT_GE(inside - x, 2) << "the stroke comes before the fill";
    EXPECT_LE(inside - x, 5);
}

TEST_F(LabelTest, DarkeningTouchesOnlyDrawnPixels) {
    Ref<UIView> root = loadLabels();
    auto* h = tagged<Q7Label>(*root, 1);
    ASSERT_TRUE(h);
    Ref<GraphicsContext> normal = drawn(*h);
    h->setHighlighted(true);
    Ref<GraphicsContext> plainHighlight = drawn(*h);
    EXPECT_EQ(std::memcmp(normal->data(), plainHighlight->data(), size_t(normal->stride()) * normal->pixelHeight()), 0)
        << "highlighting alone changes nothing";
    h->setAdjustsColorWhenHighlighted(true);
    Ref<GraphicsContext> dark = drawn(*h);
    int darkened = 0;
    for (int y = 0; y < normal->pixelHeight(); ++y)
        for (int x = 0; x < normal->pixelWidth(); ++x) {
            const Rgba8 before = normal->pixel(x, y), after = dark->pixel(x, y);
            if (before.a == 0) {
                ASSERT_EQ(after.a, 0) << x << "," << y;
                continue;
            }
            if (before == Rgba8{255, 255, 255, 255}) {
                // White under black at half alpha.
                EXPECT_NEAR(after.r, 128, 1);
                EXPECT_EQ(after.a, 255);
                ++darkened;
            }
        }
    EXPECT_GT(darkened, 50);
}

TEST_F(LabelTest, AShadowFallsOnceUnderStrokesAndFillTogether) {
    Ref<Q7Label> l = label(makeRect(0, 0, 80, 50), 36);
    l->setText("H");
    l->setTextColor(UIColor::whiteColor());
    l->setStrokeWidth(2);
    l->setStrokeColor(UIColor::colorWithRed(1, 0, 0, 1));
    l->setShadowColor(UIColor::colorWithWhite(0, 0.5f));
    l->setShadowOffset({0, 0});
    Ref<GraphicsContext> flat = drawn(*l);  // no shadow: offset (0, 0), no blur
    l->setShadowOffset({4, 4});
    Ref<GraphicsContext> shaded = drawn(*l);
    EXPECT_EQ(l->shadowOffset(), (Size{4, 4})) << "the offset is the label's again after drawing";
    // Where only the shadow lies, it is one shadow at half alpha, never two piled up.
    int shadowPixels = 0;
    for (int y = 0; y < flat->pixelHeight(); ++y)
        for (int x = 0; x < flat->pixelWidth(); ++x) {
            if (flat->pixel(x, y).a != 0) continue;
            const Rgba8 p = shaded->pixel(x, y);
            EXPECT_LE(p.a, 129) << x << "," << y;
            shadowPixels += p.a > 0;
        }
    EXPECT_GT(shadowPixels, 20);
}

}  // namespace
