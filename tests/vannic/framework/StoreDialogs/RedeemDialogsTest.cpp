#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/StoreDialogs/StoreDialogsFixture.h"
#include "vannic/framework/Shell/CallCenter.h"

namespace {

// The market and game screens as the dialogs and the dialog manager reach them by name.
class RedeemTestScreen : public Object {
    DECLARE_CLASS(RedeemTestScreen, Object)
public:
    std::vector<std::string> calls;
    void buyCash(int64_t favors) { calls.push_back("buyCash " + std::to_string(favors)); }
    void buyItemDirect(int64_t id) { calls.push_back("buyItemDirect " + std::to_string(id)); }
    void goToMarket(int64_t category, int64_t subcategory, int64_t itemId) {
        calls.push_back("market " + std::to_string(category) + " " + std::to_string(subcategory) + " " + std::to_string(itemId));
    }
};
BEGIN_METHODS(RedeemTestScreen)
METHOD("buyCash:", &RedeemTestScreen::buyCash)
METHOD("buyItemDirect:", &RedeemTestScreen::buyItemDirect)
METHOD("goToMarketWithCategory:subcategory:itemId:", &RedeemTestScreen::goToMarket)
END_METHODS

class RedeemDialogs : public StoreDialogsTest {
protected:
    void SetUp() override {
        StoreDialogsTest::SetUp();
        items_ = Dictionary::mutableDictionary();
        context().setItems(Mutable<Dictionary>(items_));
        CallCenter::registerViewController(screen_, "MarketViewController");
        CallCenter::registerViewController(screen_, "GameViewController");
    }
    Ref<RedeemDialogView> redeem(const char* json) {
        Ref<Dictionary> dictionary = JsonParser::parseWithString(json).as<Dictionary>();
        EXPECT_TRUE(dictionary) << json;
        return RedeemDialogView::viewWithDictionary(dictionary);
    }
    Ref<LimitedTimeItemDialogView> limited(int32_t itemId, const char* details = "Only today!") {
        Ref<LimitedTimeItemNotice> notice = make<LimitedTimeItemNotice>();
        notice->setItemId(itemId);
        notice->setDetails(details);
        notice->setExpiredTime(static_cast<int32_t>(GameContextBase::instance().now()) + 600);
        Ref<LimitedTimeItemDialogView> dialog = make<LimitedTimeItemDialogView>();
        EXPECT_TRUE(dialog->initWithLimitedTimeItemNotice(notice));
        return dialog;
    }
    Ref<ItemBase> define(int32_t id, int64_t cost, int64_t favorCost) {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(id), item->setName("Crystal Lamp"), item->setCategory(5), item->setSubcategory(2);
        item->setCost(cost), item->setFavorCost(favorCost);
        items_->setObject(Value(item), format("%d", id));
        return item;
    }

