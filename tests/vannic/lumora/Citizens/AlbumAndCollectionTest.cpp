// The creature album's order, grid, stars, lock texts and tap statuses; the purchase
// dialog's texts and buttons; the collection dialogs' counts, bar, price and purchases, on
// the game's object graph with the real interface files.

#include <gtest/gtest.h>

#include "base/PAL/StringFormats.h"
#include "tests/vannic/lumora/Citizens/CreatureSelectFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/lumora/Citizens/BuyCreatureDialogView.h"
#include "vannic/lumora/Citizens/CatalogueViewController.h"
#include "vannic/lumora/Citizens/CreatureCollectionDialogs.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Store/ShopListing.h"

namespace {
Ref<Item> kind(int32_t id, int32_t minLevel, int32_t weight, int types) {
    Ref<Item> item = make<Item>();
    item->setId(id);
    item->setCategory(1);
    item->setMinLevel(minLevel);
    Ref<Array> names = Array::mutableArray();
    for (int i = 0; i < types; ++i) names->addObject(Value(String("Ember")));
    item->setTypes(names);
    item->setCreature(Value(Dictionary::mutableWith({{"weight", weight}})));
    return item;
}

Ref<Array> levels(std::initializer_list<int> values) {
    Ref<Array> list = Array::mutableArray();
    for (int v : values) list->addObject(Value(v));
    return list;
}
}  // namespace

TEST(AlbumOrderTest, FewerTypesThenLowerLevelThenHeavierThenLowerId) {
    std::vector<Ref<ItemBase>> kinds{kind(100, 1, 10, 2), kind(104, 5, 10, 1), kind(101, 3, 5, 1), kind(103, 3, 10, 1), kind(102, 3, 10, 1)};
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const Ref<ItemBase>& a, const Ref<ItemBase>& b) { return shop_listing::compareCatalogueDisplayOrder(*a, *b) < 0; });
    std::vector<int64_t> ids;
    for (const auto& k : kinds) ids.push_back(k->id());
    EXPECT_EQ(ids, (std::vector<int64_t>{102, 103, 101, 104, 100}));
    // Never 0, so a sort never sees two kinds as one.
    EXPECT_EQ(shop_listing::compareCatalogueDisplayOrder(*kinds[0], *kinds[0]), 1);
}

TEST(AlbumGridTest, ItemsPerRowMarginsAndRows) {
    struct Row {
        double table, item;
        int perRow;
        double margin;
    };
    for (const Row& row : {Row{500, 120, 4, 4}, Row{1000, 120, 8, 40.0 / 9}, Row{120, 120, 1, 0}, Row{100, 120, 1, 0}, Row{500, 0, 1, 250}}) {
        EXPECT_EQ(catalogue::itemsPerRow(row.table, row.item), row.perRow) << row.table << " " << row.item;
        EXPECT_DOUBLE_EQ(catalogue::itemViewMargin(row.table, row.item), row.margin) << row.table << " " << row.item;
    }
    const double margin = catalogue::itemViewMargin(500, 120);
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) xs.push_back(margin * (i + 1) + i * 120);
    EXPECT_EQ(xs, (std::vector<double>{4, 128, 252, 376}));
    EXPECT_EQ(catalogue::rowCount(9, 4), 3);
    EXPECT_EQ(catalogue::rowCount(0, 4), 0);
    EXPECT_EQ(catalogue::rowCount(3, 0), 3);
}

TEST(AlbumGridTest, StarsCountTheFormsPassed) {
    EXPECT_EQ(catalogue::filledStars(10, levels({4, 7, 10}).get()), 2);
    EXPECT_EQ(catalogue::filledStars(11, levels({4, 7, 10}).get()), 3);
    EXPECT_EQ(catalogue::filledStars(40, levels({4, 7, 10, 20}).get()), 3);
    EXPECT_EQ(catalogue::filledStars(4, levels({4, 7, 10}).get()), 0);
    EXPECT_EQ(catalogue::filledStars(9, nullptr), 0);
}

