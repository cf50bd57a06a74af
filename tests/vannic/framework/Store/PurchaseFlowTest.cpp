// Purchases from the platform store to the server's grant: the client, the local game
// server with the sample world and the scriptable platform store; and the rules of the
// server's answer against a scripted server.

#include "apps/devserver/ReceiptCheck.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Store/StoreFixture.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Store/ReceiptCache.h"

namespace {

constexpr const char* kGems500 = "com.tavrel.prod.gems.p500";

class PurchaseFlow : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        platform_->sell(kGems500, 4.99, "en_US");
        platform_->sell("com.tavrel.prod.gems.p100", 0.99, "en_US");
        giveCatalogue({record(kGems500, 4.99), record("com.tavrel.prod.gems.p100", 0.99)});
    }
    // A purchase as a screen starts it: indicator on, then the store manager.
    Ref<RecordingPurchaseScreen> buy(const char* productId, int32_t quantity = 1) {
        Ref<RecordingPurchaseScreen> screen = make<RecordingPurchaseScreen>();
        storeServices_->setProcessing(true);
        StoreManager::instance().buyItem(productId, quantity, screen);
        return screen;
    }
    std::vector<Ref<Dictionary>> sentRecords(size_t request) {
        const auto requests = server_.requests();
        if (request >= requests.size()) return {};
        Ref<Dictionary> p = parameters(requests[request]);
        Ref<Array> records = p ? JsonParser::JSONValue(p->stringForKey("transactions").view()).as<Array>() : nullptr;
        std::vector<Ref<Dictionary>> out;
        if (records)
            for (const Value& r : *records) out.push_back(r.as<Dictionary>());
        return out;
    }
};

// Golden value from `openssl dgst -sha256 -hmac fake-store-test-key`.
TEST_F(PurchaseFlow, ReceiptsAreSignedAsTheServerChecksThem) {
    const char* golden = "9a1d425e859c897317747149b55f82093123413f7c544f127a01ac58cf0656cf";
    EXPECT_EQ(FakeAppStore::signature("v1|1000000001|com.tavrel.prod.gems.p500|1", FakeAppStore::kServerTestKey), golden);
    EXPECT_EQ(receiptSignature("v1|1000000001|com.tavrel.prod.gems.p500|1", "fake-store-test-key"), golden);
    EXPECT_EQ(platform_->receipt("1000000001", kGems500, 1)->view(),
              std::string("v1|1000000001|com.tavrel.prod.gems.p500|1|") + golden);
}

TEST_F(PurchaseFlow, APurchaseIsGrantedByTheServerThenFinishedOnce) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
    useDevServer();
    readyStore();
    LogCapture log;
    NotificationLog confirmed("iapConfirmedNotification");
    Ref<RecordingPurchaseScreen> screen = buy(kGems500);
    settle();
    EXPECT_EQ(confirmed.posts.size(), 1u);

    EXPECT_EQ(devServer_->grantedTransactions(), std::vector<std::string>{"1000000001"});
    EXPECT_EQ(player_->favorAmount(), 540) << "the balance comes from the server's answer";
    EXPECT_EQ(platform_->finished(), std::vector<std::string>{"1000000001"});
    EXPECT_TRUE(StoreManager::instance().transactions()->isEmpty());
    EXPECT_TRUE(StoreManager::cachedTransactions()->isEmpty());
    EXPECT_FALSE(Files::fileExists(ReceiptCache::path().view())) << "the receipt leaves the secure cache";
    ASSERT_EQ(screen->responses.size(), 1u);
    ASSERT_TRUE(screen->responses[0]);
    EXPECT_TRUE(screen->responses[0]->boolForKey("success"));
    EXPECT_FALSE(storeServices_->indicatorOn());
    EXPECT_FALSE(StoreManager::instance().delegate()) << "cleared once told";
    const std::string receipt = platform_->receipt("1000000001", kGems500, 1)->description().str();
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(receipt), std::string::npos) << line;
        EXPECT_EQ(line.find("v1|"), std::string::npos) << line;
    }

    // The same record sent again, as a forger would, grants nothing.
    Ref<SKPaymentTransaction> replay = make<SKPaymentTransaction>();
    replay->setTransactionIdentifier("1000000001");
    replay->setTransactionState(SKPaymentTransactionStatePurchased);
    Ref<SKPayment> payment = make<SKPayment>();
    payment->setProductIdentifier(kGems500);
    replay->setPayment(payment);
    replay->setTransactionReceipt(platform_->receipt("1000000001", kGems500, 1));
    Ref<ResultCollector> results = make<ResultCollector>();
    api().processAppleStoreTransactions(
        StoreManager::instance().getJsonForTransactions(*Dictionary::with({{Value("1000000001"), Value(replay)}})), results);
    settle();
    ASSERT_EQ(results->results.size(), 1u);
    EXPECT_FALSE(results->results[0]->boolForKey("success"));
    EXPECT_EQ(player_->favorAmount(), 540);
    EXPECT_EQ(devServer_->grantedTransactions().size(), 1u);
}

