// Every effect the draw-property presets name compiles and links on a true ES 2.0 context.
#include <gtest/gtest.h>

#include "base/CoreRender/CoreRender/CREffect.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"

namespace {

TEST(SceneEffectsTest, EveryPresetEffectLoadsOnMesa) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    CoreRenderApi::init();
    resetRenderCore();
    for (const char* name : {"default", "defaultNoVertexColor", "defaultCutout", "defaultCutoutNoVertexColor", "defaultNoTexture"}) {
        const uint32_t key = CoreRenderApi::generateEffect();
        loadEffectInto(key, std::string(name) + ".efxbin", std::string(name) + ".pasbin");
        const CREffect* effect = CREffectManager::instance().lookup(key);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_TRUE(effect->loaded()) << name;
    }
    resetRenderCore();
    GLFunctions::setCurrent(nullptr);
}

}  // namespace
