// The game's store in the whole object graph against the local game server: the log-in's
// catalogue makes the store manager; the platform store of this system sells nothing, so it
// is never ready and sends nothing. Outside production a purchase goes through the test
// store's alert to the server, which grants it in its test-store mode.

#include "tests/apps/client/GameAgainstServer.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/UIAlertView.h"
#include "vannic/framework/Store/StoreManager.h"

namespace {

class StoreAgainstServer : public GameAgainstServer {
protected:
    StoreAgainstServer() { testStore_ = true; }
    void TearDown() override {
        for (const Ref<UIAlertView>& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        StoreManager::resetInstance();
        GameAgainstServer::TearDown();
    }
};

class PurchaseScreen : public Object, public StoreManagerDelegate {
public:
    std::vector<Ref<Dictionary>> responses;
    void processTransactionResponse(const Ref<Dictionary>& result) override { responses.push_back(result); }
};

TEST_F(StoreAgainstServer, TheCatalogueMakesTheStoreAndATestPurchaseIsGrantedByTheServer) {
    StoreManager* store = StoreManager::existing();
    ASSERT_TRUE(store) << "made once the log-in's game data carried the catalogue";
    EXPECT_EQ(store->products()->count(), 3u) << "no platform product came, so nothing was cleaned";
    EXPECT_TRUE(store->hasProductsOnSale());
    EXPECT_FALSE(StoreManager::testStoreEnabled()) << "the client launches as a production client";
    EXPECT_FALSE(store->readyForTransaction());
    EXPECT_FALSE(store->isProductValid("com.tavrel.prod.gems.p500"));
    EXPECT_TRUE(store->transactions()->isEmpty());
    const auto methods = server_->calledMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "processAppleStoreTransactions"), 0);

    // A non-production client: the catalogue taken again comes with the test products.
    ConfigManager::instance().setC_ENV_LOCAL(true);
    ConfigManager::instance().setC_USE_QA_IAP(true);
    store->refreshWithNewGameData(Dictionary::with({{Value("storeProductInfos"), Value(1)}}));
    EXPECT_TRUE(store->readyForTransaction()) << "every product of the world is a test product";

    Ref<PurchaseScreen> screen = make<PurchaseScreen>();
    store->buyQAItem("com.tavrel.prod.gems.p1200", 1, screen);
    const auto alerts = UIAlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->clickButtonAtIndex(1);
    ASSERT_TRUE(runUntil([&] { return !screen->responses.empty(); }, 10));
    EXPECT_TRUE(screen->responses[0]->boolForKey("success"));
    EXPECT_EQ(server_->grantedTransactions().size(), 1u);
    EXPECT_EQ(GameContextBase::instance().userInfo()->favorAmount(), 1240);
    EXPECT_EQ(server_->favorBalance(""), 1240);
}

}  // namespace
