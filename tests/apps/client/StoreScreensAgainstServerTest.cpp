// The store screens in the game's whole object graph against the local game server with
// the store addition (unlocked mode, 100 gems, a fourth gem pack that is no test product):
// a coin pack bought from the store page's coin tab, and a gem pack bought from the
// premium store through a platform store that sells the world's packs, verified and granted
// by the server.

#include "tests/apps/client/ScriptableStoreAgainstServer.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/StoreDialogs/CurrencyStore.h"
#include "vannic/framework/StoreDialogs/StoreScreens.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Market/MarketViewController.h"

namespace {

class StoreScreensAgainstServer : public ScriptableStoreAgainstServer {
protected:
    StoreScreensAgainstServer()
        : ScriptableStoreAgainstServer({{"com.tavrel.prod.gems.p100", 0.99},
                                        {"com.tavrel.prod.gems.p500", 4.99},
                                        {"com.tavrel.prod.gems.p1200", 9.99},
                                        {"com.tavrel.prod.gems.p2500", 19.99}}) {
        gameDataAdditions_ = {"additions/store.json"};
    }
    // The player record of the latest game data (an answer may bring a new one).
    static Ref<UserInfoBase> player() { return GameContextBase::instance().userInfo(); }
    static bool currentPageIs(const char* name) {
        MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
        return root && root->currentViewController() && std::string_view(root->currentViewController()->className()) == name;
    }
    template <typename View>
    static Ref<View> overlay(const char* name) {
        return Ref<View>(dynamic_cast<View*>(ViewUtilOverlays::overlayOfClass(name)));
    }
};

TEST_F(StoreScreensAgainstServer, ACoinPackOfTheStorePagesCoinTabIsBoughtThroughTheServerWhichAnswersWithItsDialog) {
    const int64_t cash = player()->cash();
    // Pages that send the player to the coins ask the game screen, which opens the store page
    // on its coin tab, closing back to the board.
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "goToCashStore");
    ASSERT_TRUE(runUntil([] { return currentPageIs("StoreViewController"); }, 5));
    EXPECT_FALSE(ViewUtilOverlays::showingOverlay("CashStoreView")) << "not the framework's dialog";
    Ref<StoreViewController> page = cast<StoreViewController>(CallCenter::getInstanceOfViewController("StoreViewController"));
    ASSERT_TRUE(page && page->appleCashStoreView());
    EXPECT_EQ(page->currentView(), Ref<XibDialogView>(page->appleCashStoreView()));
    EXPECT_EQ(page->onClosePageName(), "GameViewController");
    EXPECT_TRUE(page->onBackPageName().isEmpty());
    Ref<AppleCashStoreView> store = page->appleCashStoreView();
    EXPECT_EQ(store->itemView1()->item()->id(), 1501);
    EXPECT_EQ(store->itemView3()->item()->id(), 1503) << "the fourth pack is not offered";
    store->itemView1()->productClicked();
    ASSERT_TRUE(runUntil([] { return ViewUtilOverlays::showingOverlay("MessageDialogView"); }, 10)) << "the answer's dialog";
    EXPECT_FALSE(ViewUtilOverlays::processing());
    const std::vector<std::string> calls = server_->purchaseCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], R"(buyItem {"itemId":1501,"count":1})");
    EXPECT_EQ(player()->cash(), cash + 100);
    EXPECT_EQ(player()->favorAmount(), 95);
}

// The gem store from the game screen is the store page on its gem tab (a player reaches it
// from the stash's gem count, HudButtonsJourneyTest); the gem counter keeps the store dialog of
// its own (below).
TEST_F(StoreScreensAgainstServer, TheGameScreensGemStoreIsTheStorePagesGemTab) {
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "goToFPStore");
    ASSERT_TRUE(runUntil([] { return currentPageIs("StoreViewController"); }, 5));
    EXPECT_FALSE(ViewUtilOverlays::showingOverlay("AppleStoreView"));
    Ref<StoreViewController> page = cast<StoreViewController>(CallCenter::getInstanceOfViewController("StoreViewController"));
    ASSERT_TRUE(page && page->appleStoreView());
    EXPECT_EQ(page->currentView(), Ref<XibDialogView>(page->appleStoreView()));
}

TEST_F(StoreScreensAgainstServer, APremiumPackOfTheStoreDialogIsVerifiedAndGrantedOnceAndATestPackIsRefused) {
    ASSERT_EQ(player()->favorAmount(), 100);
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "gemButtonTapped");
    Ref<AppleStoreView> store = overlay<AppleStoreView>("AppleStoreView");
    ASSERT_TRUE(store) << "the unlocked mode opens it at level 1";
    EXPECT_EQ(store->itemView1()->product()->productId(), "com.tavrel.prod.gems.p100");
    EXPECT_EQ(store->itemView4()->product()->productId(), "com.tavrel.prod.gems.p2500");
    EXPECT_TRUE(store->itemView5()->isHidden());
    ASSERT_TRUE(runUntil([&] { return store->canBuy(); }, 5));

    // A test pack is not sold by the real store.
    store->itemView1()->productClicked();
    EXPECT_TRUE(platform_->payments().empty());
    EXPECT_FALSE(ViewUtilOverlays::processing());

    // The market page, loaded and off screen: its gem count, on its gems button, stale until
    // the market refreshes.
    Ref<MarketViewController> market = cast<MarketViewController>(CallCenter::getInstanceOfViewController("MarketViewController"));
    ASSERT_TRUE(market && market->view() && market->favorButton());
    market->favorButton()->setTitle("stale", UIControl::StateNormal);

    int completed = 0;
    Ref<Object> listener = make<Object>();
    NotificationCenter::defaultCenter().addObserver(
        listener.get(), [&](const Notification& note) { completed += note.userInfo() && note.userInfo()->boolForKey("success") ? 1 : 100; },
        AppleStoreView::kPurchaseCompletedNotification);
    store->itemView4()->productClicked();
    ASSERT_TRUE(runUntil([&] { return completed > 0; }, 15));
    NotificationCenter::defaultCenter().removeObserver(listener.get());
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(platform_->payments().size(), 1u);
    EXPECT_EQ(platform_->payments()[0]->productIdentifier(), "com.tavrel.prod.gems.p2500");
    EXPECT_EQ(server_->grantedTransactions().size(), 1u);
    EXPECT_EQ(player()->favorAmount(), 2600);
    EXPECT_EQ(market->favorButton()->titleForState(UIControl::StateNormal), "2,600") << "the market refreshed after the purchase";
    EXPECT_FALSE(ViewUtilOverlays::processing());
}

}  // namespace
