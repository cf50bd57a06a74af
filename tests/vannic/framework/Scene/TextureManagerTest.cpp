// The texture registry on the recording GL table: atlas coordinate files, textures made from
// images and files, replacement and removal of render-core textures, the garbage-collection
// exclude list, failed loads, the background rule, and files requested from a recording
// content layer and loaded when they arrive.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringExtensionsPal.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIGeometry.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Scene/RecordingTextureServices.h"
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

class TextureRequestTest : public TextureManagerTest {
protected:
    void SetUp() override {
        TextureManagerTest::SetUp();
        SingletonSlot<TextureServices>::install(services_);
        SingletonSlot<ConfigManager>::reset();
        ConfigManager::instance().setC_APPEND_TEXTURE_DOWNLOAD_URL(true);
        GameContextBase::instance().setContentCdnVersion("7");
        setConstant("itemImagePath", "https://cdn.test/items/");
        setConstant("animationsImagePath", "https://cdn.test/anims/");
    }
    void TearDown() override {
        SingletonSlot<TextureServices>::reset();
        SingletonSlot<ConfigManager>::reset();
        TextureManagerTest::TearDown();
    }
    void setConstant(const char* name, const char* value) {
        ASSERT_TRUE(setValueForKey(*constants_, Value(String(value)), name)) << name;
    }

    Ref<RecordingTextureServices> services_ = make<RecordingTextureServices>();
    const std::string picture_ = kSceneData + "texture_2x2.q7i";
};

TEST_F(TextureRequestTest, TwoRequestsForAFileOnItsWayShareOneKeyAndOneRenderCoreTexture) {
    // Looking and removing ask for nothing.
    EXPECT_FALSE(TextureManager::isTextureLoaded("texture_2x2.q7i"));
    TextureManager::removeTexture("texture_2x2.q7i");
    EXPECT_TRUE(services_->requests.empty());

    const uint64_t key = TextureManager::texKeyForTexFile("texture_2x2.q7i");
    EXPECT_EQ(TextureManager::texKeyForTexFile("texture_2x2.q7i"), key);
    const uint32_t reserved = TextureManager::reservedCrTexKeyForTexKey(key);
    ASSERT_NE(reserved, 0u);
    EXPECT_EQ(TextureManager::textureForTexKey(key), nullptr);  // nothing to draw yet
    ASSERT_EQ(services_->requests.size(), 2u);
    for (const auto& request : services_->requests) EXPECT_EQ(request.url, "https://cdn.test/items/texture_2x2.q7i?v=7");

    // Both requests are answered (the content layer may tell each of them): one texture stays.
    for (const auto& request : services_->requests) RecordingTextureServices::deliver(request, picture_);
    const Texture* texture = TextureManager::textureForTexKey(key);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->crTexKey(), reserved);
    EXPECT_EQ(texture->width(), 2u);
    EXPECT_TRUE(crTextureExists(reserved));
    EXPECT_EQ(TextureManager::textureCount(), 1u);

    // A loaded file is not asked for again.
    EXPECT_EQ(TextureManager::texKeyForTexFile("texture_2x2.q7i"), key);
    EXPECT_EQ(services_->requests.size(), 2u);

    // Removal frees the render-core texture; a later request reserves a live one.
    TextureManager::removeTexture("texture_2x2.q7i");
    EXPECT_FALSE(crTextureExists(reserved));
    EXPECT_EQ(TextureManager::reservedCrTexKeyForTexKey(key), 0u);
    TextureManager::texKeyForTexFile("texture_2x2.q7i");
    EXPECT_TRUE(crTextureExists(TextureManager::reservedCrTexKeyForTexKey(key)));
    EXPECT_EQ(services_->requests.size(), 3u);
}

TEST_F(TextureRequestTest, TheTextureIsStoredUnderTheNameItWasAskedFor) {
    struct Case {
        const char* name;
        bool append;
        const char* manifestUrl;
        const char* expectedUrl;
    } cases[] = {
        {"house.q7i", true, "", "https://cdn.test/items/house.q7i?v=7"},  // the folder before it, the file name back
        {"house.q7i", false, "", "house.q7i"},
        {"ads_banner.q7i", true, "", "ads_banner.q7i"},
        {"house.q7i", true, "https://cdn.test/manifest.sqlite", "house.q7i"},  // the manifest knows where it is
        {"https://cdn.test/art/house.q7i", false, "", "https://cdn.test/art/house.q7i"},
    };
    for (const Case& c : cases) {
        TextureManager::reset();
        services_->requests.clear();
        ConfigManager::instance().setC_APPEND_TEXTURE_DOWNLOAD_URL(c.append);
        setConstant("manifestUrl", c.manifestUrl);
        const uint64_t key = TextureManager::texKeyForTexFile(c.name);
        ASSERT_EQ(services_->requests.size(), 1u) << c.name;
        EXPECT_EQ(services_->requests[0].url, c.expectedUrl) << c.name;
        RecordingTextureServices::deliver(services_->requests[0], picture_);
        EXPECT_TRUE(TextureManager::isTextureLoaded(c.name)) << c.expectedUrl;
        EXPECT_EQ(TextureManager::textureCount(), 1u) << c.expectedUrl;
        EXPECT_EQ(TextureManager::crTexKeyForTexKey(key), TextureManager::reservedCrTexKeyForTexKey(key));
    }
}

