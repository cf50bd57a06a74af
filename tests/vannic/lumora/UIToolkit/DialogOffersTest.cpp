#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "base/PAL/ConfigManager.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/lumora/UIToolkit/DialogManagerFixture.h"
#include "vannic/framework/StoreDialogs/OfferDialogs.h"
#include "vannic/framework/StoreDialogs/RedeemDialogs.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"

namespace {

class DialogOffersTest : public DialogManagerTest {
protected:
    void SetUp() override {
        DialogManagerTest::SetUp();
        useTexts({{"S_FAVOR_POINTS", "Favor Points"}});
        constants_->setMaxFpSuggestion(50);
    }
};

// An amount text of the offer ("1,200") as a number; -1 for anything else.
int64_t amount(const Dictionary& offer, const char* key) {
    std::string digits;
    for (char c : offer.stringForKey(key).str())
        if (c != ',') digits += c;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoll(digits);
}

std::string labelText(const Ref<UILabel>& label) { return label ? label->text().str() : "(no label)"; }

struct OfferCase {
    int cashPerBundle;
    int favorsPerBundle;
    int32_t maxSuggestion;
    int64_t need;
    std::optional<std::pair<int64_t, int64_t>> coinsAndFavors;  // none: no offer
};

TEST_F(DialogOffersTest, BundlesCoverTheNeedUpToTheSuggestionCap) {
    const OfferCase cases[] = {
        {10, 1, 50, 25, {{30, 3}}},
        {10, 1, 50, 30, {{30, 3}}},
        {10, 1, 50, 31, {{40, 4}}},
        {10, 1, 50, 0, {{10, 1}}},
        {10, 1, 2, 25, {{20, 2}}},               // capped at two points
        {10, 1, 50, LLONG_MAX, {{500, 50}}},     // capped, not wrapped
        {10, 3, 2, 25, std::nullopt},            // the cap buys no whole bundle
        {10, 1, 50, -5, std::nullopt},           // no shortage
        {10, 0, 50, 25, std::nullopt},
        {-1, -1, 50, 25, std::nullopt},
        {0, 4, 50, 25, std::nullopt},
    };
    for (const OfferCase& c : cases) {
        setInsufficientCashResource(c.cashPerBundle, c.favorsPerBundle);
        constants_->setMaxFpSuggestion(c.maxSuggestion);
        Ref<Dictionary> offer = manager_->redeemDialogDictionaryForCashNeeded(c.need);
        const std::string label = std::to_string(c.cashPerBundle) + "/" + std::to_string(c.favorsPerBundle) + " need " + std::to_string(c.need);
        if (!c.coinsAndFavors) {
            EXPECT_FALSE(offer) << label;
            continue;
        }
        ASSERT_TRUE(offer) << label;
        EXPECT_EQ(amount(*offer, "cashToBePurchased"), c.coinsAndFavors->first) << label;
        EXPECT_EQ(amount(*offer, "favorsNeeded"), c.coinsAndFavors->second) << label;
        EXPECT_EQ(amount(*offer, "cashNeeded"), c.need) << label;
        EXPECT_EQ(offer->stringForKey("action"), String("TavrelApi:buyCash:" + std::to_string(c.coinsAndFavors->second))) << label;
    }
}

TEST_F(DialogOffersTest, TheOfferTextsAndTheResourceKeys) {
    setInsufficientCashResource(10, 1);
    Ref<Dictionary> offer = manager_->redeemDialogDictionaryForCashNeeded(25);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->stringForKey("offerTitle"), "30 Coins");
    EXPECT_EQ(offer->stringForKey("offerDescription"), "3 Favor Points");
    EXPECT_EQ(offer->stringForKey("dialogType"), "RedeemDialogView");  // the resource's own keys stay
    // The resource itself is not changed.
    EXPECT_FALSE(context().appResources()->dictionaryForKey("dialogInsufficientCash")->dictionaryForKey("dialogMessageDictionary")->containsKey("action"));
}

TEST_F(DialogOffersTest, TheRedemptionScheduleSetsTheBundleValue) {
    setInsufficientCashResource(10, 2);
    context().setCashRedemptionSchedule(Dictionary::mutableWith({{"1", 7}}));  // 14 coins for each bundle of two points
    ConfigManager::instance().setC_CASH_REDEMPTION_SCHEDULE(true);
    Ref<Dictionary> offer = manager_->redeemDialogDictionaryForCashNeeded(30);
    ConfigManager::instance().setC_CASH_REDEMPTION_SCHEDULE(false);
    ASSERT_TRUE(offer);
    EXPECT_EQ(amount(*offer, "cashToBePurchased"), 42);
    EXPECT_EQ(amount(*offer, "favorsNeeded"), 6);
}