    Ref<Dictionary> items_;
    Ref<RedeemTestScreen> screen_ = make<RedeemTestScreen>();
};

TEST_F(RedeemDialogs, TheButtonLookIsAPictureATitleOrATitleWithAPictureAndNeverACall) {
    picture("dialog_button_medium_negative.png");
    picture("button_gold.png");
    Ref<RedeemDialogView> titled = redeem(R"({"buttonImage": "setTitle:OK"})");
    for (unsigned state : {UIControl::StateNormal, UIControl::StateSelected}) EXPECT_EQ(titled->mainButton()->titleForState(state), "OK");

    Ref<RedeemDialogView> fight = redeem(R"({"buttonImage": "setTitleAndImage:FIGHT;dialog_button_medium_negative.png"})");
    UIButton& button = *fight->mainButton();
    for (unsigned state : {UIControl::StateNormal, UIControl::StateSelected}) {
        EXPECT_EQ(button.titleForState(state), "FIGHT");
        ASSERT_TRUE(button.backgroundImageForState(state));
        EXPECT_EQ(button.backgroundImageForState(state)->name(), "dialog_button_medium_negative.png");
    }
    ASSERT_TRUE(button.imageForState(UIControl::StateSelected));
    EXPECT_EQ(button.imageForState(UIControl::StateSelected)->name(), "dialog_button_medium_negative.png");

    Ref<RedeemDialogView> pictured = redeem(R"({"buttonImage": "button_gold.png"})");
    EXPECT_EQ(pictured->mainButton()->backgroundImageForState(UIControl::StateSelected)->name(), "button_gold.png");
    EXPECT_EQ(pictured->mainButton()->titleForState(UIControl::StateNormal), "OK") << "the interface file's title";

    Ref<RedeemDialogView> noCut = redeem(R"({"buttonImage": "setTitleAndImage:FIGHT"})");
    EXPECT_EQ(noCut->mainButton()->titleForState(UIControl::StateNormal), "FIGHT");
    EXPECT_FALSE(noCut->mainButton()->backgroundImageForState(UIControl::StateNormal));

    // A selector-like text is only a look, and an unknown one changes nothing.
    Ref<RedeemDialogView> other = redeem(R"({"buttonImage": "removeFromSuperview"})");
    EXPECT_FALSE(other->mainButton()->isHidden());
    EXPECT_TRUE(other->mainButton()->superview());
    EXPECT_EQ(other->mainButton()->titleForState(UIControl::StateNormal), "OK");
}

TEST_F(RedeemDialogs, WithoutOfferTextsTheMainButtonIsCentredAcrossItsSuperview) {
    Ref<RedeemDialogView> bare = redeem(R"({"title": "Hello"})");
    const Rect frame = bare->mainButton()->frame();
    EXPECT_EQ(frame.origin.x, 170) << "(480 - 140) / 2";
    EXPECT_EQ(frame.origin.y, 216);
    EXPECT_EQ(frame.size.width, 140);
    Ref<RedeemDialogView> offered = redeem(R"({"offerTitle": "500 Coins"})");
    EXPECT_EQ(offered->mainButton()->frame().origin.x, 270) << "the interface file's place";
    EXPECT_EQ(offered->offerTitleLabel()->text(), "500 Coins");
    EXPECT_EQ(bare->headerLabelView()->text(), "Hello");
}

TEST_F(RedeemDialogs, CashNeededSelectsTheCoinsLayoutWithItsOwnBackgroundAndCloseButton) {
    Ref<RedeemDialogView> coins = redeem(R"({"cashNeeded": "1,200", "cashToBePurchased": "1,500", "favorsNeeded": "3"})");
    EXPECT_FALSE(coins->newCashView()->isHidden());
    EXPECT_EQ(coins->cashNeededLabel()->text(), "1,200");
    EXPECT_EQ(coins->cashToBePurchasedLabel()->text(), "1,500");
    EXPECT_EQ(coins->favorsNeededLabel()->text(), "3");
    // One X: the coins panel's own, the standard close beside it hidden.
    EXPECT_FALSE(coins->cashCloseButton()->isHidden());
    EXPECT_TRUE(coins->closeButton()->isHidden());
    Ref<RedeemDialogView> standard = redeem(R"({"description": "Nothing missing"})");
    EXPECT_TRUE(standard->newCashView()->isHidden());
    EXPECT_FALSE(standard->closeButton()->isHidden());
    EXPECT_EQ(standard->descriptionLabel()->text(), "Nothing missing");
}

TEST_F(RedeemDialogs, ARefusedActionKeepsTheDialogOpenAndAnAcceptedOneClosesIt) {
    Ref<RedeemDialogView> refused = redeem(R"({"action": "openTheVault:7"})");
    refused->display();
    refused->mainButtonClicked();
    EXPECT_FALSE(refused->alreadyDismissed());

    Ref<RedeemDialogView> buy = redeem(R"({"action": "TavrelApi:buyCash:50"})");
    buy->display();
    buy->mainButtonClicked();
    EXPECT_TRUE(buy->alreadyDismissed());
    buy->mainButtonClicked();
    EXPECT_EQ(screen_->calls, std::vector<std::string>{"buyCash 50"});

    Ref<RedeemDialogView> plain = redeem("{}");
    plain->display();
    plain->mainButtonClicked();
    EXPECT_TRUE(plain->alreadyDismissed()) << "no action: it only closes";
}

TEST_F(RedeemDialogs, TheDialogManagerBuildsTheRedeemDialogForAShortageOfCoins) {
    Ref<Dictionary> offer = Dictionary::with({{"title", "Need coins"}, {"action", "TavrelApi:buyCash:3"}, {"cashNeeded", "1200"}});
    EXPECT_TRUE(DialogManagerBase::instance().showDialogIfNeededWithCallResult(
        Dictionary::with({{"dialogMessageDictionary", Dictionary::with({{"dialogType", "RedeemDialogView"}, {"title", "Need coins"}})}})));
    auto* shown = dynamic_cast<RedeemDialogView*>(ViewUtilOverlays::overlayOfClass("RedeemDialogView"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->headerLabelView()->text(), "Need coins");
}

TEST_F(RedeemDialogs, ALimitedTimeItemShowsItsPriceInCoinsOrGemsAndLeadsToItsPlaceInTheMarket) {
    define(900, 12500, 0);
    Ref<LimitedTimeItemDialogView> coins = limited(900);
    EXPECT_FALSE(coins->coinView()->isHidden());
    EXPECT_TRUE(coins->gemView()->isHidden());
    EXPECT_EQ(coins->coinCostLabel()->text(), StringFormats::stringWithAmount(12500));
    EXPECT_NE(coins->coinCostLabel()->text(), "12500") << "digits grouped";
    EXPECT_EQ(coins->coinDetailLabel()->text(), "Only today!");
    EXPECT_TRUE(coins->buyButton()->isHidden());
    EXPECT_FALSE(coins->viewInShopButton()->isHidden());
    EXPECT_EQ(coins->itemNameLabel()->text(), "Crystal Lamp");

    define(901, 300, 5);
    Ref<LimitedTimeItemDialogView> gems = limited(901);
    EXPECT_FALSE(gems->gemView()->isHidden());
    EXPECT_TRUE(gems->coinView()->isHidden());
    EXPECT_EQ(gems->gemCostLabel()->text(), "5");

    Ref<LimitedTimeItemDialogView> unknown = limited(999);
    EXPECT_FALSE(unknown->coinView()->isHidden());
    EXPECT_EQ(unknown->coinCostLabel()->text(), "0");
    EXPECT_EQ(unknown->itemNameLabel()->text(), "");

    coins->display();
    coins->buyButtonTapped();
    coins->buyButtonTapped();
    EXPECT_TRUE(coins->alreadyDismissed());
    EXPECT_FALSE(coins->timerView()->timer()) << "the countdown stops with the dialog";
    // The shop the offer leads to is not left under it.
    Ref<LimitedTimeItemDialogView> shown = limited(900);
    shown->display();
    shown->viewInShopButtonPressed();
    shown->viewInShopButtonPressed();
    EXPECT_TRUE(shown->alreadyDismissed());
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"buyItemDirect 900", "market 5 2 900"}));
}

}  // namespace