TEST_F(PurchaseFlow, ForgedAndTamperedReceiptsGrantNothing) {
    useDevServer();
    readyStore();
    platform_->setReceiptKey("wrong-key");
    Ref<RecordingPurchaseScreen> screen = buy(kGems500);
    settle();
    EXPECT_TRUE(devServer_->grantedTransactions().empty());
    EXPECT_EQ(player_->favorAmount(), 40);
    ASSERT_EQ(screen->responses.size(), 1u);
    EXPECT_FALSE(screen->responses[0]->boolForKey("success"));
    EXPECT_EQ(platform_->finished(), std::vector<std::string>{"1000000001"}) << "judged and refused for good";

    // A genuine receipt of the cheap product, sent as the dear one.
    const struct {
        const char* receiptProduct;
        const char* receiptQuantity;
        const char* recordProduct;
        const char* recordQuantity;
        bool valid;
    } cases[] = {
        {kGems500, "1", kGems500, "1", true},
        {"com.tavrel.prod.gems.p100", "1", kGems500, "1", false},
        {kGems500, "1", kGems500, "5", false},
        {kGems500, "0", kGems500, "0", false},
    };
    for (const auto& c : cases) {
        const std::string body = std::string("v1|77|") + c.receiptProduct + "|" + c.receiptQuantity;
        Ref<Dictionary> r = Dictionary::with({{Value("transactionIdentifier"), Value("77")},
                                              {Value("productIdentifier"), Value(c.recordProduct)},
                                              {Value("quantity"), Value(c.recordQuantity)},
                                              {Value("status"), Value("purchased")},
                                              {Value("transactionReceipt"),
                                               Value(Data::withString(body + "|" + FakeAppStore::signature(body, "fake-store-test-key"))->description())}});
        EXPECT_EQ(checkPurchaseRecord(*r, "fake-store-test-key", false).valid, c.valid) << c.receiptProduct << " " << c.recordQuantity;
    }
}

TEST_F(PurchaseFlow, AnOpenPurchaseIsVerifiedAtTheNextStartAndGrantedOnce) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
    useDevServer();
    readyStore();
    api().setIsOnline(false);
    Ref<RecordingPurchaseScreen> screen = buy(kGems500);
    settle();
    ASSERT_EQ(screen->responses.size(), 1u);
    EXPECT_FALSE(screen->responses[0]) << "offline: told with nothing";
    EXPECT_FALSE(storeServices_->indicatorOn());
    EXPECT_EQ(StoreManager::cachedTransactions()->count(), 1u);
    EXPECT_TRUE(platform_->finished().empty());

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // The client stops; the next start observes the queue anew.
        StoreManager::resetInstance();
        SKPaymentQueue::resetInstance();
        api().setIsOnline(true);
        StoreManager::instance();
        settle();
        EXPECT_EQ(devServer_->grantedTransactions(), std::vector<std::string>{"1000000001"});
        EXPECT_EQ(player_->favorAmount(), 540);
        EXPECT_EQ(platform_->finished(), std::vector<std::string>{"1000000001"});
        EXPECT_TRUE(StoreManager::cachedTransactions()->isEmpty());
    }
}

