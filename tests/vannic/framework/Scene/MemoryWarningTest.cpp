// A memory warning raised by the resident-memory budget reaches the scene engine on Mesa:
// idle textures unload, the model cache empties, and the next frame reloads what it draws.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

// Hands the warning to the scene engine, as the game's application delegate does.
class SceneWarningDelegate : public ApplicationDelegate {
public:
    int warnings = 0;
    void applicationDidReceiveMemoryWarning(Application&) override {
        ++warnings;
        DriveEngine::didReceiveMemoryWarning();
    }
};

TEST(MemoryWarningFrameTest, ABudgetWarningUnloadsIdleTexturesEmptiesTheModelCacheAndTheNextFrameReloads) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    Ref<ManualClock> clock = make<ManualClock>(1000.0);
    Clock::setCurrent(clock);
    CoreRenderApi::init();
    crUpdateCurrentTime();
    resetRenderCore();
    {
        ParkedDownloads downloads;
        SceneInstalled installed;
        TextureManager::reset();
        context.functions().viewport(0, 0, 128, 128);
        VannicCameraBase* camera = installed.scene->mainLayer()->camera();
        aimAtTexturedFrame(*camera);

        const uint64_t key = TextureManager::loadImageFromDisk("texture_2x2.q7i", kSceneData + "texture_2x2.q7i");
        const CRTexture* texture = CRTextureManager::instance().lookup(TextureManager::crTexKeyForTexKey(key));
        ASSERT_NE(texture, nullptr);
        Ref<Model3D> model = make<Model3D>();
        Model3DManager::instance().registerModel3D(model.get(), "tile");
        Ref<BillboardPrimitive> billboard = make<BillboardPrimitive>();
        billboard->setTextureFile("texture_2x2.q7i");
        auto frame = [&] {
            CoreRenderApi::clearRenderList();
            installed.scene->setupNextFrame(0);
            installed.scene->drawFrame(0);
            CoreRenderApi::render();
            std::vector<uint8_t> pixels(128 * 128 * 4);
            context.functions().readPixels(0, 0, 128, 128, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            return pixels;
        };
        frame();
        // Off screen for longer than a texture may stay idle.
        billboard->setHidden(true);
        clock->advance(20);
        frame();
        ASSERT_FALSE(texture->unloaded());

        SingletonSlot<Application>::reset();
        Application& app = Application::sharedApplication();
        Ref<SceneWarningDelegate> delegate = make<SceneWarningDelegate>();
        app.setDelegate(delegate);
        ASSERT_TRUE(app.launch(nullptr));
        app.setResidentMemoryBudget(Application::residentMemoryBytes() / 2);
        app.checkResidentMemory();
        EXPECT_EQ(delegate->warnings, 1);
        EXPECT_EQ(Model3DManager::instance().modelForName("tile"), nullptr);
        frame();
        EXPECT_TRUE(texture->unloaded()) << "the render core collects at the end of the frame";

        billboard->setHidden(false);
        const std::vector<uint8_t> drawn = frame();
        EXPECT_FALSE(texture->unloaded());
        EXPECT_TRUE(showsTheFourTestTexels(drawn));

        billboard = nullptr;
        TextureManager::reset();
        SingletonSlot<Model3DManager>::reset();
        RunLoop::main().cancelAll();
        SingletonSlot<Application>::reset();
    }
    resetRenderCore();
    CRGLStateCache::instance().reset();
    CRGLStateCache::instance().setUpDefaults();
    Clock::setCurrent(nullptr);
    GLFunctions::setCurrent(nullptr);
}

}  // namespace
