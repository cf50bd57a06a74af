// Font helpers and the label and button style classes: the values each style sets, when
// the display font is taken, and which configured helper is made.

#include <gtest/gtest.h>

#include <cmath>

#include "base/PAL/ReflectionUtilPal.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/UIToolkit/ToolkitFixture.h"
#include "vannic/framework/UIToolkit/ButtonStyles.h"
#include "vannic/framework/UIToolkit/CustomFontHelper.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"

// Counts how often it is made: a configured helper name must not make it.
class StyleTestNotAHelper : public Object {
    DECLARE_CLASS(StyleTestNotAHelper, Object)
public:
    StyleTestNotAHelper() { ++made; }
    static inline int made = 0;
};
DEFINE_CLASS(StyleTestNotAHelper)

namespace {

class StyleTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        registerClass<StyleTestNotAHelper>();
    }
    // A label of the named class at the point size, set up in code; content mode 8 is the
    // mark of a label that keeps its own font.
    static Ref<Q7Label> styled(const char* cls, double ps, bool customFont = true) {
        const ClassInfo* info = ClassRegistry::classNamed(cls);
        Ref<Q7Label> label = info ? Value(info->createInstance()).as<Q7Label>() : nullptr;
        if (!label) return nullptr;
        if (!customFont) label->setContentMode(UIView::ContentModeRight);
        label->setFont(UIFont::fontWithName("DejaVuSans", ps));
        label->initWithFrame(makeRect(0, 0, 200, 60));
        return label;
    }
    static void expectColour(const UIColor* c, float r, float g, float b, float a, const std::string& where) {
        ASSERT_TRUE(c) << where;
        EXPECT_NEAR(c->red() * 255, r, 0.01) << where;
        EXPECT_NEAR(c->green() * 255, g, 0.01) << where;
        EXPECT_NEAR(c->blue() * 255, b, 0.01) << where;
        EXPECT_NEAR(c->alpha(), a, 0.001) << where;
    }
};

TEST_F(StyleTest, EachStyleClassSetsItsFontStrokesAndShadow) {
    struct Row {
        const char* cls;
        double ps;
        const char* font;
        float r, g, b, a;
        double stroke, outer;
        Size shadow;
    };
    const Size kLabelDefault{0, -1};  // the platform label's own shadow offset
    const Row rows[] = {
        {"Q7BrownBorderShadowLabel", 24, "Aclonica", 111, 62, 23, 1, 1, 0, {2, 2}},
        {"Q7BrownBorderShadowLabel", 12, "Aclonica", 111, 62, 23, 1, 1, 0, {1.5, 1.5}},
        {"Q7ThickShadowLabel", 36, "Aclonica", 0, 0, 0, 0, 0, 0, {3, 3}},
        {"Q7HeaderLabelPurpleStroke", 10, "Aclonica", 77, 44, 137, 1, 1.25, 1, kLabelDefault},
        {"Q7HeaderLabelPurpleStroke", 32, "Aclonica", 77, 44, 137, 1, 4, 2, kLabelDefault},
        {"Q7WhiteStrokeHeaderLabel", 30, "Aclonica", 183, 219, 255, 1, 3, 7, {0, 2}},
        {"Q7RedBorderLabel", 18, "Aclonica", 128, 8, 8, 1, 2, 0, kLabelDefault},
        {"Q7PurpleBorderLabel", 20, "Aclonica", 70, 32, 128, 0.9f, 2, 0, kLabelDefault},
        {"Q7DarkGrayBorderLabel", 16, "GROBOLD", 68, 64, 58, 1, 2, 0, kLabelDefault},
        {"Q7GrayBorderLabel", 10, "Aclonica", 0, 0, 0, 0.25f, 1, 0, kLabelDefault},
        {"Q7CombatDefeatLabel", 12, "Aclonica", 66, 4, 4, 1, 2, 2, kLabelDefault},
        {"Q7BlueBorderLabel", 14, "Aclonica", 2, 45, 80, 1, 1.5, 0, kLabelDefault},
        {"Q7LightBrownBorderLabel", 14, "Aclonica", 152, 67, 1, 1, 2, 0, kLabelDefault},
    };
    for (const Row& row : rows) {
        const std::string where = std::string(row.cls) + " at " + std::to_string(row.ps);
        Ref<Q7Label> label = styled(row.cls, row.ps);
        ASSERT_TRUE(label) << where;
        EXPECT_EQ(label->font()->fontName(), row.font) << where;
        EXPECT_EQ(label->font()->pointSize(), row.ps) << where;
        expectColour(label->strokeColor().get(), row.r, row.g, row.b, row.a, where);
        EXPECT_DOUBLE_EQ(label->strokeWidth(), row.stroke) << where;
        EXPECT_DOUBLE_EQ(label->outerStrokeWidth(), row.outer) << where;
        EXPECT_EQ(label->shadowOffset(), row.shadow) << where;
    }
}

