// The offer dialogs in the game's whole object graph against the local game server: a crate
// bought in the market comes back with the server's result dialog, which names the item it
// gave and buys the same crate again; a redeem offer's action buys coins for gems through
// the market; a limited-time item's notice shows its offer after log-in, which leads to the
// item's category in the shop.

#include "tests/apps/client/GameAgainstServer.h"
#include "vannic/framework/Market/ShopViewControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {

class OfferDialogsAgainstServer : public GameAgainstServer {
protected:
    // The dialogs' interface files come with the client's bundle.
    OfferDialogsAgainstServer() { bundlePath_ = LUMORA_BINARY_DIR "/apps/client/resources"; }
    std::vector<std::string> calls(const std::string& method) const {
        std::vector<std::string> out;
        for (const std::string& call : server_->purchaseCalls())
            if (call.rfind(method + " ", 0) == 0) out.push_back(call.substr(method.size() + 1));
        return out;
    }
    template <class T>
    static Ref<T> overlay(const char* name) {
        return Ref<T>(dynamic_cast<T*>(ViewUtilOverlays::overlayOfClass(name)));
    }
};

using CrateAgainstServer = OfferDialogsAgainstServer;

TEST_F(CrateAgainstServer, ABoughtCrateShowsTheItemItGaveAndItsButtonBuysTheSameCrateAgain) {
    Ref<Object> market = CallCenter::getInstanceOfViewController("MarketViewController");
    ASSERT_TRUE(market);
    performSelector(market.get(), "buyCrate:", {Value(1950)});
    Ref<CrateResultView> result;
    ASSERT_TRUE(runUntil([&] { return static_cast<bool>(result = overlay<CrateResultView>("CrateResultView")); }, 15));
    EXPECT_EQ(result->nameLabel()->text(), "Stone Path");
    EXPECT_EQ(result->titleLabel()->text(), "You opened the Ember Crate!");
    EXPECT_EQ(result->crateId(), 1950);
    EXPECT_FALSE(ViewUtilOverlays::processing());
    result->acceptAgainPressed();
    ASSERT_TRUE(runUntil([&] { return calls("buyCrate").size() == 2; }, 15));
    for (const std::string& parameters : calls("buyCrate")) EXPECT_NE(parameters.find("1950"), std::string::npos) << parameters;
    EXPECT_TRUE(runUntil([&] {
        Ref<CrateResultView> again = overlay<CrateResultView>("CrateResultView");
        return again && again != result;
    }, 15)) << "the second crate's own result";
}

// A player with 60 gems, enough for the offer's 50.
class RedeemAgainstServer : public OfferDialogsAgainstServer {
protected:
    RedeemAgainstServer() { worldEdits_ = {{R"("favorAmount": 40,)", R"("favorAmount": 60,)"}}; }
};

TEST_F(RedeemAgainstServer, TheRedeemOffersActionBuysCoinsForGemsThroughTheMarket) {
    ASSERT_TRUE(DialogManagerBase::instance().showDialogIfNeededWithCallResult(Dictionary::with(
        {{"dialogMessageDictionary",
          Dictionary::with({{"dialogType", "RedeemDialogView"}, {"title", "More coins"}, {"action", "TavrelApi:buyCash:50"}})}})));
    Ref<RedeemDialogView> offer = overlay<RedeemDialogView>("RedeemDialogView");
    ASSERT_TRUE(offer);
    offer->mainButtonClicked();
    EXPECT_TRUE(offer->alreadyDismissed());
    ASSERT_TRUE(runUntil([&] { return !calls("buyCash").empty(); }, 15));
    EXPECT_EQ(calls("buyCash"), std::vector<std::string>{R"({"fp":50})"});
    EXPECT_TRUE(runUntil([] { return GameContextBase::instance().userInfo()->favorAmount() == 10; }, 30)) << "the server's answer";
}

class LimitedOfferAgainstServer : public OfferDialogsAgainstServer {
protected:
    LimitedOfferAgainstServer() { gameDataAdditions_ = {"additions/limitedOffer.json"}; }
};

TEST_F(LimitedOfferAgainstServer, TheNoticeShowsTheOfferWhoseButtonOpensTheItemsCategoryInTheShop) {
    Ref<LimitedTimeItemDialogView> offer;
    ASSERT_TRUE(runUntil([&] { return static_cast<bool>(offer = overlay<LimitedTimeItemDialogView>("LimitedTimeItemDialogView")); }, 40));
    EXPECT_EQ(offer->itemNameLabel()->text(), "Crystal Lamp");
    EXPECT_EQ(offer->coinCostLabel()->text(), "300");
    EXPECT_EQ(offer->coinDetailLabel()->text(), "Only this week!");
    EXPECT_TRUE(offer->buyButton()->isHidden());
    offer->viewInShopButtonPressed();
    Ref<ShopViewControllerBase> shop = cast<ShopViewControllerBase>(CallCenter::getInstanceOfViewController("ShopViewController"));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->currentCategory(), 2);
}

}  // namespace
