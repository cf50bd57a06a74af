// The spending check against the player record: what passes, what a shortfall records for
// the server (records as the server reads them) and which dialog it shows; packs bought for
// game currency, paid in one currency and granted once; coins priced in premium currency.

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/PAL/JsonParser.h"
#include "tests/vannic/framework/Items/ItemsFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Items/PackContents.h"
#include "vannic/framework/Store/PurchaseManager.h"

namespace {

using Strings = std::vector<std::string>;

// What the purchase manager asked the screens above it, as text.
class ShownDialogs : public StoreServices {
public:
    Strings shown;
    Ref<Dictionary> lastDialog;
    Ref<Dictionary> redeemOffer;
    void showInsufficientFoodDialog(int64_t food) override { shown.push_back("food " + std::to_string(food)); }
    void showInsufficientCashDialog(int64_t cash) override { shown.push_back("coin offer " + std::to_string(cash)); }
    void showDialogWithResourceKey(const String& key, const Ref<Dictionary>& data) override {
        shown.push_back(key.str() + (data ? " " + JsonParser::writeObjectToString(Value(data)).str() : ""));
    }
    void showDialogIfNeededWithCallResult(const Ref<Dictionary>& result) override {
        shown.push_back("call result " + JsonParser::writeObjectToString(Value(result)).str());
    }
    Ref<Dictionary> redeemDialogDictionaryForCashNeeded(int64_t) const override { return redeemOffer; }
    void showDialogWithDictionary(const Ref<Dictionary>& dictionary) override {
        lastDialog = dictionary;
        shown.push_back("dialog " + (dictionary ? dictionary->stringForKey("dialogType").str() : std::string("nil")));
    }
    void showPackResult(int32_t packId) override { shown.push_back("pack result " + std::to_string(packId)); }
    void playSoundForAction(const String& action) override { shown.push_back("sound " + action.str()); }
    void setProcessing(bool on) override { shown.push_back(on ? "processing on" : "processing off"); }
};

constexpr int32_t kCoins = 0, kPremium = 1, kItems = 3, kFood = 4;

class PurchaseManagerTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        SingletonSlot<StoreServices>::install(dialogs_);
        SingletonSlot<PurchaseManagerRoot>::install(manager_);
        player_->setChangeEventVersion(56);
    }
    void TearDown() override {
        SingletonSlot<PurchaseManagerRoot>::reset();
        SingletonSlot<StoreServices>::reset();
        ItemsTest::TearDown();
    }
    Strings records() const {
        Strings out;
        if (Ref<Array> events = GameContextBase::instance().changeEvents())
            for (const Value& event : *events) out.push_back(event.ptr<ChangeEvent>()->csv().str());
        return out;
    }
    void clear() {
        if (Ref<Array> events = context().changeEvents()) events->removeAllObjects();
        dialogs_->shown.clear();
    }
    void store(int32_t itemId, int64_t count) {
        Ref<Dictionary> stored = context().storedItems() ? context().storedItems() : Dictionary::mutableDictionary();
        stored->setObject(Value(Dictionary::with({{"itemId", itemId}, {"count", count}})), Value(std::to_string(itemId)));
        context().setStoredItems(Mutable<Dictionary>(stored));
    }
    Ref<ItemBase> addPack(int32_t id, int64_t favorCost, int64_t cost, const char* packJson) {
        Ref<ItemBase> pack = addItem(id);
        pack->setFavorCost(favorCost);
        pack->setCost(cost);
        pack->setInfo(Mutable<Dictionary>(Dictionary::mutableWith({{"pack", JsonParser::JSONValue(packJson)}})));
        return pack;
    }

    Ref<ShownDialogs> dialogs_ = make<ShownDialogs>();
    Ref<PurchaseManagerBase> manager_ = make<PurchaseManagerBase>();
};