TEST_F(StyleTest, GlazeStylesSetInnerShadowGradientAndText) {
    Ref<Q7Label> white = styled("Q7WhiteStrokeHeaderLabel", 30, false);
    auto* glaze = dynamic_cast<GlazeLabel*>(white.get());
    ASSERT_TRUE(glaze);
    EXPECT_EQ(glaze->font()->fontName(), "Aclonica") << "taken whatever the label's mark";
    EXPECT_EQ(glaze->innerShadowOffset(), (Size{0, 2}));
    expectColour(glaze->innerShadowColor().get(), 41, 112, 202, 1, "inner shadow");
    expectColour(glaze->shadowColor().get(), 212, 205, 165, 0.75f, "shadow");
    expectColour(glaze->textColor().get(), 55, 141, 229, 1, "text");
    EXPECT_TRUE(glaze->gradientColors().empty());

    Ref<Q7Label> combat = styled("Q7CombatFontLabel", 24);
    glaze = dynamic_cast<GlazeLabel*>(combat.get());
    ASSERT_TRUE(glaze);
    EXPECT_EQ(glaze->innerShadowOffset(), (Size{1, 1}));
    expectColour(glaze->textColor().get(), 255, 180, 38, 1, "combat text");

    Ref<Q7Label> defeat = styled("Q7CombatDefeatLabel", 12);
    glaze = dynamic_cast<GlazeLabel*>(defeat.get());
    ASSERT_TRUE(glaze);
    ASSERT_EQ(glaze->gradientColors().size(), 2u);
    expectColour(glaze->gradientStartColor().get(), 239, 221, 205, 1, "from");
    expectColour(glaze->gradientEndColor().get(), 153, 130, 101, 1, "to");
    EXPECT_EQ(glaze->gradientStartPoint(), (Point{0, 0.35}));
    EXPECT_EQ(glaze->gradientEndPoint(), (Point{0, 0.85}));
}

TEST_F(StyleTest, TheCustomFontSwitchGovernsPlainLabelsOnly) {
    ASSERT_FALSE(config().C_USE_CUSTOM_FONTS());
    EXPECT_EQ(styled("Q7Label", 20)->font()->fontName(), "DejaVuSans");
    Ref<Q7Label> red = styled("Q7RedBorderLabel", 18);
    EXPECT_EQ(red->font()->fontName(), "Aclonica");
    // Without the label's own permission the font stays, the look still comes.
    Ref<Q7Label> kept = styled("Q7RedBorderLabel", 18, false);
    EXPECT_EQ(kept->font()->fontName(), "DejaVuSans");
    EXPECT_DOUBLE_EQ(kept->strokeWidth(), 2);

    config().setC_USE_CUSTOM_FONTS(true);
    EXPECT_EQ(styled("Q7Label", 20)->font()->fontName(), "Aclonica");
    EXPECT_EQ(styled("Q7Label", 20, false)->font()->fontName(), "DejaVuSans");
}

TEST_F(StyleTest, OnlyFontHelperClassesAreMadeFromTheConfiguration) {
    config().setC_USE_CUSTOM_FONTS(true);
    for (const char* name : {"NoSuchHelper", "StyleTestNotAHelper", "CustomFontHelperBase"}) {
        config().setC_CUSTOM_FONT_HELPER(name);
        EXPECT_EQ(styled("Q7Label", 20)->font()->fontName(), "DejaVuSans") << name;
    }
    EXPECT_EQ(StyleTestNotAHelper::made, 0);
    // The forced label takes the display font whatever is configured.
    EXPECT_EQ(styled("Q7ForcedCustomFontLabel", 20)->font()->fontName(), "Aclonica");
}

