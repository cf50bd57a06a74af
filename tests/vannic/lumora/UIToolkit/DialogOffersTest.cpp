#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "base/PAL/ConfigManager.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/lumora/UIToolkit/DialogManagerFixture.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"

// A dialog class with no way to build one from a dictionary.
class OffersTestUnbuildableDialog : public UIView {
    DECLARE_CLASS(OffersTestUnbuildableDialog, UIView)
};
DEFINE_CLASS(OffersTestUnbuildableDialog)

namespace {

class DialogOffersTest : public DialogManagerTest {
protected:
    void SetUp() override {
        DialogManagerTest::SetUp();
        useTexts({{"S_FAVOR_POINTS", "Favor Points"}});
        constants_->setMaxFpSuggestion(50);
    }
};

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
        EXPECT_EQ(offer->longLongForKey("cashToBePurchased"), c.coinsAndFavors->first) << label;
        EXPECT_EQ(offer->longLongForKey("favorsNeeded"), c.coinsAndFavors->second) << label;
        EXPECT_EQ(offer->longLongForKey("cashNeeded"), c.need) << label;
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
    EXPECT_EQ(offer->longLongForKey("cashToBePurchased"), 42);
    EXPECT_EQ(offer->longLongForKey("favorsNeeded"), 6);
}

TEST_F(DialogOffersTest, PackagesLargestFirstThenTheCheapest) {
    setInsufficientCashResource(0, 0);
    EXPECT_FALSE(manager_->redeemDialogDictionaryForCashNeeded(130));  // no package, no offer
    addCashPackage(901, 20, 3);
    addCashPackage(900, 100, 10);
    addCashPackage(902, 0, 1);  // gives nothing: never chosen
    Ref<Dictionary> offer = manager_->redeemDialogDictionaryForCashNeeded(130);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->longLongForKey("cashToBePurchased"), 140);  // 100, 20 and 20
    EXPECT_EQ(offer->longLongForKey("favorsNeeded"), 16);
    EXPECT_EQ(offer->stringForKey("action"), "TavrelApi:buyCash:16");
    EXPECT_FALSE(manager_->redeemDialogDictionaryForCashNeeded(0));
    // A vast need is counted, not walked package by package.
    Ref<Dictionary> vast = manager_->redeemDialogDictionaryForCashNeeded(LLONG_MAX / 100);
    ASSERT_TRUE(vast);
    EXPECT_GE(vast->longLongForKey("cashToBePurchased"), LLONG_MAX / 100);
}

TEST_F(DialogOffersTest, TheInsufficientCashDialogShowsTheOffer) {
    LogCapture quiet;
    EXPECT_FALSE(manager_->showInsufficientCashDialogWithCashNeeded(25));  // no resource
    setInsufficientCashResource(10, 1);
    EXPECT_FALSE(manager_->showInsufficientCashDialogWithCashNeeded(-1));
    EXPECT_TRUE(manager_->showInsufficientCashDialogWithCashNeeded(25));
    DialogTestDialog* dialog = shownDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(String(dialog->classInfo().name()), "DialogTestRedeemDialog");
    EXPECT_EQ(dialog->dictionary->stringForKey("action"), "TavrelApi:buyCash:3");

    // For an item: its cost times the quantity, less the player's coins.
    addItem(5)->setCost(40);
    player_->setCash(15);
    manager_->showInsufficientCashDialog(5, 2);
    EXPECT_EQ(shownDialog()->dictionary->longLongForKey("cashNeeded"), 65);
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
    put("dialogRedeem", Value(Dictionary::with({{"dialogType", "RedeemDialogView"}})));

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

    // A registered class that is not built from a dictionary (as the confirm dialog) builds
    // nothing: NO and nothing is shown; the manager only asks, so no call goes unanswered.
    Ref<RecordingDialogManager> bare = make<RecordingDialogManager>();
    bare->registerClass(OffersTestUnbuildableDialog::staticClassInfo(), "RedeemDialogView");
    EXPECT_FALSE(bare->showDialogWithResourceKey("dialogRedeem"));
    EXPECT_EQ(ViewUtilOverlays::instance().overlays().size(), 3u);
}

TEST_F(DialogOffersTest, CallResultDialogs) {
    LogCapture quiet;
    Ref<DialogTestDelegate> delegate = make<DialogTestDelegate>();
    auto show = [&](std::initializer_list<std::pair<Value, Value>> result) {
        return manager_->showDialogIfNeededWithCallResult(Dictionary::with(result), delegate.get());
    };
    EXPECT_TRUE(show({{"dialogMessageDictionary", Value(Dictionary::with({{"dialogType", "CrateResultView"}}))}}));
    EXPECT_EQ(String(shownDialog()->classInfo().name()), "DialogTestCrateDialog");
    EXPECT_EQ(shownDialog()->dialogDelegate.ptr<Object>(), delegate.get());
    EXPECT_EQ(sounds_->played, (std::vector<std::string>{"crate_open"}));

    EXPECT_TRUE(show({{"dialogMessageDictionary", Value(Dictionary::with({{"dialogType", "Any"}, {"successType", "energyRefill"}}))}}));
    auto* message = dynamic_cast<MessageDialogView*>(shownView());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->delegate(), delegate.get());
    EXPECT_EQ(sounds_->played, (std::vector<std::string>{"crate_open", "energy_up"}));

    EXPECT_FALSE(show({{"favorPointsNeeded", 30},
                       {"dialogMessageDictionary", Value(Dictionary::with({{"dialogType", "InsufficientGold"}, {"favorPointsNeeded", 1}}))}}))
        << "the gem offer declines while the store is not ready";

    EXPECT_TRUE(show({{"dialogMessageDictionary", Value(Dictionary::with({{"dialogType", "RedeemDialogView"}}))}}));
    EXPECT_EQ(String(shownDialog()->classInfo().name()), "DialogTestRedeemDialog");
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
