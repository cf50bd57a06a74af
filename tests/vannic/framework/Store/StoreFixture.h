#pragma once
// The store manager against a scriptable platform store (FakeAppStore) and a server: the
// API fixture's scripted server, or the local game server with the sample world. The user
// defaults and the caches live in a fresh folder; the processing indicator is recorded.

#include <memory>
#include <string>
#include <vector>

#include "apps/devserver/DevServer.h"
#include "base/PAL/AppConstantsBase.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/FakeAppStore.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/Store/StoreManagerV2.h"
#include "vannic/framework/Store/StoreProduct.h"

// Records the processing indicator as the screens would show it.
class RecordingStoreServices : public StoreServices {
public:
    std::vector<bool> processing;
    void setProcessing(bool on) override { processing.push_back(on); }
    bool indicatorOn() const { return !processing.empty() && processing.back(); }
};

// A purchase screen: keeps what it is told and, as the game's screens do, switches the
// processing indicator off.
class RecordingPurchaseScreen : public Object, public StoreManagerDelegate {
public:
    std::vector<Ref<Dictionary>> responses;
    void processTransactionResponse(const Ref<Dictionary>& result) override {
        responses.push_back(result);
        StoreServices::instance().setProcessing(false);
    }
};

class StoreTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        Files::setUserDataDirectory(folder_.path());
        Files::setCachesDirectory(folder_ / "caches");
        UserDefaults::resetStandardUserDefaults();
        SingletonSlot<StoreServices>::install(storeServices_);
        SingletonSlot<AppStore>::install(platform_);
        SKPaymentQueue::resetInstance();
        StoreManager::resetInstance();
        constants_ = make<AppConstantsBase>();
        context().setAppConstants(constants_);
        player_ = givePlayer();
        player_->setFavorAmount(40);
    }
    void TearDown() override {
        StoreManager::resetInstance();
        SKPaymentQueue::resetInstance();
        SingletonSlot<AppStore>::reset();
        SingletonSlot<StoreServices>::reset();
        if (devServer_) devServer_->stop();
        ApiTest::TearDown();
        UserDefaults::resetStandardUserDefaults();
        Files::setCachesDirectory("");
        Files::setUserDataDirectory("");
    }

    // The local game server with the sample world, which the client now talks to.
    void useDevServer(bool testStore = false) {
        DevServer::Options options;
        options.worldDirectory = LUMORA_SOURCE_DIR "/apps/devserver/world";
        options.testStore = testStore;
        devServer_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(devServer_->start(error)) << error;
        ConfigManager::instance().setC_BASE_HOST(String(devServer_->hostAndPort()));
    }

    // A catalogue record as the game data's "storeProductInfos" carry it.
    static Ref<StoreProduct> record(const char* id, double basePrice, double discount = 0, bool qa = false) {
        Ref<StoreProduct> product = make<StoreProduct>();
        product->setProductId(id);
        product->setBasePrice(basePrice);
        product->setDiscount(discount);
        product->setQaProduct(qa);
        product->setProductType(10);
        return product;
    }
    void giveCatalogue(std::initializer_list<Ref<StoreProduct>> records) {
        Ref<Dictionary> infos = Dictionary::mutableDictionary();
        Ref<Dictionary> ids = Dictionary::mutableDictionary();
        for (const Ref<StoreProduct>& r : records) {
            infos->setObject(Value(r), r->productId());
            ids->setObject(Value(r->productId()), r->productId());
        }
        context().setStoreProductInfos(Mutable<Dictionary>(infos));
        context().setStoreProductIdsPerType(Mutable<Dictionary>(Dictionary::mutableWith({{Value("10"), Value(ids)}})));
    }
    // The catalogue asked about and the store's answer taken.
    StoreManager& readyStore() {
        StoreManager& store = StoreManager::instance();
        store.refreshWithNewGameData(Dictionary::with({{Value("storeProductInfos"), Value(context().storeProductInfos())}}));
        RunLoop::main().runOnce();
        return store;
    }
    // Runs the main loop until every call was answered and delivered.
    void settle() {
        ASSERT_TRUE(settled());
        for (int i = 0; i < 5; ++i) RunLoop::main().runOnce();
    }

    TempDirectory folder_;
    Ref<RecordingStoreServices> storeServices_ = make<RecordingStoreServices>();
    Ref<FakeAppStore> platform_ = make<FakeAppStore>();
    Ref<AppConstantsBase> constants_;
    Ref<UserInfoBase> player_;
    std::unique_ptr<DevServer> devServer_;
};