TEST_F(PurchaseFlow, OnlyTheTransactionsTheAnswerListsAreFinished) {
    int calls = 0;
    server_.setHandler([&calls](const FixtureServer::Request&, httplib::Response& res) {
        ++calls;
        answerJson(res, calls == 1 ? R"({"callResult":{"success":1,"processedIds":["1000000001"]}})"
                                   : R"({"callResult":{"success":0,"processedIds":[]}})");
    });
    readyStore();
    platform_->holdReports(true);
    buy(kGems500);
    buy("com.tavrel.prod.gems.p100");
    RunLoop::main().runOnce();
    platform_->holdReports(false);
    settle();
    ASSERT_EQ(sentRecords(0).size(), 2u) << "one call for both";
    EXPECT_EQ(platform_->finished(), std::vector<std::string>{"1000000001"});
    EXPECT_EQ(StoreManager::instance().transactions()->count(), 1u);
    Ref<Dictionary> cache = StoreManager::cachedTransactions();
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_TRUE(cache->containsKey("1000000002"));

    buy(kGems500);
    settle();
    std::vector<std::string> resent;
    for (const Ref<Dictionary>& r : sentRecords(1)) resent.push_back(r->stringForKey("transactionIdentifier").str());
    EXPECT_EQ(resent, (std::vector<std::string>{"1000000002", "1000000003"})) << "the unconfirmed one goes again";
    EXPECT_EQ(platform_->finished().size(), 1u) << "\"success\" NO with nothing listed finishes nothing";
}

TEST_F(PurchaseFlow, ATransactionWithoutIdentifierIsNoKey) {
    server_.setHandler([](const FixtureServer::Request&, httplib::Response& res) { answerJson(res, R"({"callResult":{"success":1}})"); });
    readyStore();
    LogCapture log;
    platform_->scriptNext(FakeAppStore::Outcome::FailWithoutIdentifier);
    platform_->scriptNext(FakeAppStore::Outcome::PurchaseWithoutIdentifier);
    platform_->scriptNext(FakeAppStore::Outcome::Defer);
    for (int i = 0; i < 3; ++i) buy(kGems500);
    settle();
    EXPECT_EQ(platform_->finished(), std::vector<std::string>{""}) << "the failed one only";
    EXPECT_EQ(platform_->unfinishedTransactions()->count(), 2u) << "the others stay with the platform";
    EXPECT_TRUE(StoreManager::instance().transactions()->isEmpty());
    EXPECT_TRUE(StoreManager::cachedTransactions()->isEmpty());
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_EQ(log.count(), 3u);
}

TEST_F(PurchaseFlow, AMissingProductOrIdentifierStopsThePurchaseAtOnce) {
    readyStore();
    for (const char* id : {"", "com.x.not.sold"}) {
        Ref<RecordingPurchaseScreen> screen = buy(id);
        settle();
        EXPECT_FALSE(storeServices_->indicatorOn()) << id;
        EXPECT_TRUE(screen->responses.empty()) << id;
    }
    EXPECT_TRUE(platform_->payments().empty());
}

// A pack sold for real money is bought through the store manager; its contents come with
// the server's answer, which ends the purchase manager's processing indicator.
TEST_F(PurchaseFlow, ARealMoneyPackIsBoughtThroughTheStoreAndGrantedByTheServer) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
    useDevServer();
    readyStore();
    Ref<ItemBase> pack = make<ItemBase>();
    pack->setId(950);
    pack->setFavorCost(1000);  // never checked: the platform store takes the money
    pack->setInfo(Mutable<Dictionary>(Dictionary::mutableWith({{"product_id", kGems500}, {"pack", Dictionary::with({{"cash", 9}})}})));
    context().setItems(Mutable<Dictionary>(Dictionary::mutableWith({{"950", Value(pack)}})));
    SingletonSlot<PurchaseManagerRoot>::install(make<PurchaseManagerBase>());
    PurchaseManagerRoot::instance().buyPack(950);
    EXPECT_TRUE(storeServices_->indicatorOn());
    settle();
    EXPECT_EQ(devServer_->grantedTransactions(), std::vector<std::string>{"1000000001"});
    EXPECT_EQ(player_->favorAmount(), 540) << "the balance comes from the server's answer";
    EXPECT_FALSE(storeServices_->indicatorOn());
    Ref<Array> queued = context().changeEvents();
    EXPECT_TRUE(!queued || queued->isEmpty()) << "no shortfall and no game-currency purchase recorded";
    SingletonSlot<PurchaseManagerRoot>::reset();
}

