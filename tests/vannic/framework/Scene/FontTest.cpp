// The bitmap font on a glyph atlas written by data/font_atlas.py, which also prints the
// glyph rectangles the measuring rule gives.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/Font.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"

namespace {

class FontTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        Bundle::setMainBundlePath(kSceneData);
        font_ = make<Font>("font_atlas.q7i");
    }
    void TearDown() override {
        font_ = nullptr;
        Bundle::setMainBundlePath("");
        EffectRequestTest::TearDown();
    }
    static std::pair<float, float> xRange(const Model3D& model) {
        float lo = 1e9f, hi = -1e9f;
        for (int32_t i = 0; i < model.vertexCount(); ++i) {
            lo = std::min(lo, model.vertices()[i].x);
            hi = std::max(hi, model.vertices()[i].x);
        }
        return {lo, hi};
    }

    Ref<Font> font_;
};

TEST_F(FontTest, GlyphsAreMeasuredAsTheScriptComputes) {
    struct Case {
        char c;
        Margin m;
    };
    // From data/font_atlas.py.
    const Case cases[] = {
        {'A', {0.25f, 0.0625f, 0.125f, 0.3125f}},
        {'b', {0.375f, 0.125f, 0.1875f, 0.4375f}},
        {'?', {0.1875f, 0.9375f, 0.984375f, 0.25f}},
        {'!', {0.125f, 0.0625f, 0.109375f, 0.1875f}},
    };
    for (const Case& c : cases) {
        const Margin m = font_->marginForCharacter(c.c);
        EXPECT_EQ((std::array<float, 4>{m.top, m.left, m.right, m.bottom}),
                  (std::array<float, 4>{c.m.top, c.m.left, c.m.right, c.m.bottom}))
            << c.c;
    }
    EXPECT_EQ(font_->marginForCharacter(300).right, 0);
    EXPECT_TRUE(font_->characterInWhiteList(':'));
    EXPECT_FALSE(font_->characterInWhiteList('#'));
    EXPECT_TRUE(font_->characterInWhiteList('A' + 256));  // by the low byte
}

TEST_F(FontTest, OneLineIsCentredCutAndFallsBackToTheQuestionMark) {
    const FontMetrics metrics(1);
    Ref<Model3D> hello = font_->modelForString("Hello", metrics);
    ASSERT_EQ(hello->vertexCount(), 30);
    const auto [lo, hi] = xRange(*hello);
    EXPECT_NEAR(lo, -hi, 1e-6);
    // 'H' (72: columns 1 to 1 + 72 % 3 = 1) spans 3 pixels of 64: 3/64 wide at size 1,
    // and its quad's first corner carries its top-left texture coordinate.
    const Margin h = font_->marginForCharacter('H');
    EXPECT_FLOAT_EQ(hello->vertices()[1].x - hello->vertices()[0].x, h.right - h.left);
    EXPECT_EQ(hello->vertices()[0].u, h.left);
    EXPECT_EQ(hello->vertices()[0].v, 1 - h.top);
    EXPECT_FLOAT_EQ(hello->vertices()[0].y, -(h.bottom - h.top) / 2);

    EXPECT_EQ(font_->modelForString("abcdefghijklmnopqrst", metrics)->vertexCount(), 90);

    const FontMetrics firstWord(1, FontMetrics::Left, true);
    Ref<Model3D> cut = font_->modelForString("  ab cd", firstWord);
    ASSERT_EQ(cut->vertexCount(), 12);
    EXPECT_EQ(cut->vertices()[0].x, 0);  // leading spaces skipped, left-justified
    EXPECT_EQ(cut->vertices()[0].u, font_->marginForCharacter('a').left);
    EXPECT_EQ(font_->modelForString("   ", firstWord)->vertexCount(), 0);

    Ref<Model3D> accented = font_->modelForString("\xC3\xA9", metrics);
    ASSERT_EQ(accented->vertexCount(), 6);
    EXPECT_EQ(accented->vertices()[0].u, font_->marginForCharacter('?').left);

    // Without kerning every glyph sits centred in a cell of the spacing (32/32 = 1 unit).
    FontMetrics cells(1, FontMetrics::Left);
    cells.setUseAutomaticKerning(false);
    cells.setHorizontalSpacing(32);
    Ref<Model3D> two = font_->modelForString("AA", cells);
    ASSERT_EQ(two->vertexCount(), 12);
    const float w = two->vertices()[1].x - two->vertices()[0].x;
    EXPECT_FLOAT_EQ(two->vertices()[0].x, (1 - w) / 2);
    EXPECT_FLOAT_EQ(two->vertices()[6].x, 1 + (1 - w) / 2);
}

TEST_F(FontTest, SecondLineIsVerticalSpacingLowerAndTheBillboardHoldsTheText) {
    const FontMetrics metrics(1, FontMetrics::Left);
    Ref<Model3D> lines = font_->modelForMultiLineString("AB\\nAB", metrics);
    ASSERT_EQ(lines->vertexCount(), 24);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(lines->vertices()[12 + i].y, lines->vertices()[i].y - 0.35f, 1e-6) << i;

    SceneInstalled installed;
    Ref<DriveStar> owner = make<DriveStar>();
    Ref<Billboard3DPrimitive> text = font_->createBillboard3DPrimitiveWithString("12", metrics, owner.get(), true);
    EXPECT_EQ(text->owner(), owner.get());
    EXPECT_EQ(text->meshFrames(), 1u);
    EXPECT_TRUE(text->facingCamera());
    EXPECT_EQ(text->texKey(), font_->texKey());
    EXPECT_EQ(text->drawProperty().renderGroup, 2);
}

}  // namespace
