// Progress bars on the manual clock: clamps, the grow and shrink animation, the layer
// geometry, the radial fan and the action queue's bar; what a frame sends to the render core.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/CoreRender/CoreRender/CRDrawObject.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/BoardObjects/ProgressDriveStar.h"
#include "vannic/framework/Scene/Font.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

// A drive star whose progress a test sets.
class ProgressOwner : public DriveStar {
public:
    float value = 0.5f;
    float progress() const override { return value; }
};

const CRVertexBuffer* sentVertices(uint32_t drawObject) {
    CRDrawObject* object = CRDrawObjectManager::instance().lookup(drawObject);
    return object ? dynamic_cast<const CRVertexBuffer*>(object->currentVertexBuffer()) : nullptr;
}

class ProgressBarTest : public BoardObjectsTest {
protected:
    Ref<ProgressBarBillboardPrimitive> straightBar(DriveStar* owner = nullptr) {
        Ref<ProgressBarBillboardPrimitive> bar = make<ProgressBarBillboardPrimitive>(owner, 2.0f, 0.5f);
        ProgressDriveStar::setupProgressBar(*bar);
        return bar;
    }
};

TEST_F(ProgressBarTest, ProgressIsClampedJustOutsideZeroAndOne) {
    Ref<ProgressBarBillboardPrimitive> bar = straightBar();
    EXPECT_FLOAT_EQ(bar->progress(), -1) << "a new bar";
    bar->draw();
    EXPECT_FLOAT_EQ(bar->progress(), 0) << "drawn empty";
    bar->setProgress(1.0000002f);
    bar->draw();
    EXPECT_EQ(bar->progress(), 1.0f);
    bar->setProgress(-1e-7f);
    bar->draw();
    EXPECT_EQ(bar->progress(), -1e-7f) << "above the lower clamp: kept";
}

TEST_F(ProgressBarTest, ASelfUpdatingBarHidesAtOnceOutsideItsOwnersWork) {
    Ref<ProgressOwner> owner = make<ProgressOwner>();
    Ref<ProgressBarBillboardPrimitive> bar = straightBar(owner.get());
    bar->setSelfUpdating(true);
    bar->draw();
    EXPECT_FLOAT_EQ(bar->progress(), 0.5f);
    EXPECT_FALSE(bar->hidden());
    owner->value = 1;
    bar->draw();
    EXPECT_TRUE(bar->hidden()) << "finished: off the layer without shrinking";
    owner->value = 0.2f;
    bar->setHidden(false);
    bar->draw();
    EXPECT_FALSE(bar->hidden());
}

TEST_F(ProgressBarTest, TheBarGrowsInATenthOfASecondAndShrinksBeforeItHides) {
    Ref<ProgressBarBillboardPrimitive> bar = straightBar();
    bar->setProgress(0.5f);
    bar->draw();
    EXPECT_EQ(bar->stateChangeCompletion(), 0);
    clock_->advance(0.05);
    bar->draw();
    EXPECT_NEAR(bar->stateChangeCompletion(), 0.5, 1e-9);
    clock_->advance(0.06);
    bar->draw();
    EXPECT_EQ(bar->stateChangeCompletion(), 1) << "full size after 0.1 s";

    bar->setHidden(true);
    EXPECT_FALSE(bar->hidden()) << "it shrinks first";
    clock_->advance(0.05);
    bar->draw();
    EXPECT_NEAR(bar->stateChangeCompletion(), 0.5, 1e-9);
    bar->setHidden(false);
    clock_->advance(0.05);
    bar->draw();
    EXPECT_EQ(bar->stateChangeCompletion(), 1) << "shown mid-shrink: grows back";
    EXPECT_FALSE(bar->hidden());

    bar->setHidden(true);
    clock_->advance(0.2);
    bar->draw();
    EXPECT_EQ(bar->stateChangeCompletion(), 0);
    EXPECT_FALSE(bar->hidden());
    bar->draw();
    EXPECT_TRUE(bar->hidden()) << "the frame that finds it collapsed hides it";
}

