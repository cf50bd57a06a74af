// The image layer as the game installs it: content addresses behind the content and item
// ports, the memory warning that drains the image cache, and textures made from captures
// registered under their file names.

#include <gtest/gtest.h>

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIImage.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/ScreenCaptureServices.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/AppServices.h"

namespace {

class ImageServicesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Files::setCachesDirectory(caches_.path());
        // The game's own ports, as start-up installs them.
        SingletonSlot<ContentServices>::reset();
        SingletonSlot<ItemServices>::reset();
        SingletonSlot<AppServices>::reset();
        SingletonSlot<ScreenCaptureServices>::reset();
        SingletonSlot<ImageUtil>::reset();
        context().setContentCdnVersion("9");
        Ref<AppConstants> constants = make<AppConstants>();
        constants->setPackagePath("https://cdn.test/packages/");
        constants->setItemThumbnailImagePath("https://cdn.test/thumbs/");
        context().setAppConstants(constants);
    }
    void TearDown() override {
        SingletonSlot<ImageUtil>::reset();
        SingletonSlot<ScreenCaptureServices>::reset();
        SingletonSlot<AppServices>::reset();
        SingletonSlot<ItemServices>::reset();
        SingletonSlot<ContentServices>::reset();
        Files::setCachesDirectory("");
        ShellTest::TearDown();
    }
    TempDirectory caches_;
};

TEST_F(ImageServicesTest, TheGameAnswersWithTheImageLayer) {
    EXPECT_EQ(ContentServices::instance().imageUrlWithFileName("rock.q7i", "spring"),
              "https://cdn.test/packages/spring/textures/rock.q7i?v=9");
    EXPECT_EQ(ContentServices::instance().imageUrlWithFileName("rock.png", "spring"), "rock.png");
    EXPECT_EQ(ItemServices::instance().itemThumbnailImageUrl("rock.png"), "https://cdn.test/thumbs/rock.png?v=9");

    const uint8_t red[4] = {255, 0, 0, 255};
    Ref<Array> entry = Array::with({Value(UIImage::imageWithRGBA(1, 1, red)), Value(String("https://cdn.test/a.png"))});
    ImageUtil::saveImageToMemoryCacheWithArray(entry.get());
    ASSERT_TRUE(ImageUtil::savedImageAtUrl("https://cdn.test/a.png"));
    AppServices::instance().drainImageCache();
    EXPECT_FALSE(ImageUtil::savedImageAtUrl("https://cdn.test/a.png"));

    // A capture becomes the render-core texture of its name.
    const uint64_t key = TextureManager::texKeyForTexFile("blurred-background.q7i");
    TextureManager::setCrTexKeyForTexKey(key, 0);
    ScreenCaptureServices::instance().createTextureForQ7i(Q7i::initWithWidth(4, 4, 2, 32, false), "blurred-background.q7i");
    EXPECT_NE(TextureManager::crTexKeyForTexKey(key), 0u);
}

}  // namespace