// ---- the test store ----

class TestStore : public PurchaseFlow {
protected:
    void SetUp() override {
        PurchaseFlow::SetUp();
        ConfigManager::instance().setC_USE_QA_IAP(true);
        UIAlertView::visibleAlerts();
    }
    void TearDown() override {
        for (const Ref<UIAlertView>& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        PurchaseFlow::TearDown();
    }
    Ref<UIAlertView> onlyAlert() {
        auto alerts = UIAlertView::visibleAlerts();
        return alerts.size() == 1 ? alerts[0] : nullptr;
    }
};

// The test store's products are titled as their records are and priced in dollars, as the
// platform's test store sells; a record without a title gives an untitled product.
TEST_F(TestStore, ItsProductsCarryTheRecordsTitleAndDollarPrices) {
    Ref<StoreProduct> titled = record("g.p100", 0.99, 0, true);
    titled->setDisplayInfo(Dictionary::with({{Value("titleLabel"), Value("Gem Pouch")}}));
    giveCatalogue({titled, record("g.p500", 4.99, 0, true)});
    StoreManager& store = readyStore();
    Ref<StoreProduct> pouch = store.products()->objectForKey("g.p100").as<StoreProduct>();
    Ref<StoreProduct> sack = store.products()->objectForKey("g.p500").as<StoreProduct>();
    ASSERT_TRUE(pouch && pouch->product() && sack && sack->product());
    EXPECT_EQ(pouch->product()->localizedTitle().str(), "Gem Pouch");
    EXPECT_EQ(sack->product()->localizedTitle().str(), "");
    EXPECT_EQ(StoreManager::localizedPrice(*pouch).str(), "$0.99");
    EXPECT_EQ(StoreManager::localizedPrice(*sack).str(), "$4.99");
}

TEST_F(TestStore, YepSendsOneTestPurchaseWhichTheServerGrantsInItsTestMode) {
    useDevServer(true);
    giveCatalogue({record(kGems500, 4.99, 0, true), record("com.tavrel.prod.gems.p100", 0.99)});
    StoreManager& store = readyStore();
    EXPECT_EQ(platform_->productRequests(), 0u) << "the test store asks the platform nothing";
    EXPECT_FALSE(store.readyForTransaction()) << "a record without a test product has none";
    EXPECT_EQ(store.productsOfType(10)->count(), 1u);

    Ref<RecordingPurchaseScreen> screen = make<RecordingPurchaseScreen>();
    store.buyQAItem(kGems500, 2, screen);
    Ref<UIAlertView> alert = onlyAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "QA IAP");
    EXPECT_EQ(alert->message(), "Purchase 2 com.tavrel.prod.gems.p500?");
    alert->clickButtonAtIndex(1);
    EXPECT_TRUE(storeServices_->indicatorOn());
    settle();
    ASSERT_EQ(screen->responses.size(), 1u);
    EXPECT_TRUE(screen->responses[0]->boolForKey("success"));
    EXPECT_EQ(player_->favorAmount(), 540) << "one of the product, whatever the alert showed";
    ASSERT_EQ(devServer_->grantedTransactions().size(), 1u);
    EXPECT_EQ(devServer_->grantedTransactions()[0].rfind("QA_", 0), 0u);
    EXPECT_FALSE(storeServices_->indicatorOn());
}