TEST_F(PurchaseManagerTest, ACostUpToTheBalancePassesSilentlyOneMoreIsRecordedAndOffered) {
    player_->setCash(300);
    EXPECT_TRUE(manager_->checkIfUserCanAfford(16, 300, kCoins, 101, 3));
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(dialogs_->shown.empty());

    player_->setCash(299);
    EXPECT_FALSE(manager_->checkIfUserCanAfford(16, 300, kCoins, 101, 3));
    EXPECT_EQ(records(), Strings{"57,1400000000,cao,16,ca,300,3,101"}) << "the quantity is recorded, not multiplied in";
    EXPECT_EQ(dialogs_->shown, Strings{"coin offer 1"});
    EXPECT_EQ(player_->cash(), 299) << "a check never spends";
}

// Each shortfall of one unit: the dialog chosen by currency and game action.
TEST_F(PurchaseManagerTest, TheShortageDialogFollowsTheCurrencyAndTheGameAction) {
    struct Case {
        int32_t currency;
        int32_t action;
        Strings shown;
    };
    const Case cases[] = {
        {kCoins, 13, {"coin offer 1"}},
        {kCoins, 62, {"coin offer 1"}},
        {kCoins, 30, {}},
        {kCoins, 12, {"dialogInsufficientCash"}},
        {kCoins, 70, {"dialogInsufficientCash"}},
        {kCoins, -1, {"dialogInsufficientCash"}},
        {kPremium, 28, {}},
        {kPremium, 30, {}},
        {kPremium, 31, {}},
        {kPremium, 33, {R"(dialogInsufficientFP {"favorPointsNeeded":1})"}},
        {kPremium, 12, {R"(dialogInsufficientFP {"favorPointsNeeded":1})"}},
        {kFood, 5, {"food 1"}},
        {5, 0, {}},  // energy
        {7, 0, {}},  // social points: this game has no dialog for them
        {2, 0, {}},
    };
    for (const Case& c : cases) {
        clear();
        EXPECT_FALSE(manager_->checkIfUserCanAfford(c.action, 1, c.currency, 101)) << c.currency << "/" << c.action;
        EXPECT_EQ(records().size(), 1u) << c.currency << "/" << c.action << ": every shortfall is recorded";
        EXPECT_EQ(dialogs_->shown, c.shown) << c.currency << "/" << c.action;
    }
}

TEST_F(PurchaseManagerTest, CurrenciesByNumberAndName) {
    player_->setCash(10);
    player_->setFavorAmount(20);
    player_->setFood(30);
    const std::pair<int32_t, const char*> codes[] = {{0, "ca"}, {1, "fp"}, {2, "ca2"}, {3, "it"}, {4, "fo"},
                                                     {5, "en"}, {6, ""},   {7, "sp"},  {8, ""},   {-1, ""}};
    for (const auto& [number, code] : codes) EXPECT_EQ(PurchaseManagerRoot::currencyTypeString(number), code) << number;
    const std::pair<const char*, int32_t> names[] = {{"favor", 1}, {"cash", 0}, {"food", 4}, {"energy", 5},
                                                     {"social", 7}, {"Cash", 6}, {"", 6},    {"it", 6}};
    for (const auto& [name, number] : names) EXPECT_EQ(PurchaseManagerBase::currencyTypeFromString(name), number) << name;
    EXPECT_EQ(manager_->userCurrencyFromString("cash"), 10);
    EXPECT_EQ(manager_->userCurrencyFromString("favor"), 20);
    EXPECT_EQ(manager_->userCurrencyFromString("food"), 30);
    EXPECT_EQ(manager_->userCurrencyFromString("gold"), 0);

    // A currency nobody holds: nothing to spend, so only a free cost passes, silently.
    for (int32_t currency : {2, 3, 6, 9}) {
        clear();
        EXPECT_TRUE(manager_->checkIfUserCanAfford(13, 0, currency, 101)) << currency;
        EXPECT_FALSE(manager_->checkIfUserCanAfford(30, 1, currency, 101)) << currency;
        EXPECT_TRUE(dialogs_->shown.empty() || currency == kItems) << currency;
    }
}