TEST_F(StyleTest, HeaderLabelsTakeTheHelpersHeaderStyleWithoutTheSwitch) {
    Ref<Q7Label> header = styled("Q7HeaderLabel", 20);
    auto* glaze = dynamic_cast<GlazeLabel*>(header.get());
    ASSERT_TRUE(glaze);
    EXPECT_EQ(glaze->font()->fontName(), "Aclonica");
    EXPECT_DOUBLE_EQ(glaze->strokeWidth(), 5);
    EXPECT_DOUBLE_EQ(glaze->outerStrokeWidth(), 4);
    expectColour(glaze->outerStrokeColor().get(), 255, 255, 255, 0.4f, "outer");
    ASSERT_EQ(glaze->gradientColors().size(), 2u);
    expectColour(glaze->gradientStartColor().get(), 255, 249, 203, 1, "from");
    EXPECT_EQ(glaze->gradientStartPoint(), (Point{0, 0.15}));

    Ref<Q7Label> own = styled("Q7HeaderLabel", 20, false);
    EXPECT_EQ(own->font()->fontName(), "DejaVuSans");
    EXPECT_DOUBLE_EQ(own->strokeWidth(), 0) << "a label keeping its font is not asked for the header style";
}

TEST_F(StyleTest, ProviderStylesOfTitleMenuAndTab) {
    Ref<Q7Label> menu = styled("Q7MenuLabel", 20);
    EXPECT_EQ(menu->font()->fontName(), "Aclonica");
    EXPECT_DOUBLE_EQ(menu->strokeWidth(), 2);
    EXPECT_EQ(menu->minimumFontSize(), 6);
    EXPECT_TRUE(menu->adjustsFontSizeToFitWidth());
    expectColour(menu->textColor().get(), 255, 255, 255, 1, "menu text");
    Ref<Q7Label> tab = styled("Q7TabLabel", 20);
    expectColour(tab->strokeColor().get(), 255, 255, 255, 0.4f, "tab stroke");
    expectColour(tab->textColor().get(), 67, 48, 136, 1, "tab text");
    expectColour(styled("Q7TitleLabel", 20)->strokeColor().get(), 82, 73, 171, 1, "title stroke");
}

TEST_F(StyleTest, ButtonHighlightFollowsTheTitleSizeAndStyledButtonsSwapTheirTitle) {
    Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(0, 0, 100, 30));
    button->titleLabel()->setFont(UIFont::fontWithName("DejaVuSans", 15));
    CustomFontHelper::instanceForConfigManager()->setButtonHighlightOffset(button.get());
    EXPECT_EQ(button->highlightOffset(), (Point{0, 5}));

    Ref<Q7LightBrownBorderButton> brown = Q7Button::buttonWithFrame<Q7LightBrownBorderButton>(makeRect(0, 0, 100, 30));
    auto* title = dynamic_cast<Q7LightBrownBorderLabel*>(brown->titleLabel());
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->strokeWidth(), 2);
    Ref<Q7CombatFontButton> combat = Q7Button::buttonWithFrame<Q7CombatFontButton>(makeRect(0, 0, 100, 30));
    EXPECT_TRUE(dynamic_cast<Q7CombatFontLabel*>(combat->titleLabel()));
}

TEST_F(StyleTest, RotatedLabelsTilt) {
    EXPECT_EQ(styled("Q7RotatedSaleLabel", 12)->transform(), AffineTransform::makeRotation(-0.2617993877991494));
    EXPECT_EQ(styled("Q7RotatedNewLabel", 12)->transform(), AffineTransform::makeRotation(0.1308996938995747));
}

TEST_F(StyleTest, AlignedLabelShrinksToTheWidthButNotBelowTheMinimum) {
    Ref<Q7Label> label = styled("Q7AlignedLabel", 30);
    label->setFrame(makeRect(5, 7, 60, 40));
    label->setMinimumFontSize(10);
    label->setText("Hi");
    EXPECT_EQ(label->font()->pointSize(), 30);
    label->setText("A rather long caption");
    EXPECT_EQ(label->font()->pointSize(), 10);
    EXPECT_EQ(label->frame().origin, (Point{5, 7}));
    EXPECT_EQ(label->frame().size.width, 60);
    EXPECT_LT(label->frame().size.height, 40);
}

TEST_F(StyleTest, DragonMultilineStartsEachFitFromItsSetUpSize) {
    Ref<Q7Label> label = styled("Q7DragonMultilineLabel", 24);
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILabel::LineBreakByWordWrapping);
    label->setMinimumFontSize(8);
    label->setText("many words that cannot fit at this size in a small box");
    const double shrunk = label->font()->pointSize();
    EXPECT_LT(shrunk, 24);
    EXPECT_GE(shrunk, 8);
    label->setText("Hi");
    EXPECT_EQ(label->font()->pointSize(), 24);
}

TEST_F(StyleTest, PrintFontsLogsEachFamily) {
    LogCapture log;
    CustomFontHelperBase::printFonts();
    bool sans = false;
    for (const std::string& line : log.lines()) sans = sans || line.rfind("DejaVu Sans: (", 0) == 0;
    EXPECT_TRUE(sans);
}

}  // namespace
