// The texture registry on the recording GL table: atlas coordinate files, textures made from
// images and files, replacement and removal of render-core textures, the garbage-collection
// exclude list, failed loads and the background rule.
#include <gtest/gtest.h>

#include <string>

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/AppConstants.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIGeometry.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

Rect rectOf(const Dictionary& table, const char* name) { return rectFromValue(table.objectForKey(String(name))); }

TEST(TexCoordsTest, EntriesMoveTheirOriginToTheBottomAndAMalformedEntryEndsTheParse) {
    const Ref<Dictionary> two = TextureManager::parseTexCoords("2\nA\n0 0 0.5 0.5\nB\n0.5 0.5 0.5 0.5");
    ASSERT_EQ(two->count(), 2u);
    EXPECT_EQ(rectOf(*two, "A"), (Rect{{0, 0.5}, {0.5, 0.5}}));
    EXPECT_EQ(rectOf(*two, "B"), (Rect{{0.5, 0}, {0.5, 0.5}}));

    struct Case { const char* text; size_t entries; } cases[] = {
        {"3\nA\n0 0 1 1\nB\n0 0 1\nC\n0 0 1 1", 1},  // B has three numbers: the parse ends there
        {"2\nA\n0 0 1 1\nB", 1},                     // B has no number line
        {"2\r\nA\r\n0 0 1 1", 1},                     // CR LF ends a line once
        {"0\nA\n0 0 1 1", 0},
        {"-4\nA\n0 0 1 1", 0},
        {"5", 0},
        {"", 0},
        {"99999999999\nA\n0 0 1 1", 1},              // a huge count reads what is there
    };
    for (const Case& c : cases) EXPECT_EQ(TextureManager::parseTexCoords(c.text)->count(), c.entries) << c.text;
}

TEST(TexCoordsTest, AnUnreadableFileLeavesAnEmptyTableThatReplacesTheOldOne) {
    TextureManager::reset();
    EXPECT_EQ(TextureManager::texCoordsForFile("atlas.txt"), nullptr);
    TextureManager::processTexDownload("atlas.txt", kSceneData + "no-such-file.txt");
    ASSERT_NE(TextureManager::texCoordsForFile("atlas.txt"), nullptr);
    EXPECT_EQ(TextureManager::texCoordsForFile("atlas.txt")->count(), 0u);
    TextureManager::reset();
}

TEST(TextureNamesTest, ValidityAndCompressedNames) {
    EXPECT_EQ(TextureManager::texKeyForTexFile(String()), 0u);
    EXPECT_EQ(TextureManager::texKeyForTexFile(""), 0u);
    EXPECT_EQ(TextureManager::texKeyForTexFile("empty"), 0u);
    EXPECT_EQ(TextureManager::texKeyForTexFile("a.q7i"), TextureManager::texKeyForTexFile("a.q7i", "package"));
    EXPECT_NE(TextureManager::texKeyForTexFile("a.q7i"), TextureManager::texKeyForTexFile("b.q7i"));
    EXPECT_TRUE(TextureManager::isDynamicTexAtlas("dynamicTex_avatars"));
    EXPECT_FALSE(TextureManager::isDynamicTexAtlas("avatars"));
    // Compressed textures are never switched on by the game.
    EXPECT_EQ(TextureManager::compressedTexFileName("house.q7i"), "house.q7i");
}

class TextureManagerTest : public RenderCoreTest {
protected:
    void SetUp() override {
        RenderCoreTest::SetUp();
        TextureManager::reset();
        Ref<GameContextBase> context = make<GameContextBase>();
        constants_ = make<AppConstants>();
        context->setAppConstants(constants_);
        SingletonSlot<RootGameContext>::install(context);
    }
    void TearDown() override {
        TextureManager::reset();
        SingletonSlot<RootGameContext>::reset();
        SingletonSlot<Application>::reset();
        RenderCoreTest::TearDown();
    }
    static bool crTextureExists(uint32_t key) { return CRTextureManager::instance().lookup(key) != nullptr; }

    Ref<AppConstants> constants_;
};