TEST_F(PurchaseManagerTest, ATotalCostBeyond64BitsIsNeverAffordable) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    const std::tuple<int64_t, int64_t, int64_t> cases[] = {
        {300, 3, 900}, {0, kMax, 0}, {-2, 3, -6}, {kMax / 2 + 1, 2, kMax}, {4611686018427387904, 4, kMax},
        {-4611686018427387904, 4, kMin}, {kMin, -1, kMax}, {3, kMin, kMin}};
    for (const auto& [unit, quantity, total] : cases) EXPECT_EQ(PurchaseManagerRoot::totalCost(unit, quantity), total) << unit << " x " << quantity;
    // Wrapped, four times 2^62 would cost nothing.
    player_->setCash(kMax - 1);
    EXPECT_FALSE(manager_->checkIfUserCanAfford(16, PurchaseManagerRoot::totalCost(4611686018427387904, 4), kCoins, 101, 4));
}

TEST_F(PurchaseManagerTest, SeveralObjectsAreComparedByTheirSumAndRecordedOnce) {
    player_->setFavorAmount(600);
    Ref<Array> costs = Array::with({Value(300), Value(400)});
    Ref<Array> ids = Array::with({Value(7), Value(8)});
    Ref<Array> quantities = Array::with({Value(1), Value(1)});
    EXPECT_FALSE(manager_->checkIfUserCanAffordMultipleObjects(28, costs, kPremium, ids, quantities));
    EXPECT_EQ(records(), Strings{"57,1400000000,camo,28,fp,300#1#7,400#1#8"});
    EXPECT_TRUE(dialogs_->shown.empty()) << "buying all parts shows nothing";
    EXPECT_FALSE(manager_->checkIfUserCanAffordMultipleObjects(33, costs, kPremium, ids, quantities));
    EXPECT_EQ(dialogs_->shown, Strings{R"(dialogInsufficientFP {"favorPointsNeeded":100})"}) << "the sum, not a single cost";

    clear();
    player_->setFavorAmount(700);
    EXPECT_TRUE(manager_->checkIfUserCanAffordMultipleObjects(28, costs, kPremium, ids, quantities));
    EXPECT_TRUE(records().empty());

    // A sum beyond 64 bits wraps to a small number if added blindly: never affordable.
    clear();
    const int64_t huge = std::numeric_limits<int64_t>::max();
    EXPECT_FALSE(manager_->checkIfUserCanAffordMultipleObjects(33, Array::with({Value(huge), Value(huge), Value(2)}), kPremium,
                                                               ids, quantities));
    EXPECT_EQ(records().size(), 1u);
    EXPECT_EQ(dialogs_->shown, Strings{R"(dialogInsufficientFP {"favorPointsNeeded":9223372036854775807})"});
}

TEST_F(PurchaseManagerTest, ARequirementNeedsItsCountTimesTheQuantityInStorage) {
    Ref<ItemBase> plank = addItem(12);
    plank->setNamePlural("Planks");
    useTexts({{"S_BASE_DONT_HAVE_ENOUGH", "You don't have enough %@."}, {"S_HEADER_FAILURE", "Oh no"}});
    store(12, 5);
    Ref<Dictionary> requirements = Dictionary::with({{"12", 2}});
    EXPECT_FALSE(manager_->checkIfUserCanAfford(38, 40, kItems, 500, 3, requirements));
    EXPECT_EQ(records(), Strings{"57,1400000000,cao,38,it,40,3,500"});
    ASSERT_EQ(dialogs_->shown, Strings{"dialog RedeemDialogView"});
    const Ref<Dictionary>& dialog = dialogs_->lastDialog;
    EXPECT_EQ(dialog->stringForKey("description"), "You don't have enough planks.");
    EXPECT_EQ(dialog->stringForKey("buttonImage"), "setTitle:OK");
    EXPECT_EQ(dialog->stringForKey("title"), "Oh no");
    EXPECT_EQ(dialog->stringForKey("headerImage"), "header_failure.png");
    EXPECT_FALSE(dialog->containsKey("action"));

    clear();
    store(12, 6);
    EXPECT_TRUE(manager_->checkIfUserCanAfford(38, 40, kItems, 500, 3, requirements));
    EXPECT_TRUE(manager_->checkIfUserCanAfford(38, 40, kItems, 500, 3, Dictionary::dictionary()));
    EXPECT_TRUE(records().empty());

    // A count times quantity beyond 64 bits is never met.
    EXPECT_FALSE(manager_->checkIfUserCanAfford(38, 40, kItems, 500, std::numeric_limits<int64_t>::max(), requirements));
    // The root knows no requirements.
    EXPECT_FALSE(make<PurchaseManagerRoot>()->checkIfUserCanAfford(38, 40, kItems, 500, 1, Dictionary::dictionary()));
}

