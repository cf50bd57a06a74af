// The render-core layers: the geometry of stretched and nine-sliced pictures, text textures
// sized to powers of two and uploaded back on the main thread, and the uploads that must not
// land.

#include "UISceneFixture.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"

#include <set>

namespace widgets_scene_test {
namespace {

using ContentLayersTest = UISceneTest;

std::vector<std::array<float, 4>> stripOf(const Q7UI::CoreRenderDrawing& drawing) {
    const CRVertexBuffer& buffer = drawing.vertices();
    std::vector<std::array<float, 4>> out;
    const float* p = buffer.floats(CRVertexBuffer::Position);
    const float* t = buffer.floats(CRVertexBuffer::Texcoord);
    for (uint32_t i = 0; i < buffer.vertexCount; ++i) out.push_back({p[3 * i], p[3 * i + 1], t[2 * i], t[2 * i + 1]});
    return out;
}

TEST_F(ContentLayersTest, APictureCoversItsLayerStretchedOrInNineSlices) {
    // 20 x 20 units: half of a 64 x 64 texture's width and height at density 1.6.
    Ref<Drawing::Image> image = textureImage("button", 64, 64, 1.6f);
    image->setUVRect(0, 0.5f, 0.5f, 1);
    EXPECT_EQ(image->size(), (Drawing::IntSize{20, 20}));
    Views::View* view = addImageView(root(), image.get(), {0, 0}, {100, 40});
    auto* layer = static_cast<CoreRenderImageLayer*>(view->layer());
    frame();
    using V = std::array<float, 4>;
    EXPECT_EQ(stripOf(layer->drawing()), (std::vector<V>{{0, 0, 0, 1}, {100, 0, 0.5f, 1}, {0, 40, 0, 0.5f}, {100, 40, 0.5f, 0.5f}}));
    EXPECT_GT(intSetting(view, CRKey::primaryTexture), 0);

    Views::setScalingFactor(2);
    layer->contentMode = Drawing::ImageLayer::NineSlice;
    layer->dirty = true;
    frame();
    const std::vector<V> strip = stripOf(layer->drawing());
    ASSERT_EQ(strip.size(), 28u);
    std::set<float> xs, ys;
    for (const V& v : strip) xs.insert(v[0]), ys.insert(v[1]);
    EXPECT_EQ(xs, (std::set<float>{0, 20, 80, 100}));
    EXPECT_EQ(ys, (std::set<float>{0, 20, 40}));
    // Bands of eight joined by a repeat of the last of one and the first of the next; the
    // caps show the picture's quarters, the stretched parts its centre lines.
    EXPECT_EQ(strip[0], (V{0, 0, 0, 1}));
    EXPECT_EQ(strip[7], (V{100, 20, 0.5f, 0.75f}));
    EXPECT_EQ(strip[8], strip[7]);
    EXPECT_EQ(strip[9], (V{0, 20, 0, 0.75f}));
    EXPECT_EQ(strip[10], strip[9]);
    EXPECT_EQ(strip[3], (V{20, 20, 0.25f, 0.75f}));
    EXPECT_EQ(strip[27], (V{100, 40, 0.5f, 0.5f}));

    // No picture, or the empty one: nothing is queued.
    layer->image = Drawing::Image::defaultInstance();
    layer->dirty = true;
    frame();
    EXPECT_EQ(timesQueued(layer->drawing().drawObject()), 0);
}

// Runs the main loop until the layer's first rendering has come back, or a second passed.
bool awaitUploads(const std::function<bool()>& done) {
    OperationQueue::globalQueue().waitUntilAllOperationsAreFinished();
    RunLoop::main().runUntil(done, 1.0);
    return done();
}

TEST_F(ContentLayersTest, TextGetsAPowerOfTwoTextureUploadedOnTheMainThread) {
    Views::View* view = addView(root(), &textLayerMaker, {0, 0}, {64, 30});
    auto* layer = static_cast<CoreRenderTextLayer*>(view->layer());
    layer->text = "Play";
    frame();
    EXPECT_EQ(layer->textureWidth(), 128);
    EXPECT_EQ(layer->textureHeight(), 32);
    // Nothing shows before the upload.
    EXPECT_EQ(timesQueued(layer->drawing().drawObject()), 0);
    ASSERT_TRUE(awaitUploads([&] { return layer->uploaded(); }));
    unsigned w = 0, h = 0;
    CoreRenderApi::getTextureDimensions(layer->texture(), &w, &h);
    EXPECT_EQ(w, 128u);
    EXPECT_EQ(h, 32u);
    using V = std::array<float, 4>;
    EXPECT_EQ(stripOf(layer->drawing()), (std::vector<V>{{0, 0, 0, 1}, {64, 0, 0.5f, 1}, {0, 30, 0, 1 - 30 / 32.0f}, {64, 30, 0.5f, 1 - 30 / 32.0f}}));
    frame();
    EXPECT_EQ(timesQueued(layer->drawing().drawObject()), 1);
    EXPECT_GT(layer->textSize().width, 0);

    // Later renderings are done at once.
    layer->text = "Stop";
    layer->size = {100, 100};
    layer->dirty = true;
    frame();
    EXPECT_EQ(layer->textureWidth(), 128);
    EXPECT_EQ(layer->textureHeight(), 128);
    CoreRenderApi::getTextureDimensions(layer->texture(), &w, &h);
    EXPECT_EQ(h, 128u);
}

TEST_F(ContentLayersTest, AFirstRenderingThatCameTooLateIsDropped) {
    // Cleared before the rendering came back: nothing is shown.
    Views::View* cleared = addView(root(), &textLayerMaker, {0, 0}, {64, 30});
    auto* clearedLayer = static_cast<CoreRenderTextLayer*>(cleared->layer());
    clearedLayer->text = "Gone";
    frame();
    clearedLayer->text.clear();
    clearedLayer->dirty = true;
    frame();
    // Changed meanwhile: only the newer rendering lands.
    Views::View* changed = addView(root(), &textLayerMaker, {0, 40}, {64, 30});
    auto* changedLayer = static_cast<CoreRenderTextLayer*>(changed->layer());
    changedLayer->text = "Old";
    frame();
    changedLayer->size = {200, 30};
    changedLayer->dirty = true;
    frame();
    // Gone before its rendering came back.
    Views::View* removed = addView(root(), &textLayerMaker, {0, 80}, {64, 30});
    static_cast<CoreRenderTextLayer*>(removed->layer())->text = "Bye";
    frame();
    root()->removeSubview(removed);

    ASSERT_TRUE(awaitUploads([&] { return changedLayer->uploaded(); }));
    RunLoop::main().runUntil([] { return false; }, 0.05);
    EXPECT_FALSE(clearedLayer->uploaded());
    EXPECT_EQ(changedLayer->drawing().vertices().floats(CRVertexBuffer::Position)[3], 200);

    // A layer without area renders nothing.
    Views::View* flat = addView(root(), &textLayerMaker, {0, 0}, {0, 30});
    static_cast<CoreRenderTextLayer*>(flat->layer())->text = "Flat";
    frame();
    EXPECT_EQ(static_cast<CoreRenderTextLayer*>(flat->layer())->textureWidth(), 0);
}

TEST_F(ContentLayersTest, ShadowSettersMarkTheLayerOnlyWhenTheValueChanges) {
    Views::View* view = addView(root(), &textLayerMaker, {0, 0}, {64, 30});
    auto* layer = static_cast<Drawing::TextLayer*>(view->layer());
    layer->dirty = false;
    layer->setShadowColor({0, 0, 0, 1});
    layer->setShadowOffset({0, 0});
    layer->setShadowBlur(0);
    EXPECT_FALSE(layer->dirty);
    layer->setShadowColor({0, 0, 0, 0.5f});
    EXPECT_TRUE(layer->dirty);
    EXPECT_EQ(layer->font->name(), "Helvetica");
    EXPECT_EQ(layer->font->pointSize(), 17u);
}

}  // namespace
}  // namespace widgets_scene_test
