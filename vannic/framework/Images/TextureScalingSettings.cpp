#include "vannic/framework/Images/TextureScalingSettings.h"

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

void installTextureScalingSettings() {
    Q7i::setTextureScalingSource([] {
        TextureScalingSettings settings;
        ConfigManager& config = ConfigManager::instance();
        GameContextBase& context = GameContextBase::instance();
        settings.enabled = config.C_ENABLE_TEXTURE_SCALING() && context.isHighEndDevice() == 0 &&
                           !context.appConstantForKey("textureScalingDisabled").boolValue();
        if (settings.enabled) {
            settings.widthDivisor = config.C_TEXTURE_WIDTH_SCALE();
            settings.heightDivisor = config.C_TEXTURE_HEIGHT_SCALE();
        }
        return settings;
    });
}