TEST_F(PurchaseManagerTest, TheArenaItemsShortageOffersAFightAndAnUnknownItemHasNoName) {
    Ref<ItemBase> respect = addItem(77);
    respect->setNamePlural("Respect Points");
    setValueForKey(*constants_, Value(77), "streetCredId");
    useTexts({{"S_NOT_ENOUGH_ITEMS", "Not enough %@!"}});
    manager_->displayMessage(kItems, 62, 0, 77);
    Ref<Dictionary> dialog = dialogs_->lastDialog;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->stringForKey("buttonImage"), "setTitleAndImage:FIGHT;dialog_button_medium_negative.png");
    EXPECT_EQ(dialog->stringForKey("action"), "goToArena:");
    EXPECT_EQ(dialog->stringForKey("description"), "Not enough respect points!");
    EXPECT_EQ(dialog->stringForKey("dialogType"), "RedeemDialogView");

    useTexts({{"S_BASE_DONT_HAVE_ENOUGH", "Missing: [%@]"}});
    manager_->displayMessage(kItems, 62, 0, 4040);
    EXPECT_EQ(dialogs_->lastDialog->stringForKey("description"), "Missing: []");
}

TEST_F(PurchaseManagerTest, AnItemsPriceChecksBothCurrenciesEvenAfterTheFirstFails) {
    Ref<ItemBase> statue = addItem(101);
    statue->setCost(50);
    statue->setFavorCost(5);
    player_->setCash(10);
    player_->setFavorAmount(1);
    EXPECT_FALSE(manager_->checkIfUserCanAfford(5, 101, 2));
    EXPECT_EQ(records(), (Strings{"57,1400000000,cao,5,ca,50,2,101", "58,1400000000,cao,5,fp,5,2,101"}));
    EXPECT_EQ(dialogs_->shown, (Strings{"coin offer 40", R"(dialogInsufficientFP {"favorPointsNeeded":4})"}));

    clear();
    player_->setCash(50);
    player_->setFavorAmount(5);
    EXPECT_TRUE(manager_->checkIfUserCanAfford(5, 101, 2));

    // An unknown item has no prices to pass: refused without a record or a dialog.
    EXPECT_FALSE(manager_->checkIfUserCanAfford(5, 4040, 1));
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(dialogs_->shown.empty());
}

TEST_F(PurchaseManagerTest, APackIsCheckedInBothCurrenciesChargedInPremiumOnlyAndGrantedOnce) {
    addItem(7);
    addPack(900, 20, 500, R"({"cash": 1000, "favorAmount": 2, "food": 30, "itemIds": [7, 7]})");
    player_->setCash(500);
    player_->setFavorAmount(20);
    player_->setFood(5);
    manager_->buyPack(900);
    EXPECT_EQ(records(), Strings{"57,1400000000,bpac,900"});
    EXPECT_EQ(player_->favorAmount(), 2) << "20 charged, 2 granted";
    EXPECT_EQ(player_->cash(), 1500) << "no coins charged";
    EXPECT_EQ(player_->food(), 35);
    EXPECT_EQ(services_->stored, (std::vector<std::tuple<int32_t, int64_t, bool>>{{7, 1, false}, {7, 1, false}}));
    EXPECT_EQ(services_->gained, (std::vector<std::pair<int32_t, int64_t>>{{7, 1}, {7, 1}}));
    EXPECT_EQ(dialogs_->shown, (Strings{"pack result 900", "sound buyPack"}));
}