TEST_F(DialogOffersTest, PackagesLargestFirstThenTheCheapest) {
    setInsufficientCashResource(0, 0);
    EXPECT_FALSE(manager_->redeemDialogDictionaryForCashNeeded(130));  // no package, no offer
    addCashPackage(901, 20, 3);
    addCashPackage(900, 100, 10);
    addCashPackage(902, 0, 1);  // gives nothing: never chosen
    Ref<Dictionary> offer = manager_->redeemDialogDictionaryForCashNeeded(130);
    ASSERT_TRUE(offer);
    EXPECT_EQ(amount(*offer, "cashToBePurchased"), 140);  // 100, 20 and 20
    EXPECT_EQ(amount(*offer, "favorsNeeded"), 16);
    EXPECT_EQ(offer->stringForKey("action"), "TavrelApi:buyCash:16");
    EXPECT_FALSE(manager_->redeemDialogDictionaryForCashNeeded(0));
    // A vast need is counted, not walked package by package.
    Ref<Dictionary> vast = manager_->redeemDialogDictionaryForCashNeeded(LLONG_MAX / 100);
    ASSERT_TRUE(vast);
    EXPECT_GE(amount(*vast, "cashToBePurchased"), LLONG_MAX / 100);
}

TEST_F(DialogOffersTest, TheInsufficientCashDialogShowsTheOffer) {
    LogCapture quiet;
    EXPECT_FALSE(manager_->showInsufficientCashDialogWithCashNeeded(25));  // no resource
    setInsufficientCashResource(10, 1);
    EXPECT_FALSE(manager_->showInsufficientCashDialogWithCashNeeded(-1));
    EXPECT_TRUE(manager_->showInsufficientCashDialogWithCashNeeded(25));
    // The redeem dialog in its coins layout: what is missing, what the offer gives and costs.
    RedeemDialogView* dialog = shown<RedeemDialogView>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->action(), "TavrelApi:buyCash:3");
    ASSERT_TRUE(dialog->newCashView());
    EXPECT_FALSE(dialog->newCashView()->isHidden());
    EXPECT_EQ(labelText(dialog->cashNeededLabel()), "25");
    EXPECT_EQ(labelText(dialog->cashToBePurchasedLabel()), "30");
    EXPECT_EQ(labelText(dialog->favorsNeededLabel()), "3");
    EXPECT_EQ(labelText(dialog->offerTitleLabel()), "30 Coins");
    EXPECT_EQ(labelText(dialog->offerDescriptionLabel()), "3 Favor Points");

    // For an item: its cost times the quantity, less the player's coins.
    addItem(5)->setCost(40);
    player_->setCash(15);
    manager_->showInsufficientCashDialog(5, 2);
    ASSERT_TRUE(shown<RedeemDialogView>());
    EXPECT_EQ(labelText(shown<RedeemDialogView>()->cashNeededLabel()), "65");
}

TEST_F(DialogOffersTest, ResourceDialogsByKeyAndType) {
    LogCapture quiet;
    Ref<Dictionary> resources = context().appResources();
    auto put = [&](const char* key, const Value& message) {
        resources->setObject(Value(Dictionary::with({{"dialogMessageDictionary", message}})), Value(key));
    };
    put("dialogInsufficientNeighbors", Value(Dictionary::with({{"dialogType", "RedeemDialogView"}})));
    put("dialogInsufficientFP", Value(Dictionary::with({{"dialogType", "InsufficientGoldDialogViewLarge"}})));
    put("dialogAnnouncement", Value(Dictionary::with({{"dialogType", "SomethingElse"}})));
    put("dialogBroken", Value("not a dictionary"));
    put("dialogRedeem", Value(Dictionary::with({{"dialogType", "RedeemDialogView"}, {"description", "Trade your points"}})));

    EXPECT_TRUE(manager_->showDialogWithResourceKey("dialogInsufficientNeighbors"));
    EXPECT_TRUE(dynamic_cast<MessageDialogView*>(shownView()));
    // The gem offer is asked for and declines while the store is not ready for a purchase.
    EXPECT_FALSE(manager_->showDialogWithResourceKey("dialogInsufficientFP", Dictionary::with({{"favorPointsNeeded", 12}})));
    EXPECT_TRUE(manager_->showDialogWithResourceKey("dialogAnnouncement"));
    EXPECT_TRUE(dynamic_cast<MessageDialogView*>(shownView()));
    // An entry of another type reads as an empty message: a message dialog of nothing.
    EXPECT_TRUE(manager_->showDialogWithResourceKey("dialogBroken"));
    EXPECT_FALSE(manager_->showDialogWithResourceKey("dialogMissing"));
    EXPECT_EQ(ViewUtilOverlays::instance().overlays().size(), 3u);
    EXPECT_TRUE(manager_->showDialogWithResourceKey("dialogRedeem"));
    ASSERT_TRUE(shown<RedeemDialogView>());
    EXPECT_EQ(labelText(shown<RedeemDialogView>()->descriptionLabel()), "Trade your points");
    EXPECT_TRUE(shown<RedeemDialogView>()->newCashView()->isHidden()) << "no need of coins: the standard layout";
    EXPECT_EQ(ViewUtilOverlays::instance().overlays().size(), 4u);

    // A registered class that is not built from a dictionary (the confirm dialog) builds
    // nothing; a manager without the store's dialogs has nothing for the redeem type: NO and
    // nothing is shown, as the manager only asks.
    EXPECT_FALSE(manager_->viewWithDictionary(Dictionary::with({{"dialogType", "ConfirmDialogView"}})));
    Ref<RecordingDialogManager> bare = make<RecordingDialogManager>();
    EXPECT_FALSE(bare->showDialogWithResourceKey("dialogRedeem"));
    setInsufficientCashResource(10, 1);
    EXPECT_TRUE(manager_->redeemDialogDictionaryForCashNeeded(25)) << "an offer to make";
    EXPECT_FALSE(bare->showInsufficientCashDialogWithCashNeeded(25));
    EXPECT_EQ(ViewUtilOverlays::instance().overlays().size(), 4u);
}

