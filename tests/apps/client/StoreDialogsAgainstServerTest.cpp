// The purchase dialogs in the game's whole object graph against the local game server, with
// a platform store that sells the sample world's gem packs (this system's own sells
// nothing, so the running client never gets this far): a premium shortage opens the gem
// offer its resource names, whose purchase the server verifies and grants; the dialog
// manager's action opens a pack's offer on the game screen, whose button buys the pack.

#include "tests/apps/client/ScriptableStoreAgainstServer.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {

class StoreDialogsAgainstServer : public ScriptableStoreAgainstServer {
protected:
    StoreDialogsAgainstServer()
        : ScriptableStoreAgainstServer({{"com.tavrel.prod.gems.p100", 0.99}, {"com.tavrel.prod.gems.p500", 4.99}, {"com.tavrel.prod.gems.p1200", 9.99}}) {}
};

class GemOfferAgainstServer : public StoreDialogsAgainstServer {
protected:
    GemOfferAgainstServer() { gameDataAdditions_ = {"additions/gemOffer.json"}; }
};

TEST_F(GemOfferAgainstServer, AShortageOpensTheGemOfferWhosePurchaseIsVerifiedGrantedAndClosesIt) {
    UserInfoBase& player = *GameContextBase::instance().userInfo();
    ASSERT_EQ(player.favorAmount(), 0);
    EXPECT_FALSE(PurchaseManagerRoot::instance().checkIfUserCanAfford(22, 80, 1, 0));
    Ref<InsufficientGoldMiniIAPDialogView> offer(
        dynamic_cast<InsufficientGoldMiniIAPDialogView*>(ViewUtilOverlays::overlayOfClass("InsufficientGoldMiniIAPDialogView")));
    ASSERT_TRUE(offer) << "the resource's variant, shown over the game screen";
    ASSERT_TRUE(offer->products() && !offer->products()->isEmpty());
    const String bought = StoreOffers::product(offer->products()->objectAtIndex(0))->productIdentifier();
    offer->immediatePurchasePressed();
    ASSERT_TRUE(runUntil([&] { return offer->alreadyDismissed(); }, 15)) << "closed by the server's success";
    EXPECT_FALSE(ViewUtilOverlays::processing());
    ASSERT_EQ(platform_->payments().size(), 1u);
    EXPECT_EQ(platform_->payments()[0]->productIdentifier(), bought);
    EXPECT_EQ(server_->grantedTransactions().size(), 1u);
    EXPECT_GT(player.favorAmount(), 0);
    EXPECT_EQ(server_->favorBalance(""), player.favorAmount());
    ASSERT_TRUE(runUntil([&] { return received(",cao,22,fp,").size() == 1; }, 10)) << "the shortfall, once";
}

TEST_F(StoreDialogsAgainstServer, TheDialogActionOpensAPacksOfferOnTheGameScreenWhoseButtonBuysItOnce) {
    UserInfoBase& player = *GameContextBase::instance().userInfo();
    const int64_t cash = player.cash();
    EXPECT_TRUE(DialogManagerBase::instance().handleAction("navigateToValuePack:1901"));
    Ref<ValuePackDialogView> offer(dynamic_cast<ValuePackDialogView*>(ViewUtilOverlays::overlayOfClass("ValuePackDialogView")));
    ASSERT_TRUE(offer && offer->item1View());
    EXPECT_FALSE(offer->item1View()->isHidden()) << "the pack's coins";
    EXPECT_EQ(offer->item1QuantityLabel()->text(), "x200");
    EXPECT_TRUE(DialogManagerBase::instance().handleAction("navigateToValuePack:1901"));
    EXPECT_EQ(offer.get(), ViewUtilOverlays::overlayOfClass("ValuePackDialogView")) << "one offer at a time";
    offer->mainButtonClicked(nullptr);
    offer->mainButtonClicked(nullptr);
    EXPECT_TRUE(offer->alreadyDismissed());
    EXPECT_TRUE(runUntil([] { return !ViewUtilOverlays::showingOverlay("ValuePackDialogView"); }, 5));
    EXPECT_EQ(player.favorAmount(), 35);
    EXPECT_EQ(player.cash(), cash + 200);
    ASSERT_TRUE(runUntil([&] { return !received(",bpac,1901").empty(); }, 10));
    runUntil([&] { return queued().empty() && pending().empty(); }, 5);
    EXPECT_EQ(received(",bpac,").size(), 1u);
}

}  // namespace