TEST(AlbumGridTest, TheFirstMatchingStatusWins) {
    struct Row {
        catalogue::TapFacts facts;
        const char* status;
    };
    for (const Row& row : {Row{{true, true, true, true}, "LIMIT"}, Row{{false, true, true, true}, "OWNED"}, Row{{false, false, true, true}, "LOCKED"},
                           Row{{false, false, false, true}, "BUILDING"}, Row{{false, false, false, false}, "UNOWNED"}})
        EXPECT_STREQ(catalogue::statusFor(row.facts), row.status);
}

TEST(BuyCreatureTextsTest, IncomeIconAndDescription) {
    EXPECT_EQ(BuyCreatureDialogView::incomeIconName(false, "fire", "p_"), "p_hud_button_collect_fire.png");
    EXPECT_EQ(BuyCreatureDialogView::incomeIconName(true, "fire", "p_"), "gem_xsmall.png");
    EXPECT_EQ(BuyCreatureDialogView::incomeIconName(false, "", "p_"), "coins_xsmall.png");
    Ref<Item> ember = kind(7, 1, 1, 1);
    ember->setName("Ember");
    ember->setCreature(Value(Dictionary::mutableWith({{"info", Value(Dictionary::mutableWith({{"stage2", Value(Dictionary::mutableWith(
                                                                                                         {{"info", "%@ breathes fire"}}))}}))}})));
    ember->setInfo(Dictionary::mutableWith({{"info", "A warm creature"}}));
    EXPECT_EQ(BuyCreatureDialogView::descriptionFor(*ember, 2, "Blaze"), "Blaze breathes fire");
    // Without a creature of the kind the kind names itself.
    EXPECT_EQ(BuyCreatureDialogView::descriptionFor(*ember, 2, ""), "Ember breathes fire");
    EXPECT_EQ(BuyCreatureDialogView::descriptionFor(*ember, 0, ""), "A warm creature");
}

TEST(CollectionCountsTest, BarsLabelsAndNames) {
    EXPECT_DOUBLE_EQ(collection::markerX(collection::fraction(5, 10), 20, 300, 40), 150);
    // Nothing required: an empty fill and the marker at the start.
    EXPECT_DOUBLE_EQ(collection::fraction(3, 0), 0);
    EXPECT_DOUBLE_EQ(collection::fraction(12, 10), 1);
    EXPECT_EQ(collection::rewardLabel("Frost Dragon"), "Frost");
    EXPECT_EQ(collection::finishedIcon("reward.png"), "reward-finished.png");
    EXPECT_EQ(collection::progressText(4, 5), "4 / 5");
    EXPECT_EQ(collection::progressText(5, 5), StringFormats::localizedString("S_XIB_CONSTRUCTABLE_VIEW_COMPLETED1"));
}

class AlbumAndCollectionTest : public CreatureSelectFixture {
protected:
    void loadCollection(const std::string& quest1Tasks, const std::string& quest2Tasks, const std::string& stored) {
        load(R"("buyCollectionDiscount": 25, "collectionQuests": [91, 92])",
             R"("812": {"type": "Item", "id": 812, "name": "Star Shard", "category": 70, "favorCost": 3, "flags": 8},
                "907": {"type": "Item", "id": 907, "name": "Moon Scale", "category": 70, "favorCost": 5, "flags": 8},
                "913": {"type": "Item", "id": 913, "name": "Sun Stone", "category": 70, "favorCost": 2, "flags": 8},
                "70": {"type": "Item", "id": 70, "name": "Frost Dragon", "category": 1})",
             "", "[]");
        const std::string data = R"({"userInfo": {"type": "UserInfo", "id": 12345, "cash": 1000, "level": 10, "favorAmount": 40},
            "storedItems": {)" + stored + R"(}, "quests": {
            "91": {"type": "Quest", "questId": 91, "rewardItemId": 70, "tasks": {)" + quest1Tasks + R"(}},
            "92": {"type": "Quest", "questId": 92, "rewardItemId": 70, "tasks": {)" + quest2Tasks + R"(}}}})";
        Ref<Dictionary> parsed = JsonParser::parseWithString(data).as<Dictionary>();
        ASSERT_TRUE(parsed) << data;
        GameContext::instance().update(parsed);
    }
    static std::string task(int index, int itemId, int value) {
        return "\"" + std::to_string(index) + R"(": {"type": "QuestTask", "taskIndex": )" + std::to_string(index) + R"(, "taskType": 1, "value": )" +
               std::to_string(value) + R"(, "criteria": [{"itemId": )" + std::to_string(itemId) + "}]}";
    }
    static std::string held(int itemId, int count) {
        return "\"" + std::to_string(itemId) + R"(": {"type": "UserItem", "itemId": )" + std::to_string(itemId) + R"(, "count": )" +
               std::to_string(count) + "}";
    }
    Ref<CreatureCollectionDialogView> open() {
        return CreatureCollectionDialogView::dialogWithQuest1(QuestBase::loadById(91), QuestBase::loadById(92));
    }
};