TEST_F(DialogOffersTest, CallResultDialogs) {
    LogCapture quiet;
    Ref<DialogTestDelegate> delegate = make<DialogTestDelegate>();
    auto show = [&](std::initializer_list<std::pair<Value, Value>> result) {
        return manager_->showDialogIfNeededWithCallResult(Dictionary::with(result), delegate.get());
    };
    addItem(7001)->setName("Sprite");
    EXPECT_TRUE(show({{"dialogMessageDictionary",
                       Value(Dictionary::with({{"dialogType", "CrateResultView"}, {"itemId", 7001}, {"titleText", "Opened!"}}))}}));
    CrateResultView* crate = shown<CrateResultView>();
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->delegate(), delegate.get());
    EXPECT_EQ(labelText(crate->nameLabel()), "Sprite");
    EXPECT_EQ(labelText(crate->titleLabel()), "Opened!");
    EXPECT_EQ(sounds_->played, (std::vector<std::string>{"crate_open"}));

    EXPECT_TRUE(show({{"dialogMessageDictionary", Value(Dictionary::with({{"dialogType", "Any"}, {"successType", "energyRefill"}}))}}));
    auto* message = dynamic_cast<MessageDialogView*>(shownView());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->delegate(), delegate.get());
    EXPECT_EQ(sounds_->played, (std::vector<std::string>{"crate_open", "energy_up"}));

    EXPECT_FALSE(show({{"favorPointsNeeded", 30},
                       {"dialogMessageDictionary", Value(Dictionary::with({{"dialogType", "InsufficientGold"}, {"favorPointsNeeded", 1}}))}}))
        << "the gem offer declines while the store is not ready";

    EXPECT_TRUE(show({{"dialogMessageDictionary", Value(Dictionary::with({{"dialogType", "RedeemDialogView"}, {"action", "TavrelApi:buyCash:5"}}))}}));
    ASSERT_TRUE(shown<RedeemDialogView>());
    EXPECT_EQ(shown<RedeemDialogView>()->action(), "TavrelApi:buyCash:5");
    const size_t shown = ViewUtilOverlays::instance().overlays().size();
    EXPECT_EQ(shown, 3u);

    EXPECT_TRUE(show({{"dialogMessageDictionary", Value(7)}}));  // not a description: ignored
    EXPECT_FALSE(show({{"callResult", "ok"}}));
    EXPECT_FALSE(show({{"dialogMessageResourceKey", "dialogMissing"}}));
    EXPECT_FALSE(manager_->showDialogIfNeededWithCallResult(nullptr));
    EXPECT_EQ(ViewUtilOverlays::instance().overlays().size(), shown);

    context().appResources()->setObject(
        Value(Dictionary::with({{"dialogMessageDictionary", Value(Dictionary::with({{"dialogType", "MessageDialogView"}}))}})),
        Value("dialogWelcome"));
    EXPECT_TRUE(show({{"dialogMessageResourceKey", "dialogWelcome"}}));
    EXPECT_EQ(ViewUtilOverlays::instance().overlays().size(), shown + 1);
}

}  // namespace
