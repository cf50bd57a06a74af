#include <gtest/gtest.h>

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Images/TextureScalingSettings.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

const std::string kWideImage =
    LUMORA_SOURCE_DIR "/tests/base/CoreRender/FileFormats/Texture/fixtures/images/rgba4444-256x128-mask.q7i";

}  // namespace

// The real configuration, game context and server constants behind the image object's hook.
TEST(TextureScalingSettings, OwnFormatImagesShrinkOnlyWhereTheGameAllowsIt) {
    struct Case { const char* what; bool configured; int highEnd; bool disabledByServer; int width; } cases[] = {
        {"allowed", true, 0, false, 128},
        {"high-end device", true, 1, false, 256},
        {"turned off by the server", true, 0, true, 256},
        {"not configured", false, 0, false, 256},
    };
    for (const Case& c : cases) {
        SingletonSlot<ConfigManager>::reset();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        ConfigManager& config = ConfigManager::instance();
        config.setC_ENABLE_TEXTURE_SCALING(c.configured);
        config.setC_TEXTURE_WIDTH_SCALE(2.0f);
        config.setC_TEXTURE_HEIGHT_SCALE(2.0f);
        GameContextBase::instance().setIsHighEndDevice(c.highEnd);
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setTextureScalingDisabled(c.disabledByServer);
        GameContextBase::instance().setAppConstants(constants);
        Q7i::resetTextureScaling();
        installTextureScalingSettings();

        Ref<Q7i> image = Q7i::initWithFile(kWideImage, false);
        EXPECT_FALSE(image->errorLoading()) << c.what;
        EXPECT_EQ(image->imageWidth(), c.width) << c.what;
        EXPECT_EQ(image->imageHeight(), c.width / 2) << c.what;
    }
    Q7i::resetTextureScaling();
    SingletonSlot<RootGameContext>::reset();
    SingletonSlot<ConfigManager>::reset();
}
