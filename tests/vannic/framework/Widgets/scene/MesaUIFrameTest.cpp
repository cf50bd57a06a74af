// The UI scene layer drawn on Mesa: quads land where the tree puts them, in their pictures'
// colours, darkened by a negative level and cut by a clipping parent.

#include "UISceneFixture.h"
#include "tests/test_support/GLTestContext.h"

namespace widgets_scene_test {
namespace {

class MesaUIFrameTest : public UISceneTest {
protected:
    void SetUp() override {
        UISceneTest::SetUp();
        context_ = sharedGLContext();
        if (!context_) return;
        // Everything the recording table made is made again on Mesa.
        layer_ = nullptr;
        GLFunctions::setCurrent(&context_->functions());
        resetRenderCore();
        downloads_.reset();
        downloads_ = std::make_unique<ParkedDownloads>();
        loadCoreEffects();
        layer_ = Q7UISceneLayer::layerWithName("q7ui", 20);
    }
    // The pixel at (x, y) from the top left of the 128 x 128 frame.
    std::array<int, 3> pixel(int x, int y) {
        uint8_t p[4] = {};
        context_->functions().readPixels(x, 127 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    HeadlessGLContext* context_ = nullptr;
};

TEST_F(MesaUIFrameTest, QuadsShowTheirPictureWhereTheTreePutsThem) {
    if (!context_) GTEST_SKIP() << "no headless OpenGL ES context";
    const Ref<Q7i> pixels = Q7i::initWithWidth(4, 4, 2, 32, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels->setPixel(x, y, Color(200, 100, 50, 255));
    TextureManager::createTextureForQ7i(*pixels, "flat");
    const Ref<TextureAtlasImage> whole = make<TextureAtlasImage>(String("flat"), makeRect(0, 0, 1, 1));
    Ref<Drawing::Image> flat;
    {
        Core::AutoreleaseScope scope;
        flat = Core::create<Q7UIImage>("flat", 1.0f, TextureManager::texKeyForTexFile("flat"), whole.get());
    }
    addImageView(root(), flat.get(), {10, 10}, {40, 20});
    Views::View* pressed = addImageView(root(), flat.get(), {60, 10}, {40, 20});
    pressed->layer()->level = -0.5f;
    Views::View* clip = addView(root(), Drawing::LayerFactory, {10, 60}, {30, 30});
    clip->layer()->clipsToBounds = true;
    addImageView(clip, flat.get(), {10, 10}, {60, 60});

    CoreRenderApi::setClearColor(0, 0, 0, 1);
    CoreRenderApi::clearFrameBuffer();
    frame();
    CoreRenderApi::render();
    EXPECT_EQ(pixel(30, 20), (std::array<int, 3>{200, 100, 50}));
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{0, 0, 0}));
    const std::array<int, 3> darker = pixel(80, 20);
    EXPECT_NEAR(darker[0], 100, 2);
    EXPECT_NEAR(darker[1], 50, 2);
    EXPECT_NEAR(darker[2], 25, 2);
    EXPECT_EQ(pixel(30, 80), (std::array<int, 3>{200, 100, 50}));
    EXPECT_EQ(pixel(50, 80), (std::array<int, 3>{0, 0, 0})) << "outside the clipping parent";
}

}  // namespace
}  // namespace widgets_scene_test
