// What the game's start-up (the class registration the client runs) gives the image classes.
#include <gtest/gtest.h>

#include "base/CoreRender/FileFormats/Texture/ImageContainer.h"
#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "tests/base/CoreRender/FileFormats/Texture/ImageFixtures.h"
#include "vannic/framework/Shell/GameContextBase.h"

TEST(ImageWiring, ContainersFindTheirBlockClassesByName) {
    Ref<ImageContainer> container = ImageContainer::createFromFile(kImages + "pvrtc4-256x256.container");
    ASSERT_TRUE(container);
    EXPECT_EQ(container->imageDescriptor().compressedData->count(), 9u);
}

TEST(ImageWiring, TextureScalingFollowsTheGamesSettings) {
    SingletonSlot<ConfigManager>::reset();
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    ConfigManager::instance().setC_ENABLE_TEXTURE_SCALING(true);
    ConfigManager::instance().setC_TEXTURE_WIDTH_SCALE(4.0f);
    ConfigManager::instance().setC_TEXTURE_HEIGHT_SCALE(2.0f);
    GameContextBase::instance().setIsHighEndDevice(0);
    GameContextBase::instance().setAppConstants(make<AppConstants>());
    Q7i::resetTextureScaling();

    Ref<Q7i> image = Q7i::initWithFile(kImages + "rgba4444-256x128-mask.q7i", true);
    EXPECT_EQ(image->imageWidth(), 64);
    EXPECT_EQ(image->imageHeight(), 64);

    Q7i::resetTextureScaling();
    SingletonSlot<RootGameContext>::reset();
    SingletonSlot<ConfigManager>::reset();
}
