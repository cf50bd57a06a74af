// A frame on Mesa through one scene layer and its camera: an opaque ground, then two
// overlapping transparent quads that the layer must draw back to front.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/test_support/GLTestContext.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneLayer.h"

namespace {

// A flat square over the board at a height, in one colour, drawn with the colour effect.
class GroundQuad : public Primitive {
public:
    GroundQuad(uint32_t effect, float height, const std::array<uint8_t, 4>& rgba, float depth, int32_t group) {
        key_ = CoreRenderApi::generateDrawObject();
        CRVertexBuffer buffer(6);
        auto v = [&](float x, float z) { return CRInterleavedVertex{x, height, z, 0, 0, rgba[0], rgba[1], rgba[2], rgba[3]}; };
        const CRInterleavedVertex quad[6] = {v(-500, -500), v(500, -500), v(500, 500), v(-500, -500), v(500, 500), v(-500, 500)};
        buffer.addVertices(quad, 6);
        CoreRenderApi::setDrawObjectVertices(key_, &buffer, GL_TRIANGLES);
        CRDrawPropertyProxy& proxy = drawProperty();
        proxy.renderGroup = group;
        proxy.setEffectKey(static_cast<int32_t>(effect));
        CRMatrix4 model;
        model.setIdentity();
        proxy.setFloatArray(CRKey::modelMatrix, model.data, 16);
        proxy.setBlendMode(group == 2 ? 1 : 0);
        proxy.setInt(CRKey::faceCullingState, 0);
        proxy.setBool(CRKey::zTestState, false);
        proxy.setBool(CRKey::zWriteState, false);
        setFarDistance(depth);
    }
    void draw() override {
        if (drawProperty().dirty) {
            CoreRenderApi::setDrawObjectProperties(key_, &drawProperty());
            drawProperty().markClean();
        }
        CoreRenderApi::addDrawObjectToRenderList(key_);
    }

private:
    uint32_t key_ = 0;
};

TEST(LayerFrameTest, TransparentQuadsAreDrawnBackToFrontOverTheOpaqueGround) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    CoreRenderApi::init();
    resetRenderCore();
    ScreenProfile::setCurrent({Size{128, 128}, 1.0, UserInterfaceIdiom::Phone});
    ScreenMetrics::resetCachedValues();
    {
        Ref<DriveScene> scene = make<DriveScene>();
        DriveEngine::instance().setInstanceScene(scene.get());
        SceneLayer* layer = scene->mainLayer();
        VannicCameraBase* camera = layer->camera();
        camera->setEdgeRestrictionDisabled(true);  // the isometric board camera, depth-sorting
        camera->setUseOrientation(false);
        camera->setZoom(100);
        camera->setAnimateToZoom(100);

        const uint32_t effect = loadCoreEffect("color.efxbin");
        std::vector<Ref<GroundQuad>> quads = {
            make<GroundQuad>(effect, 2, std::array<uint8_t, 4>{0, 0, 200, 128}, 10, 2),   // near: registered first
            make<GroundQuad>(effect, 0, std::array<uint8_t, 4>{200, 0, 0, 255}, 0, 0),     // the ground
            make<GroundQuad>(effect, 1, std::array<uint8_t, 4>{0, 200, 0, 128}, 5, 2),     // far
        };
        for (const Ref<GroundQuad>& quad : quads) {
            quad->setSceneLayerPtr(layer);
            layer->registerPrimitive(quad.get());
        }
        CoreRenderApi::clearRenderList();
        scene->setupNextFrame(0);
        scene->drawFrame(0);
        CoreRenderApi::render();
        std::array<uint8_t, 4> centre{};
        context.functions().readPixels(64, 64, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre.data());
        // Green over red, then blue over that: (200 x 127/255 x 127/255, 200 x 128/255 x 127/255, 200 x 128/255).
        EXPECT_NEAR(centre[0], 50, 2);
        EXPECT_NEAR(centre[1], 50, 2);
        EXPECT_NEAR(centre[2], 100, 2);
        DriveEngine::instance().setInstanceScene(nullptr);
    }
    resetRenderCore();
    GLFunctions::setCurrent(nullptr);
    ScreenProfile::resetCurrent();
    ScreenMetrics::resetCachedValues();
}

}  // namespace