TEST_F(AlbumAndCollectionTest, TheProgressDialogCountsWhatIsHeldUpToEachTaskAndPricesWhatIsMissing) {
    loadCollection(task(1, 812, 3) + "," + task(2, 907, 2), task(1, 812, 3) + "," + task(2, 907, 2) + "," + task(3, 913, 5),
                   held(812, 1) + "," + held(907, 1) + "," + held(913, 1));
    Ref<CreatureCollectionDialogView> dialog = open();
    EXPECT_EQ(dialog->reward1RequiredCollectionQuantity(), 5);
    EXPECT_EQ(dialog->reward2RequiredCollectionQuantity(), 10);
    EXPECT_EQ(dialog->currentCollectionQuantity(), 3);
    EXPECT_FALSE(dialog->alreadyDismissed());
    EXPECT_EQ(dialog->currentCollectionProgressLabel()->text(), "3 / 10");
    EXPECT_EQ(dialog->reward2ItemNameLabel()->text(), "Frost");
    // 25 % off, each rounded up: 2 shards at 3 -> 5, 1 scale at 5 -> 4, 4 stones at 2 -> 6.
    EXPECT_EQ(dialog->rightBuyAllButtonLabel()->text(), "15");
    const Rect bar = dialog->progressBarBackground()->frame();
    const Rect marker = dialog->progressBarReward1ImageView()->frame();
    EXPECT_DOUBLE_EQ(marker.origin.x + marker.size.width / 2, bar.origin.x + bar.size.width / 2);
    EXPECT_DOUBLE_EQ(dialog->progressBarFill()->frame().size.width, bar.size.width * 0.3);
}

TEST_F(AlbumAndCollectionTest, ARowBuysOneAndTheDialogThatReachesAThresholdClosesAndIsNeverShown) {
    loadCollection(task(1, 812, 3), task(1, 812, 3) + "," + task(2, 907, 2), held(812, 1) + "," + held(907, 1));
    Ref<CreatureCollectionDialogView> dialog = open();
    ASSERT_FALSE(dialog->alreadyDismissed());
    dialog->show();
    Ref<CreatureCollectionRowView> row = make<CreatureCollectionRowView>();
    row->init();
    row->setWithQuestTask(collection::tasksOf(dialog->quest2().get())[0]);
    row->setDelegate(dialog.get());
    EXPECT_EQ(row->collectionItemQuantityLabel()->text(), "1/3");
    row->buyItem();
    EXPECT_EQ(recorded<BuyCraftPartChangeEvent>(), 1u);
    EXPECT_EQ(row->collectionItemQuantityLabel()->text(), "2/3");
    // Three of the collection held reach the first reward: the dialog closed itself.
    EXPECT_TRUE(dialog->alreadyDismissed());
    row->setDelegate(nullptr);
    row->buyItem();
    EXPECT_EQ(row->collectionItemQuantityLabel()->text(), "3/3");
    EXPECT_FALSE(row->checkImageView()->isHidden());
    EXPECT_TRUE(row->buyItemButton()->isHidden());
    row->buyItem();
    EXPECT_EQ(recorded<BuyCraftPartChangeEvent>(), 2u);
    // Opened again with the threshold already reached, it closes in set-up and stays off screen.
    Ref<CreatureCollectionDialogView> again = open();
    EXPECT_TRUE(again->alreadyDismissed());
    again->show();
    EXPECT_EQ(again->superview(), nullptr);
}

