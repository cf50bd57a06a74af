// The texture manager on the content layer's download manager, against a content server on
// 127.0.0.1: a picture asked for twice while on its way is fetched once and loaded into the
// one render-core texture reserved for its key.
#include <gtest/gtest.h>

#include <map>

#include "base/PAL/AppConstants.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/vannic/framework/Content/ContentFixture.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Scene/TextureServices.h"

namespace {

class TextureDownloadTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        GLFunctions::setCurrent(&gl_);
        CoreRenderApi::init();
        resetRenderCore();
        TextureManager::reset();
        SingletonSlot<TextureServices>::install(make<ContentTextureServices>());
        ConfigManager::instance().setC_APPEND_TEXTURE_DOWNLOAD_URL(true);
        Ref<AppConstants> constants = make<AppConstants>();
        ASSERT_TRUE(setValueForKey(*constants, Value(String(server().url("/items/"))), "itemImagePath"));
        context().setAppConstants(constants);
    }
    void TearDown() override {
        ContentTest::TearDown();
        SingletonSlot<TextureServices>::reset();
        TextureManager::reset();
        resetRenderCore();
        GLFunctions::setCurrent(nullptr);
    }
    RecordingGLFunctions gl_;
};

TEST_F(TextureDownloadTest, TwoRequestsForOnePictureFetchItOnceIntoOneRenderCoreTexture) {
    const std::string picture = read(kSceneData + "texture_2x2.q7i");
    ASSERT_FALSE(picture.empty());
    size_t fetched = 0;
    server().setHandler([&](const FixtureServer::Request& request, httplib::Response& response) {
        if (request.path != "/items/texture_2x2.q7i") {
            response.status = 404;
            return;
        }
        ++fetched;
        response.set_content(picture, "application/octet-stream");
    });

    const uint64_t key = TextureManager::texKeyForTexFile("texture_2x2.q7i");
    EXPECT_EQ(TextureManager::texKeyForTexFile("texture_2x2.q7i"), key);
    const uint32_t reserved = TextureManager::reservedCrTexKeyForTexKey(key);
    ASSERT_NE(reserved, 0u);
    ASSERT_TRUE(runUntil([&] { return TextureManager::isTextureLoaded("texture_2x2.q7i"); }, 10));
    settle();

    EXPECT_EQ(fetched, 1u);
    const Texture* texture = TextureManager::textureForTexKey(key);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->crTexKey(), reserved);
    EXPECT_EQ(CRTextureManager::instance().lookup(reserved)->width(), 2u);
    EXPECT_TRUE(context().changeEvents() == nullptr || context().changeEvents()->count() == 0u);  // loaded, no error
}

TEST_F(TextureDownloadTest, APictureAskedForOnceIsLoadedUnderItsNameWhenTheManifestSaysWhereItIs) {
    // The manifest sends the fetch to an address of its own; the one request must still
    // end in the texture of the name it was asked for.
    const std::string picture = read(kSceneData + "texture_2x2.q7i");
    const std::string manifest = makeManifestBytes({{"texture_2x2.q7i", "q7i", server().url("/art/texture_2x2.q7i"), "", 0}});
    server().setHandler([&](const FixtureServer::Request& request, httplib::Response& response) {
        if (request.path == "/manifest.sqlite") response.set_content(manifest, "application/octet-stream");
        else if (request.path == "/art/texture_2x2.q7i") response.set_content(picture, "application/octet-stream");
        else response.status = 404;
    });
    ConfigManager::instance().setC_APPEND_TEXTURE_DOWNLOAD_URL(false);
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setManifestUrl(String(server().url("/manifest.sqlite")));
    context().setAppConstants(constants);
    downloads().loadMasterManifestFromUrl(constants->manifestUrl());
    ASSERT_TRUE(runUntil([&] { return downloads().masterManifest()->isDatabaseReady(); }, 10));

    const uint64_t key = TextureManager::texKeyForTexFile("texture_2x2.q7i");
    const uint32_t reserved = TextureManager::reservedCrTexKeyForTexKey(key);
    ASSERT_TRUE(runUntil([&] { return TextureManager::isTextureLoaded("texture_2x2.q7i") || server().requests().back().path == "/art/texture_2x2.q7i"; }, 10));
    settle();
    ASSERT_TRUE(TextureManager::isTextureLoaded("texture_2x2.q7i"));
    EXPECT_EQ(TextureManager::textureForTexKey(key)->crTexKey(), reserved);
    EXPECT_EQ(TextureManager::textureCount(), 1u) << "nothing stored under the fetched address";
}

}  // namespace
