#include "vannic/framework/Scene/DriveScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/gl/RecordingGLFunctions.h"
#include "tests/test_support/GLTestContext.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/SceneLayer.h"

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(clock_);
        DriveEngine::instance().setInstanceScene(scene_.get());
    }
    void TearDown() override {
        DriveEngine::instance().setInstanceScene(nullptr);
        Clock::setCurrent(nullptr);
    }
    // The render core's state cache starts afresh on each GL table.
    static void startRenderCoreOn(GLFunctions* gl) {
        GLFunctions::setCurrent(gl);
        CoreRenderApi::init();
        CRGLStateCache::instance().reset();
        if (gl) CRGLStateCache::instance().setUpDefaults();
    }
    std::vector<String> drawOrder() const {
        std::vector<String> names;
        for (SceneLayer* layer : scene_->layerArray()) names.push_back(layer->layerName());
        return names;
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    Ref<DriveScene> scene_ = make<DriveScene>();
};

TEST_F(SceneTest, LayersAreDrawnInAscendingPriorityAndEqualPrioritiesInTheOrderTheyWereMade) {
    scene_->setupNextFrame(0);
    EXPECT_FALSE(scene_->sceneLayerSortDirty());
    SceneLayer* main = scene_->layerFromName("main");
    EXPECT_EQ(main, scene_->mainLayer());
    EXPECT_FALSE(scene_->sceneLayerSortDirty());  // an existing name makes nothing new
    EXPECT_EQ(scene_->layerFromName(String()), nullptr);
    EXPECT_FALSE(scene_->layerExistsFromName("top"));

    scene_->layerFromName("top")->setScenePriority(20);
    EXPECT_TRUE(scene_->sceneLayerSortDirty());
    scene_->layerFromName("back")->setScenePriority(5);
    scene_->layerFromName("plain");  // keeps priority 0
    scene_->layerFromName("back2")->setScenePriority(5);
    EXPECT_EQ(drawOrder(), std::vector<String>{"main"});  // the order changes at the next setup only
    scene_->setupNextFrame(0);
    EXPECT_EQ(drawOrder(), (std::vector<String>{"plain", "back", "back2", "main", "top"}));

    main->setScenePriority(1);
    scene_->setupNextFrame(0);
    EXPECT_EQ(drawOrder(), (std::vector<String>{"plain", "main", "back", "back2", "top"}));
}

TEST_F(SceneTest, HiddenLayersAreSkippedInterfaceLayersLeftOutOnRequestAndSkipRenderingStillCounts) {
    SceneLayer* hidden = scene_->layerFromName("hidden");
    hidden->setHidden(true);
    SceneLayer* ui = scene_->layerFromName("ui");
    ui->setIsUILayer(true);
    SceneLayer* main = scene_->mainLayer();
    scene_->setupNextFrame(0);

    clock_->set(1200);
    scene_->drawFrame(0.5);
    EXPECT_EQ(scene_->frameCount(), 1);
    EXPECT_EQ(scene_->currentFrameStartTime(), 1200);
    EXPECT_EQ(main->frameCount(), 1);
    EXPECT_EQ(main->currentFrameStartTime(), 1200);  // the frame's start, not the elapsed time
    EXPECT_EQ(ui->frameCount(), 1);
    EXPECT_EQ(hidden->frameCount(), 0);

    scene_->drawLayers(0, true);
    EXPECT_EQ(main->frameCount(), 2);
    EXPECT_EQ(ui->frameCount(), 1);

    scene_->setSkipRendering(true);
    scene_->drawFrame(0);
    EXPECT_EQ(scene_->frameCount(), 2);
    EXPECT_EQ(main->frameCount(), 2);
}

TEST_F(SceneTest, EveryFrameIsClearedWithTheTopGradientColourEvenWhenRenderingIsSkipped) {
    RecordingGLFunctions gl;
    startRenderCoreOn(&gl);
    scene_->setTopGradientColor(Color(70, 180, 255, 255));
    scene_->setSkipRendering(true);
    scene_->setupNextFrame(0);
    gl.clear();
    scene_->drawFrame(0);
    CoreRenderApi::render();
    startRenderCoreOn(nullptr);

    std::vector<std::vector<double>> clearColours;
    for (const RecordedGLCall& call : gl.calls())
        if (std::string(call.name) == "clearColor") clearColours.push_back(call.args);
    ASSERT_FALSE(clearColours.empty()) << gl.transcript();
    ASSERT_EQ(clearColours.back().size(), 4u);
    EXPECT_NEAR(clearColours.back()[0], 0.2745, 1e-4);
    EXPECT_NEAR(clearColours.back()[1], 0.7059, 1e-4);
    EXPECT_NEAR(clearColours.back()[2], 1.0, 1e-6);
    EXPECT_NEAR(clearColours.back()[3], 1.0, 1e-6);
    EXPECT_GE(gl.count("clear"), 1u);
}

TEST_F(SceneTest, TheScreenImageReadsBackTheClearColourExactly) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    startRenderCoreOn(&context.functions());
    scene_->setTopGradientColor(Color(70, 180, 255, 255));
    scene_->setupNextFrame(0);

    const DriveEngine::ScreenImage image = DriveEngine::q7iFromScreen(8, 4);
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 4);
    ASSERT_EQ(image.pixelData.size(), 8u * 4u * 4u);
    for (size_t i = 0; i < image.pixelData.size(); i += 4) {
        ASSERT_EQ(image.pixelData[i], 70) << i;
        ASSERT_EQ(image.pixelData[i + 1], 180) << i;
        ASSERT_EQ(image.pixelData[i + 2], 255) << i;
        ASSERT_EQ(image.pixelData[i + 3], 255) << i;
    }
    EXPECT_EQ(scene_->frameCount(), 1);  // the capture draws a frame
    startRenderCoreOn(nullptr);
}

TEST_F(SceneTest, TheScreenImageIsDrawnUprightAndEachCameraKeepsItsOwnTurnSetting) {
    RecordingGLFunctions gl;
    startRenderCoreOn(&gl);
    VannicCameraBase* turned = scene_->layerFromName("main")->camera();
    VannicCameraBase* still = scene_->layerFromName("hud")->camera();
    ASSERT_TRUE(turned && still && turned != still);
    turned->setOrientation(4, 0);  // a quarter turn, at once
    scene_->setupNextFrame(0);
    // A quarter turn moves the projection's x scale off the diagonal.
    const auto isTurned = [&] {
        const float* m = turned->cameraProperties().projection.data;
        return std::abs(m[1]) > std::abs(m[0]);
    };
    scene_->drawFrame(0);
    ASSERT_TRUE(isTurned()) << "the screen's turn reaches the projection";

    still->setUseOrientation(false);
    DriveEngine::q7iFromScreen(8, 4);
    EXPECT_FALSE(isTurned()) << "the capture is drawn without the turn";
    EXPECT_TRUE(turned->useOrientation());
    EXPECT_FALSE(still->useOrientation()) << "a camera that ignored the turn still ignores it";
    startRenderCoreOn(nullptr);
}

TEST_F(SceneTest, WithoutASceneTheEngineDoesNothing) {
    DriveEngine::instance().setInstanceScene(nullptr);
    EXPECT_EQ(DriveEngine::currentScene(), nullptr);
    DriveEngine::setupNextFrame(0);
    DriveEngine::drawFrame(0);
    DriveEngine::didReceiveMemoryWarning();
    EXPECT_EQ(scene_->frameCount(), 0);
}

}  // namespace
