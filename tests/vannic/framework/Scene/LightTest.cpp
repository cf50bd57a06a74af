// Lights in scene layers: registration by layer name and hidden flag, and the render list.
#include "vannic/framework/Scene/Light.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"

namespace {

// A light with a render-core light, as the kinds of light make it; counts its updates.
class CoreLight : public Light {
public:
    CoreLight() { setCrLightKey(static_cast<int32_t>(CoreRenderApi::generateLight(0))); }
    void update() override { ++updates; }
    int updates = 0;
};

class LightTest : public RenderCoreTest {
protected:
    void SetUp() override {
        RenderCoreTest::SetUp();
        DriveEngine::instance().setInstanceScene(scene_.get());
    }
    void TearDown() override {
        DriveEngine::instance().setInstanceScene(nullptr);
        RenderCoreTest::TearDown();
    }
    size_t count(const char* layer, Light* light) {
        const auto& lights = scene_->layerFromName(layer)->lightList();
        return static_cast<size_t>(std::count(lights.begin(), lights.end(), light));
    }
    Ref<DriveScene> scene_ = make<DriveScene>();
};

TEST_F(LightTest, ALightJoinsMainAndLeavesItWhileHidden) {
    Ref<Light> light = make<Light>();
    EXPECT_EQ(light->sceneLayerName(), "main");
    EXPECT_EQ(light->sceneLayerPtr(), scene_->mainLayer());
    EXPECT_EQ(count("main", light.get()), 1u);
    light->setHidden(true);
    EXPECT_EQ(count("main", light.get()), 0u);
    light->setHidden(true);
    light->setHidden(false);
    EXPECT_EQ(count("main", light.get()), 1u) << "shown again once";
    light->setSceneLayerName("main");
    EXPECT_EQ(count("main", light.get()), 1u) << "the same layer changes nothing";
}

TEST_F(LightTest, MovingMakesAMissingLayerAndAHiddenLightWaitsThereUntilShown) {
    Ref<Light> light = make<Light>();
    light->setHidden(true);
    EXPECT_FALSE(scene_->layerExistsFromName("glow"));
    light->setSceneLayerName("glow");
    ASSERT_TRUE(scene_->layerExistsFromName("glow"));
    EXPECT_EQ(light->sceneLayerPtr(), scene_->layerFromName("glow"));
    EXPECT_EQ(count("glow", light.get()), 0u);
    light->setHidden(false);
    EXPECT_EQ(count("glow", light.get()), 1u);
    EXPECT_EQ(count("main", light.get()), 0u);
    light->setSceneLayerName(String());
    EXPECT_EQ(count("glow", light.get()), 0u);
    EXPECT_EQ(light->sceneLayerPtr(), nullptr);
}

TEST_F(LightTest, TheLayerUpdatesItsLightsAndOnlyALightWithACoreKeyIsDrawn) {
    Ref<CoreLight> lit = make<CoreLight>();
    Ref<Light> plain = make<Light>();
    scene_->mainLayer()->setupNextFrame(0.016);
    EXPECT_EQ(lit->updates, 1);

    CRRenderList::instance().clear();
    CoreRenderApi::addCameraToRenderList(CoreRenderApi::generateCamera());
    plain->draw();
    EXPECT_TRUE(CRRenderList::instance().queues().at(0).lights.empty());
    lit->draw();
    EXPECT_EQ(CRRenderList::instance().queues().at(0).lights.size(), 1u);

    // A light that goes leaves its layer and takes its render-core light with it.
    const uint32_t key = static_cast<uint32_t>(lit->crLightKey());
    const Light* gone = lit.get();
    lit = nullptr;
    EXPECT_EQ(count("main", const_cast<Light*>(gone)), 0u);
    EXPECT_EQ(scene_->mainLayer()->lightList().size(), 1u);
    EXPECT_TRUE(CRRenderList::instance().queues().at(0).lights.empty());
    EXPECT_EQ(CRLightManager::instance().lookup(key), nullptr);
}

}  // namespace