TEST_F(TextureRequestTest, AnAtlasPictureIsStoredUnderTheAtlasName) {
    const uint64_t key = TextureManager::texKeyForTexAtlas("icons", "iconSheet.q7i", String());
    EXPECT_EQ(key, Q7hash(String("icons")));
    ASSERT_EQ(services_->requests.size(), 1u);
    EXPECT_EQ(services_->requests[0].url, "https://cdn.test/items/iconSheet.q7i?v=7");
    RecordingTextureServices::deliver(services_->requests[0], picture_);
    ASSERT_NE(TextureManager::textureForTexKey(key), nullptr);
    EXPECT_EQ(TextureManager::crTexKeyForTexKey(key), TextureManager::reservedCrTexKeyForTexKey(key));
    EXPECT_EQ(TextureManager::textureForTexKey(Q7hash(String("iconSheet.q7i"))), nullptr);
    // Loaded: the key without a new request.
    EXPECT_EQ(TextureManager::texKeyForTexAtlas("icons", "iconSheet.q7i", String()), key);
    EXPECT_EQ(services_->requests.size(), 1u);
}

TEST_F(TextureRequestTest, AFileThatArrivesBrokenStillGetsItsTextureAndOneEvent) {
    TempDirectory files;
    std::ofstream(files / "broken.q7i") << "not a picture";
    const uint64_t key = TextureManager::texKeyForTexFile("broken.q7i");
    ASSERT_EQ(services_->requests.size(), 1u);
    RecordingTextureServices::deliver(services_->requests[0], files / "broken.q7i");
    ASSERT_NE(TextureManager::textureForTexKey(key), nullptr);
    const Ref<Array> events = GameContextBase::instance().changeEvents();
    ASSERT_TRUE(events && events->count() == 1u);
    EXPECT_EQ((*events)[0].ptr<TextureLoadingErrorChangeEvent>()->fileName, "broken.q7i");
}

TEST_F(TextureRequestTest, ACoordinateFileIsAskedForOnceWhileOnItsWayAndReadWhenItArrives) {
    const String address("https://cdn.test/anims/atlas.txt?v=7");
    EXPECT_EQ(TextureManager::texCoordsFromFile("atlas.txt", String()), nullptr);
    ASSERT_EQ(services_->requests.size(), 1u);
    EXPECT_EQ(services_->requests[0].url, address.str());
    services_->started.insert(address.str());
    EXPECT_EQ(TextureManager::texCoordsFromFile("atlas.txt", String()), nullptr);
    EXPECT_EQ(services_->requests.size(), 1u);

    TempDirectory files;
    std::ofstream(files / "atlas.txt") << "2\nA\n0 0 0.5 0.5\nB\n0.5 0.5 0.5 0.5\n";
    RecordingTextureServices::deliver(services_->requests[0], files / "atlas.txt");
    const Ref<Dictionary> table = TextureManager::texCoordsFromFile("atlas.txt", String());
    ASSERT_TRUE(table);
    EXPECT_EQ(rectOf(*table, "B"), (Rect{{0.5, 0}, {0.5, 0.5}}));
    EXPECT_EQ(TextureManager::textureCount(), 0u);  // a table, not a texture
}

TEST_F(TextureRequestTest, TheGameLoadsShippedCopiesAtOnceAndAnItemAsksForItsFiles) {
    services_->bundled["texture_2x2.q7i"] = picture_;
    services_->bundled["gone.q7i"] = kSceneData + "gone.q7i";  // listed but not on disk
    Ref<Array> game = Array::mutableArray();
    for (const char* name : {"texture_2x2.q7i", "gone.q7i", "unshipped.q7i", "empty"}) game->addObject(Value(name));
    TextureManager::preloadGame(game.get());
    EXPECT_TRUE(TextureManager::isTextureLoaded("texture_2x2.q7i"));
    EXPECT_TRUE(TextureManager::textureForTexKey(Q7hash(String("texture_2x2.q7i")))->bundled());
    EXPECT_EQ(TextureManager::textureCount(), 1u);
    EXPECT_TRUE(services_->requests.empty());

    Ref<Array> item = Array::mutableArray();
    for (const char* name : {"statue.q7i", "statue_halo.q7i", "empty"}) item->addObject(Value(name));
    TextureManager::preloadItem(item.get());
    EXPECT_EQ(services_->requests.size(), 2u);
}

TEST_F(TextureRequestTest, AFileOutOfABundleIsLoadedUnderItsNameWhenTheBundleHasArrived) {
    TextureManager::loadTexture("empty", "art");
    TextureManager::loadTexture("texture_2x2.q7i", "art");
    ASSERT_EQ(services_->requests.size(), 1u);
    EXPECT_EQ(services_->requests[0].url, "texture_2x2.q7i");
    EXPECT_EQ(services_->requests[0].package, "art");
    EXPECT_FALSE(TextureManager::isTextureLoaded("texture_2x2.q7i"));
    RecordingTextureServices::deliver(services_->requests[0], picture_);
    EXPECT_TRUE(TextureManager::isTextureLoaded("texture_2x2.q7i"));
}

TEST_F(TextureRequestTest, ADynamicAtlasGetsAnEmptyTextureOfItsOwnAndIsNotFetched) {
    TextureManager::load("dynamicTex_avatars");
    const Texture* texture = TextureManager::textureForTexKey(Q7hash(String("dynamicTex_avatars")));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->reloadPath(), "dynamicTex_avatars");
    EXPECT_TRUE(crTextureExists(texture->crTexKey()));
    EXPECT_TRUE(services_->requests.empty());
    TextureManager::load("plain.q7i");
    EXPECT_EQ(services_->requests.size(), 1u);
}

}  // namespace