TEST_F(PurchaseManagerTest, APackThePlayerCannotPayOrHasNotUnlockedBuysNothing) {
    addPack(900, 20, 500, R"({"cash": 1000})");
    player_->setCash(499);
    player_->setFavorAmount(20);
    manager_->buyPack(900);
    EXPECT_EQ(records(), Strings{"57,1400000000,cao,13,ca,500,1,900"});
    EXPECT_EQ(dialogs_->shown, Strings{"coin offer 1"});

    clear();
    player_->setCash(500);
    addPack(901, 0, 10, R"({"cash": 1000})")->setMinLevel(50);
    manager_->buyPack(901);
    manager_->buyPack(4040);
    addItem(902)->setCost(10);  // sold on its own, without pack contents
    manager_->buyPack(902);
    EXPECT_TRUE(records().empty()) << "a locked pack, an unknown one and an item that is no pack are refused silently";
    EXPECT_TRUE(dialogs_->shown.empty());
    EXPECT_EQ(player_->cash(), 500);
    EXPECT_EQ(player_->favorAmount(), 20);
}

TEST_F(PurchaseManagerTest, ACoinPackIsChargedInCoinsAndItsItemsMayComeAsCounts) {
    addItem(7);
    addPack(902, 0, 300, R"({"itemIds": {"7": 3}})");
    player_->setCash(300);
    manager_->buyPack(902);
    EXPECT_EQ(player_->cash(), 0);
    EXPECT_EQ(services_->stored, (std::vector<std::tuple<int32_t, int64_t, bool>>{{7, 3, false}}));
    EXPECT_EQ(services_->gained, (std::vector<std::pair<int32_t, int64_t>>{{7, 3}}));
}

TEST_F(PurchaseManagerTest, PackContentsInEitherShape) {
    struct Case {
        const char* itemIds;
        std::vector<PackItemGrant> grants;
    };
    const Case cases[] = {
        {"[7, 7, 9]", {{7, 1}, {7, 1}, {9, 1}}},
        {R"(["7", 8.0])", {{7, 1}, {8, 1}}},
        {R"({"7": 3, "9": "2"})", {{7, 3}, {9, 2}}},
        {R"([0, -4, 2147483648, 7.5, "x", null, [], {}])", {}},
        {R"({"7": 0, "8": -1, "x": 2, "9": 1.5})", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(packItemGrants(JsonParser::JSONValue(c.itemIds)), c.grants) << c.itemIds;
    EXPECT_TRUE(packItemGrants(Value(7)).empty());
    EXPECT_TRUE(packItemGrants(Value()).empty());
    const PackContents contents = packContents(JsonParser::JSONValue(R"({"cash": 5, "favorAmount": "x", "food": -2})").ptr<Dictionary>());
    EXPECT_EQ(contents.cash, 5);
    EXPECT_EQ(contents.favorAmount, 0);
    EXPECT_EQ(contents.food, -2);
    EXPECT_TRUE(packContents(nullptr).items.empty());
}

TEST_F(PurchaseManagerTest, CoinsArePricedInWholePremiumBundles) {
    dialogs_->redeemOffer = Dictionary::with({{"favorsPerBundle", 3}, {"cashPerFavorsBundle", 500}});
    const std::pair<int64_t, int32_t> cases[] = {{0, 0}, {-5, 0}, {1, 3}, {500, 3}, {501, 6}, {1001, 9},
                                                 {std::numeric_limits<int64_t>::max(), std::numeric_limits<int32_t>::max()}};
    for (const auto& [cash, favors] : cases) EXPECT_EQ(manager_->totalFavorCostForCash(cash), favors) << cash;

    // Without a bundle to count, coins are never free.
    for (const char* offer : {"null", R"({"favorsPerBundle": 3})", R"({"favorsPerBundle": 3, "cashPerFavorsBundle": 0})",
                              R"({"favorsPerBundle": -1, "cashPerFavorsBundle": 500})"}) {
        dialogs_->redeemOffer = JsonParser::JSONValue(offer).as<Dictionary>();
        EXPECT_EQ(manager_->totalFavorCostForCash(100), std::numeric_limits<int32_t>::max()) << offer;
    }
}

TEST_F(PurchaseManagerTest, TheStoresAnswerEndsTheIndicatorAndShowsTheServersDialog) {
    manager_->processTransactionResponse(nullptr);
    manager_->processTransactionResponse(Dictionary::with({{"success", 1}}));
    EXPECT_EQ(dialogs_->shown, (Strings{"processing off", "processing off", R"(call result {"success":1})"}));
}

}  // namespace