TEST(ProgressBarGeometry, TheCollapsedBarIsInsetByItsRatiosAndANeverSetRatioInsetsNothing) {
    Quad quad;
    quad.vertex[0] = {-1, -0.25f, 0};
    quad.vertex[1] = {1, -0.25f, 0};
    quad.vertex[2] = {1, 0.25f, 0};
    quad.vertex[3] = {-1, 0.25f, 0};
    const Size size{2, 0.5};
    const Vertex right{1, 0, 0}, up{0, 1, 0};
    const Quad collapsed = ProgressBarBillboardPrimitive::insetQuad(quad, size, right, up, 16, 4, 0);
    EXPECT_FLOAT_EQ(collapsed.vertex[0].x, -1 + 2.0f / 16);
    EXPECT_FLOAT_EQ(collapsed.vertex[0].y, -0.25f + 0.5f / 4);
    EXPECT_FLOAT_EQ(collapsed.vertex[2].x, 1 - 2.0f / 16);
    EXPECT_FLOAT_EQ(collapsed.vertex[2].y, 0.25f - 0.5f / 4);
    const Quad half = ProgressBarBillboardPrimitive::insetQuad(quad, size, right, up, 16, 4, 0.5);
    EXPECT_FLOAT_EQ(half.vertex[1].x, 1 - 1.0f / 16);
    const Quad unset = ProgressBarBillboardPrimitive::insetQuad(quad, size, right, up, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(unset.vertex[i].x, quad.vertex[i].x) << i;
        EXPECT_TRUE(std::isfinite(unset.vertex[i].y)) << i;
    }

    // A following layer at 0.5 inside margins of a tenth: half of the reduced width, the
    // left half of the texture.
    const auto strip = ProgressBarBillboardPrimitive::progressStrip(quad, true, 0.5f, {0.1f, 0.1f, 0.1f, 0.1f}, 0, 0);
    EXPECT_FLOAT_EQ(strip[0].x, -0.8f);
    EXPECT_FLOAT_EQ(strip[1].x, -0.8f + 1.6f * 0.5f);
    EXPECT_FLOAT_EQ(strip[0].y, -0.2f);
    EXPECT_FLOAT_EQ(strip[2].y, 0.2f);
    EXPECT_FLOAT_EQ(strip[1].u, 0.5f);
    EXPECT_FLOAT_EQ(strip[0].v, 1) << "the bottom edge takes t + 1";
    const auto none = ProgressBarBillboardPrimitive::progressStrip(quad, true, 0, {0, 0, 0, 0}, 0, 0);
    EXPECT_FLOAT_EQ(none[1].x, none[0].x) << "empty: zero width";
}

TEST(ProgressBarGeometry, ARadialBarSweepsOneSegmentPerFortiethFromTheRight) {
    Quad quad;
    quad.vertex[0] = {-1, -1, 0};
    quad.vertex[1] = {1, -1, 0};
    quad.vertex[2] = {1, 1, 0};
    quad.vertex[3] = {-1, 1, 0};
    std::vector<CRInterleavedVertex> fan;
    RadialProgressBarBillboardPrimitive::fan(quad, 0.01f, {0, 0, 0, 0}, 0, 0, 0, 360, 0, 0, fan);
    ASSERT_EQ(fan.size(), 3u);
    EXPECT_FLOAT_EQ(fan[0].x, 0);
    EXPECT_FLOAT_EQ(fan[1].x, 1) << "starts along the right vector";
    EXPECT_NEAR(std::atan2(fan[2].y, fan[2].x) * 180 / M_PI, 3.6, 1e-4);
    RadialProgressBarBillboardPrimitive::fan(quad, 0.5f, {0, 0, 0, 0}, 0, 0, 0, 360, 0, 0, fan);
    EXPECT_EQ(fan.size(), 22u);
}

// Gives each layer of the bar a render-core texture, as if its picture had loaded.
void loadPictures(const ProgressBarBillboardPrimitive& bar) {
    for (const auto& layer : bar.layers()) TextureManager::setCrTexKeyForTexKey(layer->texKey, CoreRenderApi::generateTexture());
}

TEST_F(ProgressBarTest, AFrameSendsStripsForStraightLayersAndAFanForTheRadialFill) {
    Ref<ProgressBarBillboardPrimitive> bar = straightBar();
    bar->setProgress(0.5f);
    // Until its pictures are there a layer sends nothing: it would show the last bound texture.
    bar->draw();
    for (const auto& layer : bar->layers()) {
        const CRVertexBuffer* sent = sentVertices(layer->drawObjKey);
        EXPECT_TRUE(!sent || sent->vertexCount == 0);
    }
    loadPictures(*bar);
    bar->draw();
    for (const auto& layer : bar->layers()) {
        const CRVertexBuffer* sent = sentVertices(layer->drawObjKey);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->drawMode, 5u);
        EXPECT_EQ(sent->vertexCount, 4u);
    }

    Ref<RadialProgressBarBillboardPrimitive> radial = make<RadialProgressBarBillboardPrimitive>(nullptr, 1.0f, 1.0f);
    ProgressDriveStar::setupProgressBar(*radial);
    loadPictures(*radial);
    radial->setProgress(0.05f);
    clock_->advance(1);
    radial->draw();
    radial->draw();
    const CRVertexBuffer* fill = sentVertices(radial->layers()[1]->drawObjKey);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->drawMode, 6u);
    EXPECT_EQ(fill->vertexCount, 4u) << "two segments";
    EXPECT_EQ(sentVertices(radial->layers()[0]->drawObjKey)->drawMode, 5u);
    ASSERT_FALSE(radial->radialVertices().empty()) << "full size: the fan is kept";
    radial->setProgress(0.07f);
    EXPECT_FALSE(radial->radialVertices().empty()) << "within the same fortieth";
    radial->setProgress(0.08f);
    EXPECT_TRUE(radial->radialVertices().empty()) << "a new step drops the fan";
}

