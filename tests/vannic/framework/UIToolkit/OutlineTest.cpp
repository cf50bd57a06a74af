// Outline labels, the plain localising label, text fields and text views.

#include <gtest/gtest.h>

#include <cstring>

#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "tests/vannic/framework/UIToolkit/ToolkitFixture.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"
#include "vannic/framework/UIToolkit/OutlineLabels.h"
#include "vannic/framework/UIToolkit/TextInputs.h"

namespace {

class OutlineTest : public ToolkitTest {
protected:
    template <class T>
    static Ref<T> labelOf(const String& text, long alignment = UILabel::AlignmentCenter) {
        Ref<T> l = make<T>(makeRect(0, 0, 120, 50));
        l->setFont(UIFont::fontWithName("DejaVuSans", 24));
        l->setText(text);
        l->setTextAlignment(alignment);
        l->setTextColor(UIColor::blackColor());
        return l;
    }
    static bool samePixels(const GraphicsContext& a, const GraphicsContext& b) {
        return a.pixelHeight() == b.pixelHeight() && a.stride() == b.stride() &&
               std::memcmp(a.data(), b.data(), size_t(a.stride()) * a.pixelHeight()) == 0;
    }
};

TEST_F(OutlineTest, TheOutlineReachesAsFarAsTheShadowOffsetInWholePoints) {
    Ref<Q7OutlineLabel> l = labelOf<Q7OutlineLabel>("Hi");
    l->setShadowColor(UIColor::blackColor());
    l->setShadowOffset({-1, 0});  // a negative extent draws no outline
    const Box text = boxOf(*drawn(*l), opaque);
    ASSERT_FALSE(text.empty());
    struct Case {
        Size offset;
        int grow_x, grow_y;
    };
    // (1, 0): copies at dx -1, 0, 1 only; (2, 2): 25 copies, 2 points around.
    for (const Case& c : {Case{{1, 0}, 1, 0}, Case{{2, 2}, 2, 2}, Case{{0, 1}, 0, 1}}) {
        l->setShadowOffset(c.offset);
        const Box box = boxOf(*drawn(*l), opaque);
        EXPECT_EQ(box.left, text.left - c.grow_x) << c.offset.width;
        EXPECT_EQ(box.right, text.right + c.grow_x) << c.offset.width;
        EXPECT_EQ(box.top, text.top - c.grow_y) << c.offset.height;
        EXPECT_EQ(box.bottom, text.bottom + c.grow_y) << c.offset.height;
    }
}

TEST_F(OutlineTest, TheSecondOutlineStrokesOnlyOnHighEndDevices) {
    Ref<Q7OutlineLabel2> outlined = labelOf<Q7OutlineLabel2>("Hi");
    Ref<UILabel> plain = labelOf<UILabel>("Hi");
    config().setC_IS_HIGH_END_DEVICE(false);
    EXPECT_TRUE(samePixels(*drawn(*outlined), *drawn(*plain)));
    config().setC_IS_HIGH_END_DEVICE(true);
    const Box stroked = boxOf(*drawn(*outlined), opaque), text = boxOf(*drawn(*plain), opaque);
    // A 2-point stroke reaches 1 point out (2 pixels where the edge falls between them).
    EXPECT_GE(text.left - stroked.left, 1);
    EXPECT_LE(text.left - stroked.left, 2);
    EXPECT_EQ(outlined->shadowColor()->blue(), 1) << "no outline colour: blue";
}

TEST_F(OutlineTest, TheThirdOutlineOfARightAlignedLabelMovesRightAndDrawsInAWiderBox) {
    Ref<Q7OutlineLabel3> outlined = labelOf<Q7OutlineLabel3>("Hi", UILabel::AlignmentRight);
    outlined->setShadowColor(UIColor::clearColor());  // the fill alone shows
    outlined->setShadowOffset({0, 2});
    Ref<UILabel> plain = labelOf<UILabel>("Hi", UILabel::AlignmentRight);
    plain->setShadowOffset({0, 0});
    const Box fill = boxOf(*drawn(*outlined), opaque), text = boxOf(*drawn(*plain), opaque);
    // Drawn in (-3, 0, w + 2, h + 2): right-aligned to w - 1, centred 1 point lower.
    EXPECT_EQ(fill.right, text.right - 1);
    EXPECT_EQ(fill.top, text.top + 1);
    EXPECT_EQ(outlined->frame().origin.x, 6) << "moved right by three times the offset";
    EXPECT_EQ(outlined->shadowOffset(), (Size{0, 2}));
}

TEST_F(OutlineTest, AFlexibleFourthOutlineGrowsByItsOutlineAndStrokesOnePointLower) {
    config().setC_SCALING_FACTOR(1.5f);
    Ref<UIView> root = loadLabels();
    ASSERT_TRUE(root);
    auto* l = tagged<Q7OutlineLabel4>(*root, 4);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->frame(), makeRect(18, 128, 124, 54));  // 3 / 1.5 = 2 on every side
    EXPECT_EQ(l->font()->pointSize(), 30);
    EXPECT_EQ(l->text(), "S_NOT_TRANSLATED") << "no translation: the key itself";