TEST_F(AlbumAndCollectionTest, BuyAllBuysEveryMissingItemInOnePurchase) {
    loadCollection(task(1, 812, 3) + "," + task(2, 907, 2), task(1, 812, 3) + "," + task(2, 907, 2), held(812, 1) + "," + held(907, 1));
    Ref<CreatureCollectionDialogView> dialog = open();
    EXPECT_EQ(dialog->rightBuyAllButtonLabel()->text(), "9");
    dialog->buyAll(nullptr);
    EXPECT_EQ(recorded<BuyAllDiscountedCollectionChangeEvent>(), 1u);
    EXPECT_EQ(GameContext::instance().userInfo()->favorAmount(), 31);
    EXPECT_TRUE(dialog->alreadyDismissed());
    Ref<CreatureCollectionDialogView> done = open();
    EXPECT_EQ(done->rightBuyAllButtonLabel()->isHidden(), true);
}

TEST_F(AlbumAndCollectionTest, APurchaseDialogOffersOneButtonByPriceAndNeverSellsALootOnlyKind) {
    load("", R"("71": {"type": "Item", "id": 71, "name": "Ember", "category": 1, "cost": 300},
                "72": {"type": "Item", "id": 72, "name": "Frost", "category": 1, "favorCost": 30},
                "73": {"type": "Item", "id": 73, "name": "Lucky", "category": 1, "flags": 4})",
         "", "[]");
    struct Row {
        int32_t id;
        bool coins, gems, ok;
    };
    for (const Row& row : {Row{71, true, false, false}, Row{72, false, true, false}, Row{73, false, false, true}}) {
        Ref<BuyCreatureDialogView> dialog = make<BuyCreatureDialogView>();
        dialog->initWithItem(ItemBase::loadById(row.id), Array::array());
        EXPECT_EQ(!dialog->buyButton()->isHidden(), row.coins) << row.id;
        EXPECT_EQ(!dialog->buyButtonCurrency()->isHidden(), row.gems) << row.id;
        EXPECT_EQ(!dialog->okButton()->isHidden(), row.ok) << row.id;
        EXPECT_EQ(dialog->header()->text(), StringFormats::localizedString("S_NEW_DRAGON"));
        // The album's follow-up for a kind below its limit shows both prices, never for loot.
        dialog->setBuyButtons(false);
        EXPECT_EQ(dialog->buyButton()->isHidden(), row.ok) << row.id;
        EXPECT_EQ(dialog->buyButtonCurrency()->isHidden(), row.ok) << row.id;
        dialog->setBuyButtons(true);
        EXPECT_TRUE(dialog->buyButton()->isHidden() && dialog->buyButtonCurrency()->isHidden()) << row.id;
    }
}

namespace {

// A tutorial that counts the album's closes without a choice.
class AlbumClosingTutorial : public TutorialHelper {
public:
    int closes = 0;
    void albumClosedNoSelection() override { ++closes; }
};

}  // namespace

// Leaving the album, back to the main menu or straight to the board, tells the tutorial it
// closed without a choice.
TEST_F(AlbumAndCollectionTest, LeavingTheAlbumTellsTheTutorialItClosedWithoutAChoice) {
    Ref<AlbumClosingTutorial> tutorial = make<AlbumClosingTutorial>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    Ref<CatalogueViewController> album = make<CatalogueViewController>();
    album->backPressed();
    EXPECT_EQ(tutorial->closes, 1);
    album->dismiss();
    EXPECT_EQ(tutorial->closes, 2);
    ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");
}