TEST_F(TextureManagerTest, AnImageBecomesATextureUnderItsNameUntilRemoved) {
    Ref<Q7i> image = Q7i::initWithWidth(4, 2, 2, 32);
    TextureManager::createTextureForQ7i(*image, "screenshot.q7i");
    const uint64_t key = TextureManager::texKeyForTexFile("screenshot.q7i");
    const uint32_t crKey = TextureManager::crTexKeyForTexKey(key);
    ASSERT_NE(crKey, 0u);
    EXPECT_TRUE(TextureManager::isTextureLoaded("screenshot.q7i"));
    EXPECT_EQ(CRTextureManager::instance().lookup(crKey)->width(), 4u);
    TextureManager::createTextureForQ7i(*image, "screenshot.q7i");  // the same texture again
    EXPECT_EQ(TextureManager::crTexKeyForTexKey(key), crKey);
    EXPECT_EQ(TextureManager::textureCount(), 1u);

    TextureManager::removeTexture("screenshot.q7i");
    EXPECT_EQ(TextureManager::textureForTexKey(key), nullptr);
    EXPECT_FALSE(crTextureExists(crKey));
    TextureManager::removeTexture("screenshot.q7i");  // nothing left to remove
}

TEST_F(TextureManagerTest, AReplacedTextureHandsItsSharedRenderCoreTextureOnAndOtherwiseRemovesIt) {
    const uint64_t key = TextureManager::texKeyForTexFile("house.q7i");
    Ref<Texture> first = make<Texture>(String(), 0);
    const uint32_t shared = first->crTexKey();
    TextureManager::assignTexture(first, key);
    first = nullptr;
    TextureManager::assignTexture(make<Texture>(String(), shared), key);
    EXPECT_TRUE(crTextureExists(shared));  // the old object let go without removing it
    EXPECT_EQ(TextureManager::crTexKeyForTexKey(key), shared);

    TextureManager::assignTexture(make<Texture>(String(), 0), key);
    EXPECT_FALSE(crTextureExists(shared));  // a texture of its own: the old one goes
}

TEST_F(TextureManagerTest, TheExcludeListProtectsTheBaseNameWhateverTheExtension) {
    Ref<Array> excluded = Array::mutableArray();
    excluded->addObject(Value(String("texture_2x2.png")));
    constants_->setTextureGCExcludeList(excluded);
    const std::string path = kSceneData + "texture_2x2.q7i";
    const uint64_t key = TextureManager::loadImageFromDisk("texture_2x2.q7i", path);
    const Texture* texture = TextureManager::textureForTexKey(key);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2u);
    EXPECT_EQ(texture->reloadPath(), String(path));
    EXPECT_FALSE(CRTextureManager::instance().lookup(texture->crTexKey())->collectable());

    const uint64_t other = TextureManager::loadImageFromDisk("other.q7i", path);
    EXPECT_TRUE(CRTextureManager::instance().lookup(TextureManager::crTexKeyForTexKey(other))->collectable());
}

TEST_F(TextureManagerTest, AFailedLoadStillStoresATextureAndRecordsOneEvent) {
    const uint64_t key = TextureManager::loadImageFromDisk("missing.q7i", kSceneData + "missing.q7i", false);
    const Texture* texture = TextureManager::textureForTexKey(key);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->crTexKey(), 0u);
    EXPECT_FALSE(texture->bundled());
    const Ref<Array> events = GameContextBase::instance().changeEvents();
    ASSERT_TRUE(events);
    ASSERT_EQ(events->count(), 1u);
    const auto* event = (*events)[0].ptr<TextureLoadingErrorChangeEvent>();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->fileName, "missing.q7i");
}

TEST_F(TextureManagerTest, GarbageCollectionRequestsAreDroppedInTheBackground) {
    TextureManager::unloadUnusedTextures();
    EXPECT_EQ(crPendingGarbageCollectLevel(), 1);
    TextureManager::unloadAll();
    EXPECT_EQ(crPendingGarbageCollectLevel(), 2);
    TextureManager::preventBulkUnload();
    EXPECT_TRUE(crResetGarbageCollectClocksPending());
    crClearPendingGarbageCollectLevel();

    Application& app = Application::sharedApplication();
    app.launch(nullptr);
    app.enterBackground();
    ASSERT_TRUE(AppDelegateBase::isInBackground());
    TextureManager::unloadAll();
    TextureManager::unloadUnusedTextures();
    EXPECT_EQ(crPendingGarbageCollectLevel(), 0);
}

}  // namespace