    l->setText("HI");  // straight edges, measured without truncation
    l->setTextColor(UIColor::clearColor());
    const Box stroke = boxOf(*drawn(*l), opaque);
    l->setTextColor(UIColor::blackColor());
    l->setShadowColor(UIColor::clearColor());
    const Box fill = boxOf(*drawn(*l), opaque);
    // A 9-point line reaches 4.5 points around the glyphs, and the stroke pass is 1 point
    // lower: 3.5 above, 5.5 below.
    EXPECT_NEAR(fill.left - stroke.left, 4.5, 0.6);
    EXPECT_NEAR(stroke.right - fill.right, 4.5, 0.6);
    EXPECT_NEAR(fill.top - stroke.top, 3.5, 0.6);
    EXPECT_NEAR(stroke.bottom - fill.bottom, 5.5, 0.6);
}

TEST_F(OutlineTest, TextLabelsTruncateTheirFrameAndScaleAFlexibleFont) {
    config().setC_SCALING_FACTOR(1.5f);
    Ref<UIView> root = loadLabels();
    auto* l = tagged<Q7TextLabel>(*root, 5);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->frame(), makeRect(10, 190, 50, 20));
    EXPECT_EQ(l->font()->pointSize(), 22);  // 15 x 1.5, cut
    EXPECT_EQ(l->text(), "Hello");
}

TEST_F(OutlineTest, APlainTextAfterAKeyStaysWhenTheLanguageChanges) {
    config().setC_SHOW_FPS(true);
    Ref<UIView> root = loadLabels();
    auto* l = tagged<Q7TextLabel>(*root, 5);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->savedLocalizationString(), "S_GREETING");
    l->setText("typed");
    EXPECT_TRUE(l->savedLocalizationString().isNil());
    NotificationCenter::defaultCenter().post("gameLanguageChangedNotification", Value());
    EXPECT_EQ(l->text(), "typed");
    l->setText("S_SERVER_ONLY");
    l->setText("S_GREETING");
    NotificationCenter::defaultCenter().post("gameLanguageChangedNotification", Value());
    EXPECT_EQ(l->text(), "Hello");
}

TEST_F(OutlineTest, TextFieldsTranslateOnlyKeyPlaceholdersAndScaleTheirFamilysFont) {
    config().setC_SCALING_FACTOR(1.5f);
    Ref<UIView> root = loadLabels();
    ASSERT_TRUE(root);
    struct Case {
        long tag;
        const char* placeholder;
    };
    for (const Case& c : {Case{6, "Ex"}, Case{7, "S"}, Case{8, "X_Y"}, Case{9, "Hello"}}) {
        auto* field = tagged<Q7TextField>(*root, c.tag);
        ASSERT_TRUE(field) << c.tag;
        EXPECT_EQ(field->placeholder(), c.placeholder) << c.tag;
    }
    // The family of "DejaVuSans-Bold" 13 at ceil(13 x 1.5).
    Ref<UIFont> font = tagged<Q7TextField>(*root, 6)->font();
    EXPECT_EQ(font->fontName(), "DejaVuSans");
    EXPECT_EQ(font->pointSize(), 20);
    Ref<UIFont> viewFont = tagged<Q7TextView>(*root, 10)->font();
    EXPECT_EQ(viewFont->fontName(), "DejaVuSerif");
    EXPECT_EQ(viewFont->pointSize(), 17);  // ceil(11 x 1.5)
}

TEST(FontBoldness, ANameWithBoldInAnyCaseIsBold) {
    for (auto [name, bold] : std::vector<std::pair<const char*, bool>>{
             {"Helvetica-Bold", true}, {"DejaVuSans-BOLD", true}, {"GROBOLD", true}, {"DejaVuSans", false}, {"Bol d", false}}) {
        EXPECT_EQ(isBold(UIFont(name, 12)), bold) << name;
    }
}

}  // namespace
