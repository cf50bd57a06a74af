#pragma once
// A fresh shell with a cache folder, a screen that may or may not take notices, a store
// that a test opens and prices, and item definitions in the game data.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/FakeGameControllerServices.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Notices/Notices.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

class NoticeTestStore : public StoreServices {
public:
    bool ready = false;
    std::set<std::string> validProducts;
    std::map<std::string, std::string> prices;
    bool readyForTransaction() const override { return ready; }
    bool isProductValid(const String& productId) const override { return validProducts.count(productId.str()) > 0; }
    String localizedPrice(const String& productId) const override {
        auto it = prices.find(productId.str());
        return it == prices.end() ? String() : String(it->second);
    }
};

class NoticeTestTutorial : public TutorialHelper {
public:
    bool inTutorial = false;
    bool isUserInTutorial() override { return inTutorial; }
};

class NoticesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(caches_.valid());
        Files::setCachesDirectory(caches_.path());
        SingletonSlot<ConfigManager>::reset();
        ConfigManager::instance().setC_CLIENT_VERSION("1.2.3");
        ConfigManager::instance().setC_DISABLE_MANIFEST(true);
        SingletonSlot<DownloadManager>::reset();
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
        context().setContentCdnVersion("7");
        screen_->supportsNotices = true;
        SingletonSlot<GameControllerServices>::install(screen_);
        SingletonSlot<StoreServices>::install(store_);
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        player_ = givePlayer();
    }
    void TearDown() override {
        RunLoop::main().cancelAll();
        SingletonSlot<DownloadManager>::reset();
        SingletonSlot<StoreServices>::reset();
        SingletonSlot<GameControllerServices>::reset();
        SingletonSlot<ConfigManager>::reset();
        Files::setCachesDirectory("");
        ShellTest::TearDown();
    }

    DownloadManager& downloads() { return DownloadManager::instance(); }

    // Puts the file in the cache and registers it.
    void cache(const char* name) {
        const std::string path = DownloadManager::pathForFullUrl(name, false).str();
        ASSERT_TRUE(Files::createDirectories(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(Files::writeFileAtomically(path, "picture", 7));
        Ref<Download> download = Download::downloadWithUrl(name, nullptr);
        ASSERT_TRUE(downloads().addToSavedFiles(name, name, download.get()));
        ASSERT_TRUE(downloads().isFileCached(name)) << name;
    }

    Ref<ItemBase> addItem(int32_t id, int64_t favorCost, const char* productId = nullptr) {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(id);
        item->setFavorCost(favorCost);
        if (productId) item->setInfo(Dictionary::mutableWith({{"product_id", Value(productId)}}));
        if (!context().items()) context().setItems(Dictionary::mutableDictionary());
        context().items()->setObject(Value(item), std::to_string(id));
        return item;
    }

    // A record made from JSON text, as the game data bring it.
    template <class T>
    Ref<T> parse(const char* json) {
        return parseTree(JsonParser::JSONValue(json)).as<T>();
    }

    TempDirectory caches_;
    Ref<FakeGameControllerServices> screen_ = make<FakeGameControllerServices>();
    Ref<NoticeTestStore> store_ = make<NoticeTestStore>();
    Ref<NoticeTestTutorial> tutorial_ = make<NoticeTestTutorial>();
    Ref<UserInfoBase> player_;
};