TEST_F(TestStore, TheTestRecordCarriesOneOfTheAlertsProduct) {
    server_.setHandler([](const FixtureServer::Request&, httplib::Response& res) { answerJson(res, R"({"callResult":{"success":1}})"); });
    context().userInfo()->setTimeSkew(1400000000 - AppDelegateBase::absoluteTimeGetCurrent());
    NotificationLog confirmed("iapConfirmedNotification");
    Ref<RecordingPurchaseScreen> screen = make<RecordingPurchaseScreen>();
    StoreManager::instance().buyQAItem("com.x.odd id?", 3, screen);
    ASSERT_TRUE(onlyAlert());
    EXPECT_EQ(onlyAlert()->message(), "Purchase 3 com.x.odd id??");
    onlyAlert()->clickButtonAtIndex(1);
    settle();
    EXPECT_EQ(confirmed.posts.size(), 1u);
    const std::vector<Ref<Dictionary>> records = sentRecords(0);
    ASSERT_EQ(records.size(), 1u);
    const Ref<Dictionary>& r = records[0];
    EXPECT_EQ(r->stringForKey("productIdentifier"), "com.x.odd id?") << "kept, not read back from the message";
    EXPECT_EQ(r->stringForKey("quantity"), "1");
    EXPECT_EQ(r->stringForKey("localPrice"), "");
    EXPECT_EQ(r->stringForKey("status"), "purchased");
    EXPECT_EQ(r->stringForKey("transactionReceipt"), "QA PURCHASE RECEIPT");
    EXPECT_EQ(r->stringForKey("date"), "2014-05-13 16:53:20 +0000");
    EXPECT_EQ(r->stringForKey("transactionIdentifier").str().rfind("QA_", 0), 0u);
    EXPECT_EQ(r->count(), 8u);
    ASSERT_EQ(screen->responses.size(), 1u);
    EXPECT_FALSE(StoreManager::instance().delegate()) << "told and cleared as for real purchases";
    Ref<Array> another = JsonParser::JSONValue(StoreManager::instance().getQATransactionJson("x").view()).as<Array>();
    EXPECT_NE(r->stringForKey("transactionIdentifier"), another->objectAtIndex(0).as<Dictionary>()->stringForKey("transactionIdentifier"));
}

TEST_F(TestStore, NopeAnswersNoAndTheServerRefusesTestPurchasesOutsideItsTestMode) {
    useDevServer(false);
    readyStore();
    Ref<RecordingPurchaseScreen> screen = make<RecordingPurchaseScreen>();
    StoreManager::instance().buyQAItem(kGems500, 1, screen);
    ASSERT_TRUE(onlyAlert());
    onlyAlert()->clickButtonAtIndex(0);
    ASSERT_EQ(screen->responses.size(), 1u);
    EXPECT_EQ(screen->responses[0]->count(), 1u);
    EXPECT_FALSE(screen->responses[0]->boolForKey("success"));
    EXPECT_TRUE(devServer_->calledMethods().empty());

    StoreManager::instance().buyQAItem(kGems500, 1, screen);
    onlyAlert()->clickButtonAtIndex(1);
    settle();
    ASSERT_EQ(screen->responses.size(), 2u);
    EXPECT_FALSE(screen->responses[1]->boolForKey("success"));
    EXPECT_TRUE(devServer_->grantedTransactions().empty());
    EXPECT_EQ(player_->favorAmount(), 40);
}

TEST_F(TestStore, ProductionTurnsItOff) {
    ConfigManager::instance().setC_ENV_PROD(true);
    EXPECT_FALSE(StoreManager::testStoreEnabled());
    giveCatalogue({record(kGems500, 4.99, 0, true)});
    StoreManager& store = readyStore();
    EXPECT_EQ(platform_->productRequests(), 1u) << "the platform store is asked";
    Ref<RecordingPurchaseScreen> screen = make<RecordingPurchaseScreen>();
    store.buyQAItem(kGems500, 1, screen);
    EXPECT_FALSE(onlyAlert());
    ASSERT_EQ(screen->responses.size(), 1u) << "refused at once, so the indicator goes off";
    EXPECT_FALSE(screen->responses[0]->boolForKey("success"));
    // A record's test flag never chooses the test store.
    store.buyItem(kGems500, 1, screen);
    settle();
    EXPECT_EQ(platform_->payments().size(), 1u);
}

}  // namespace
