// The game's store in the whole object graph against the local game server: packs bought
// for gems, recorded, charged and granted once on both sides; and real money: the log-in's
// catalogue makes the store manager; the platform store of this system sells nothing, so it
// is never ready and sends nothing. Outside production a purchase goes through the test
// store's alert to the server, which grants it in its test-store mode.

#include "tests/apps/client/GameAgainstServer.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/UIAlertView.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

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
    EXPECT_EQ(store->products()->count(), 6u) << "the three packs and their sale products: no platform product came, so nothing was cleaned";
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

namespace {

// Packs of the sample world bought through the dialog action servers and notices carry: the
// game's purchase manager checks, records, pays and grants; the server charges and grants
// once from the record alone.
class PacksAgainstServer : public GameAgainstServer {
protected:
    static int64_t stored(int32_t itemId) { return BoardManagerBase::instance().numberOfItemsInStorage(itemId); }
    int64_t serverStored(const Ref<Dictionary>& state, int32_t itemId) const {
        Ref<Dictionary> items = state->dictionaryForKey("storedItems");
        Ref<Dictionary> record = items ? items->dictionaryForKey(std::to_string(itemId)) : nullptr;
        return record ? record->longLongForKey("count") : 0;
    }
};

TEST_F(PacksAgainstServer, AnUnaffordablePackSendsItsShortfallOnceAndAnAffordableOneIsChargedAndGrantedOnce) {
    UserInfoBase& player = *GameContextBase::instance().userInfo();
    ASSERT_EQ(player.favorAmount(), 40);
    const int64_t cash = player.cash(), food = player.food(), timber = stored(2201), rope = stored(2202);

    // 500 gems for the grand pack: refused where the player asked.
    EXPECT_TRUE(DialogManagerBase::instance().handleAction("TavrelApi:buyPack:1902"));
    ASSERT_TRUE(runUntil([&] { return !received(",cao,").empty(); }, 10));
    runUntil([&] { return queued().empty() && pending().empty(); }, 5);
    EXPECT_EQ(received(",cao,"), std::vector<std::string>{received(",cao,")[0]});
    EXPECT_NE(received(",cao,")[0].find(",cao,13,fp,500,1,1902"), std::string::npos) << received(",cao,")[0];
    EXPECT_TRUE(received(",bpac,").empty());
    EXPECT_EQ(player.favorAmount(), 40);
    EXPECT_EQ(player.cash(), cash);
    EXPECT_EQ(player.food(), food);
    EXPECT_EQ(stored(2202), rope);
    Ref<Dictionary> server = server_->purchasedState("");
    EXPECT_EQ(server->dictionaryForKey("userInfo")->longLongForKey("favorAmount"), 40);
    EXPECT_EQ(server->dictionaryForKey("userInfo")->longLongForKey("cash"), cash);

    // 5 gems for 200 coins and two timber.
    EXPECT_TRUE(DialogManagerBase::instance().handleAction("TavrelApi:buyPack:1901"));
    EXPECT_EQ(player.favorAmount(), 35);
    EXPECT_EQ(player.cash(), cash + 200);
    EXPECT_EQ(stored(2201), timber + 2);
    ASSERT_TRUE(runUntil([&] { return !received(",bpac,1901").empty(); }, 10));
    // A later upload does not buy it again.
    PurchaseManagerRoot::instance().checkIfUserCanAfford(30, 1000, 1, 0);
    ASSERT_TRUE(runUntil([&] { return received(",cao,").size() == 2; }, 10));
    EXPECT_EQ(received(",bpac,").size(), 1u);
    server = server_->purchasedState("");
    EXPECT_EQ(server->dictionaryForKey("userInfo")->longLongForKey("favorAmount"), 35);
    EXPECT_EQ(server->dictionaryForKey("userInfo")->longLongForKey("cash"), cash + 200);
    EXPECT_EQ(serverStored(server, 2201), timber + 2);
    EXPECT_EQ(server_->favorBalance(""), 35) << "a later log-in hands out the charged balance";
}

}  // namespace