TEST_F(ProgressBarTest, TheTextGoesToADrawObjectOfItsOwnAsTrianglesOfItsGlyphs) {
    Ref<ProgressBarBillboardPrimitive> bar = straightBar();
    loadPictures(*bar);
    TextureManager::setCrTexKeyForTexKey(Font::instance().texKey(), CoreRenderApi::generateTexture());
    bar->setProgress(0.5f);
    bar->setText("");
    bar->draw();
    EXPECT_EQ(bar->fontDrawObjKey(), 0u) << "no text, no draw object";

    bar->setText("1:05");
    bar->setTextFontSize(7);
    bar->draw();
    ASSERT_NE(bar->fontDrawObjKey(), 0u);
    const CRVertexBuffer* sent = sentVertices(bar->fontDrawObjKey());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->drawMode, 4u);
    EXPECT_EQ(sent->vertexCount, 24u) << "two triangles a character";
    EXPECT_EQ(bar->textFontSize(), 7);

    // The laid-out model stays while nothing changes, and goes with any change of the text,
    // its size or its offset.
    const Model3D* model = bar->textModel();
    ASSERT_NE(model, nullptr);
    bar->setText("1:05");
    bar->setTextFontSize(7);
    bar->setTextOffset(0, 0);
    bar->draw();
    EXPECT_EQ(bar->textModel(), model);
    const struct {
        const char* change;
        std::function<void(ProgressBarBillboardPrimitive&)> apply;
    } changes[] = {
        {"text", [](ProgressBarBillboardPrimitive& b) { b.setText("1:04"); }},
        {"size", [](ProgressBarBillboardPrimitive& b) { b.setTextFontSize(8); }},
        {"offset", [](ProgressBarBillboardPrimitive& b) { b.setTextOffset(0, 0.8f); }},
    };
    for (const auto& change : changes) {
        ASSERT_NE(bar->textModel(), nullptr);
        change.apply(*bar);
        EXPECT_EQ(bar->textModel(), nullptr) << change.change;
        bar->draw();
    }
}

// The action queue's bar with a head action whose item and target a test sets.
class ScriptedQueueDriveStar : public ProgressDriveStar {
public:
    Ref<Object> head;
    float headProgress = -1;
    int32_t itemId = 0;
    Ref<Object> currentWrapper() const override { return head; }
    float currentProgress() const override { return headProgress; }
    int32_t wrapperItemId(const Object&) const override { return itemId; }
    Vertex wrapperTargetPoint(const Object&) const override { return {2, 0, 3}; }
};

TEST_F(ProgressBarTest, TheQueueBarSitsOverTheTargetShiftedAlongTheLongerSide) {
    addItem(80, 360, 120);
    addItem(81, 240, 120);
    addItem(82, 120, 360);
    const struct {
        int32_t itemId;
        float x, z;
    } rows[] = {{80, 3.0f, 3.0f}, {81, 2.5f, 3.0f}, {82, 2.0f, 4.0f}};
    for (const auto& row : rows) {
        Ref<ScriptedQueueDriveStar> star = make<ScriptedQueueDriveStar>();
        star->initWithModel(nullptr);
        EXPECT_TRUE(star->billboard()->constantSize());
        star->refresh();
        EXPECT_EQ(star->billboard()->drawState(), 1) << "an empty queue (-1) hides the bar";
        star->itemId = row.itemId;
        star->head = make<Object>();
        star->headProgress = 0.25f;
        star->refresh();
        EXPECT_FLOAT_EQ(star->position().x, row.x) << row.itemId;
        EXPECT_FLOAT_EQ(star->position().z, row.z) << row.itemId;
        EXPECT_EQ(star->billboard()->drawState(), 0);
        EXPECT_FLOAT_EQ(star->billboard()->progress(), 0.25f);
    }
}

}  // namespace
