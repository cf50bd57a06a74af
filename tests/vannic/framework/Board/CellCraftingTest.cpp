// Crafting on cells: the harvest's deterministic roll (golden values from openssl), the
// product's road from the shop, starting and finishing early, queueable shops and food
// donations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "tests/test_support/ServiceStandIn.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Items/LootManagerBase.h"
#include "vannic/framework/Shell/GameContextServices.h"

namespace {

// An item that may be a board object or a queueable shop.
class CraftingItem : public TestItem {
public:
    bool onBoard = false;
    bool queueable = false;
    bool isOnBoardItem() const override { return onBoard; }
    bool isQueueableCraftShop() const override { return queueable; }
};

// The loot service, recording the hash text of every table it rolls.
class RecordingLoot : public LootManagerBase {
public:
    std::vector<std::string> hashes;
    void selectLoot(const Loot& loot, const String& hashString, Dictionary& outLoots, const Dictionary* change) override {
        hashes.push_back(hashString.str());
        LootManagerBase::selectLoot(loot, hashString, outLoots, change);
    }
};

// Board reports plus the crafting ones.
class CraftingServices : public FakeBoardServices {
public:
    void startCraft(int32_t craftId) override { reports.push_back("startCraft " + std::to_string(craftId)); }
    void harvestCraft(int32_t craftId) override { reports.push_back("harvestCraft " + std::to_string(craftId)); }
    void harvestCraft(int32_t craftId, int64_t value) override {
        reports.push_back("harvestCraft " + std::to_string(craftId) + " " + std::to_string(value));
    }
    void addCraftSlot(int32_t itemId) override { reports.push_back("addCraftSlot " + std::to_string(itemId)); }
    void donateFood(int64_t amount) override { reports.push_back("donateFood " + std::to_string(amount)); }
    void craftStartedAtCell(const CellBase&) override { reports.push_back("tutorialCraft"); }
    void showFailureMessage(const String& text) override { failures.push_back(text.str()); }
    std::vector<std::string> failures;
};

class CellCraftingTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        SingletonSlot<InteractiveReward>::reset();
        SingletonSlot<GameContextServices>::install(make<ItemLookup>());
        SingletonSlot<BoardServices>::install(crafting_);
        registerServiceStandIn(loot_, "LootManagerProtocol", "LootManager");
        context().setLoots(Dictionary::mutableDictionary());
        config().setC_ENABLE_CELL_IDS(false);
        player_->setChangeEventVersion(56);
        player_->setCash(1000, false);
        player_->setFavorAmount(100, false);
        player_->setFood(50);

        addCraftingItem(301, 240, 240, TestItem::CraftShop);
        addCraftingItem(812).onBoard = true;
        addCraftingItem(907);
        // Table 55: 812 x2 at frequency 600, 907 x1 at 400, of 1000.
        addLootTable(55, {{812, 2, 600}, {907, 1, 400}});
        craft_ = addRecipe(12, 60, Dictionary::mutableWith({{"lootId", 55}, {"lootIds", Value(Array::with({55, 55}))}}));
        craft_->products()->setObject(Value(7), Value("xp"));
        cell_ = place(120, 240, 301, 800);
        cell_->setCraftId(12);
    }

    void TearDown() override {
        SingletonSlot<GameContextServices>::reset();
        SingletonSlot<InteractiveReward>::reset();
        BoardTest::TearDown();
    }

    CraftingItem& addCraftingItem(int32_t id, int32_t width = 120, int32_t height = 120, unsigned kinds = 0) {
        Ref<CraftingItem> item = make<CraftingItem>();
        item->setId(id);
        item->setWidth(width);
        item->setHeight(height);
        item->kinds = kinds;
        context().items()->setObject(Value(item), Value(std::to_string(id)));
        return *item;
    }

    Ref<CraftBase> addRecipe(int32_t id, int32_t maturity, const Ref<Dictionary>& products) {
        Ref<CraftBase> craft = make<CraftBase>();
        craft->setId(id);
        craft->setRecipe(Dictionary::mutableWith({{"maturity", maturity}}));
        craft->setProducts(products);
        context().crafts()->setObject(Value(craft), Value(std::to_string(id)));
        return craft;
    }


    std::vector<std::string> records() const { return changeEventRecords(); }

    // What was granted, as "type:value" (with "xquantity" when not 1), in order.
    std::vector<std::string> grants() const {
        std::vector<std::string> out;
        for (const Value& element : *InteractiveReward::instance().pendingRewards()) {
            auto* entry = element.ptr<Dictionary>();
            std::string line = std::to_string(entry->intForKey("type")) + ":" + std::to_string(entry->longLongForKey("value"));
            if (entry->longLongForKey("quantity") != 1) line += "x" + std::to_string(entry->longLongForKey("quantity"));
            out.push_back(line);
        }
        return out;
    }

    Ref<CraftingServices> crafting_ = make<CraftingServices>();
    Ref<RecordingLoot> loot_ = make<RecordingLoot>();
    Ref<CraftBase> craft_;
    Ref<CellBase> cell_;
};

// Hash texts and rolls checked with openssl, not with this code:
//   printf %s 579001202403011255 | openssl dgst -sha256 -hmac 12345
// folded to 31 bits from digest bytes 7 (low 7 bits), 5, 3, 2: 1193834180, mod 1000 = 180
// (812 x2); "5790012024030112055" gives 1598986613 (613: 907 x1), "5790012024030112155"
// 1733608581 (581: 812 x2).
TEST_F(CellCraftingTest, AHarvestRollsItsProductAndLootFromTheEventsFields) {
    setNow(900);
    std::vector<Value> posted;
    ObserverToken token = NotificationCenter::defaultCenter().observe(
        "craftHarvestedNotification", nullptr, [&](const Notification& n) { posted.push_back(n.object()); });

    ASSERT_TRUE(manager().canHarvestCraftCell(cell_.get()));
    ASSERT_TRUE(manager().harvestCraftCell(cell_.get()));

    // The service appends the table id to the hash text it is given.
    EXPECT_EQ(loot_->hashes, (std::vector<std::string>{"5790012024030112", "57900120240301120", "57900120240301121"}));
    EXPECT_EQ(LootManagerBase::rollNumber("579001202403011255"), 1193834180);
    EXPECT_EQ(LootManagerBase::rollNumber("5790012024030112055"), 1598986613);
    EXPECT_EQ(LootManagerBase::rollNumber("5790012024030112155"), 1733608581);
    EXPECT_EQ(records(), (std::vector<std::string>{"57,900,harvestcraft,120,240,301,812,907:1:812:2"}));
    EXPECT_EQ(cell_->secondaryItemId(), 812) << "a board object waits on the shop";
    EXPECT_EQ(cell_->craftId(), 0);
    EXPECT_EQ(cell_->startTime(), 0);
    EXPECT_EQ(cell_->lootedCount(), 0) << "only deterministic rolls count";
    EXPECT_EQ(grants(), (std::vector<std::string>{"32:907", "2:7"})) << "the extra 812s are a board object: stored";
    EXPECT_EQ(manager().numberOfItemsInStorage(812), 2);
    EXPECT_EQ(crafting_->reports, (std::vector<std::string>{"gainItem 1 907", "gainItem 2 812", "itemCountAchievement", "harvestCraft 12"}));

    ASSERT_EQ(posted.size(), 1u);
    Ref<Dictionary> object = posted[0].as<Dictionary>();
    EXPECT_EQ(object->intForKey("craftId"), 12);
    EXPECT_EQ(object->intForKey("productItemId"), 812);
    EXPECT_EQ(object->intForKey("productQuantity"), 2);
    EXPECT_EQ(object->dictionaryForKey("rewards")->stringForKey("lootString").str(), "907:1:812:2");
    EXPECT_FALSE(manager().harvestCraftCell(cell_.get())) << "nothing runs any more";
}

// "01202403011255" gives 1650814503 and "11202403011255" 841912388 (openssl, as above).
TEST_F(CellCraftingTest, DeterministicRollsCountTheCellsHarvestsInsteadOfTheEvent) {
    constants_->setIsDeterministicLootEnabled(true);
    craft_->setProducts(Dictionary::mutableWith({{"lootId", 55}}));
    for (int harvest = 0; harvest < 2; ++harvest) {
        setNow(900 + harvest * 1000);
        cell_->setCraftId(12);
        cell_->setSecondaryItemId(0);
        cell_->setStartTime(800 + harvest * 1000);
        ASSERT_TRUE(manager().harvestCraftCell(cell_.get()));
        EXPECT_EQ(cell_->lootedCount(), harvest + 1);
    }
    EXPECT_EQ(loot_->hashes, (std::vector<std::string>{"012024030112", "112024030112"}));
    EXPECT_EQ(LootManagerBase::rollNumber("01202403011255"), 1650814503);
    EXPECT_EQ(LootManagerBase::rollNumber("11202403011255"), 841912388);
}

TEST_F(CellCraftingTest, AFixedProductSkipsTheRollAndACoinProductIsCreditedAtOnce) {
    addCraftingItem(950).setRewardType(16);
    context().items()->objectForKey("950").as<ItemBase>()->setRewardValue(20);
    craft_->setProducts(Dictionary::mutableWith({{"itemId", 950}, {"quantity", 3}, {"lootIds", Value(Array::array())}}));
    setNow(900);
    ASSERT_TRUE(manager().harvestCraftCell(cell_.get()));
    EXPECT_TRUE(loot_->hashes.empty());
    EXPECT_EQ(player_->cash(), 1060);
    EXPECT_EQ(cell_->secondaryItemId(), 0) << "stored at once: nothing waits";
    EXPECT_EQ(records(), (std::vector<std::string>{"57,900,harvestcraft,120,240,301,950,(null)", "58,900,storecraftwithq,120,240,301,3"}));
}

TEST_F(CellCraftingTest, RewardStringsJoinEveryPairWithColons) {
    EXPECT_TRUE(BoardManagerBase::rewardStringFromRewards(nullptr).isNil());
    EXPECT_TRUE(BoardManagerBase::rewardStringFromRewards(Dictionary::dictionary().get()).isNil());
    EXPECT_EQ(BoardManagerBase::rewardStringFromRewards(Dictionary::mutableWith({{"7", 1}}).get()).str(), "7:1");
    EXPECT_EQ(BoardManagerBase::rewardStringFromRewards(Dictionary::mutableWith({{"7", 1}, {"9", 2}}).get()).str(), "7:1:9:2");
    manager().lootItemIdsFromLootArray(Array::with({55, 56, 55}).get(), "5790012024030112");
    EXPECT_EQ(loot_->hashes, (std::vector<std::string>{"57900120240301120", "57900120240301122"}))
        << "a missing table keeps its place in the numbering";
}

TEST_F(CellCraftingTest, StartingNeedsThePartsTheLevelAndThePrice) {
    cell_->setCraftId(0);
    addCraftingItem(401);
    Ref<CraftBase> recipe = addRecipe(20, 60, Dictionary::mutableWith({{"itemId", 907}}));
    recipe->setRecipe(Dictionary::mutableWith({{"maturity", 60}, {"cost", 30}, {"favorCost", 4},
                                               {"parts", Value(Array::with({Value(Dictionary::mutableWith({{"itemId", 401}, {"quantity", 2}}))}))}}));
    recipe->setMinLevel(5);
    store(401, 1);
    EXPECT_FALSE(manager().canStartCraftCell(cell_.get(), 20)) << "one part short";
    store(401, 2);
    EXPECT_FALSE(manager().canStartCraftCell(cell_.get(), 20)) << "level 3 of 5";
    setLevel(5);
    player_->setFavorAmount(3, false);
    EXPECT_FALSE(manager().canStartCraftCell(cell_.get(), 20)) << "favor short";
    player_->setFavorAmount(100, false);
    EXPECT_FALSE(manager().canStartCraftCell(cell_.get(), 99)) << "no such recipe";

    setNow(5000);
    context().setChangeEvents(Array::mutableArray());
    ASSERT_TRUE(manager().startCraftCell(cell_.get(), 20, 4000));
    EXPECT_EQ(records(), (std::vector<std::string>{"58,4000,startcraft,120,240,301,20"})) << "the given start time";
    EXPECT_EQ(cell_->startTime(), 4000);
    EXPECT_EQ(cell_->craftId(), 20);
    EXPECT_EQ(manager().numberOfItemsInStorage(401), 0);
    EXPECT_EQ(player_->cash(), 970);
    EXPECT_EQ(player_->favorAmount(), 96);
    EXPECT_EQ(player_->totalSpentCash(), 30);
    EXPECT_EQ(player_->totalSpentFavorPoints(), 4);
    EXPECT_FALSE(manager().startCraftCell(cell_.get(), 20)) << "one craft at a time";
}

TEST_F(CellCraftingTest, FinishingEarlyChargesTheTimeLeft) {
    craft_->recipe()->setObject(Value(10), Value("fertilizeCost"));
    setNow(830);
    ASSERT_TRUE(manager().canFertilizeCraftCell(cell_.get()));
    const int64_t cost = cell_->fertilizeCraftCost(830);
    ASSERT_TRUE(manager().fertilizeCraftCell(cell_.get()));
    EXPECT_TRUE(cell_->isFertilized());
    EXPECT_EQ(player_->favorAmount(), 100 - cost);
    EXPECT_EQ(crafting_->sounds, (std::vector<std::string>{"fertilizeCraftCell"}));
    EXPECT_FALSE(manager().canFertilizeCraftCell(cell_.get()));
    EXPECT_TRUE(manager().harvestCraftCell(cell_.get())) << "ready before its time";
    EXPECT_FALSE(cell_->isFertilized());
}

TEST_F(CellCraftingTest, TheProductIsPlacedStoredOrSold) {
    cell_->setCraftId(0);
    cell_->setSecondaryItemId(812);
    place(600, 600, 907);
    EXPECT_FALSE(manager().placeCraftAtPoint(Vertex{5, 0, 5}, cell_.get())) << "occupied";
    EXPECT_EQ(cell_->secondaryItemId(), 812);
    EXPECT_TRUE(records().empty());

    Ref<CellBase> placed = manager().placeCraftAtPoint(Vertex{8, 0, 8}, cell_.get());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->itemId(), 812);
    EXPECT_EQ(cell_->secondaryItemId(), 0);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].substr(0, 24), "57,100000,placecraft,960");

    cell_->setSecondaryItemId(907);
    context().items()->objectForKey("907").as<ItemBase>()->setSellingPrice(15);
    ASSERT_TRUE(manager().sellCraftCell(cell_.get()));
    EXPECT_EQ(player_->cash(), 1015);
    EXPECT_FALSE(manager().storeCraftCell(cell_.get())) << "nothing waits";
}

// ---- queueable shops ----

class QueueableCraftTest : public CellCraftingTest {
protected:
    void SetUp() override {
        CellCraftingTest::SetUp();
        addCraftingItem(302, 120, 120, TestItem::CraftShop).queueable = true;
        queue_ = place(0, 0, 302, 50);
        queue_->setCellId(44);
        queue_->setCraftSlots(1);
        addRecipe(30, 60, Dictionary::mutableWith({{"itemId", 907}}));
        addRecipe(31, 0, Dictionary::mutableWith({{"itemId", 812}}));
        addRecipe(32, -1, Dictionary::mutableWith({{"itemId", 812}}));
    }
    Ref<CellBase> queue_;
};

TEST_F(QueueableCraftTest, EventsNameTheCellByIdOrByPlace) {
    struct Case {
        bool cellIds;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {true, {"57,100000,ecwcce,44,30", "58,100060,hqcwcce,44,907,1", "59,100060,sqcwcce,44,907,1"}},
        {false, {"57,100000,enqueuecraft,0,0,302,30", "58,100060,harvestqueueablecraft,0,0,302,907,1",
                 "59,100060,storequeueablecraft,0,0,302,907,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellIds);
        context().setChangeEvents(Array::mutableArray());
        player_->setChangeEventVersion(56);
        queue_->setCraftQueue(Array::mutableArray());
        setNow(kNow);
        config().setC_ENABLE_CELL_IDS(c.cellIds);
        ASSERT_TRUE(manager().enqueueCraftCell(queue_.get(), 30));
        setNow(kNow + 60);
        queue_->updateCraftQueue();
        ASSERT_TRUE(manager().harvestQueueableCraftCell(queue_.get()));
        EXPECT_EQ(queue_->secondaryItemId(), 907);
        ASSERT_TRUE(manager().storeQueueableCraftCell(queue_.get()));
        EXPECT_EQ(records(), c.records);
        EXPECT_EQ(queue_->secondaryItemId(), 0);
        EXPECT_EQ(queue_->craftQueue()->count(), 0u);
    }
}

TEST_F(QueueableCraftTest, EnqueueingNeedsAKnownMaturityAndAFreeSlot) {
    EXPECT_FALSE(manager().canEnqueueCraftCell(queue_.get(), 32, kNow)) << "maturity -1";
    EXPECT_FALSE(manager().canEnqueueCraftCell(cell_.get(), 31, kNow)) << "not a queueable shop";
    ASSERT_TRUE(manager().enqueueCraftCell(queue_.get(), 30));
    EXPECT_FALSE(manager().enqueueCraftCell(queue_.get(), 31)) << "the one slot runs a craft";
    setNow(kNow + 60);
    queue_->updateCraftQueue();
    EXPECT_TRUE(manager().enqueueCraftCell(queue_.get(), 31)) << "a finished craft frees its slot; maturity 0 is fine";
    EXPECT_EQ(crafting_->reports, (std::vector<std::string>{"startCraft 30", "tutorialCraft", "startCraft 31", "tutorialCraft"}));
}

TEST_F(QueueableCraftTest, StoringGrantsTheProductOfTheEntryItTakes) {
    ASSERT_TRUE(manager().enqueueCraftCell(queue_.get(), 30));
    setNow(kNow + 60);
    queue_->updateCraftQueue();
    queue_->setSecondaryItemId(812);  // left there by an earlier harvest
    ASSERT_TRUE(manager().storeQueueableCraftCell(queue_.get()));
    EXPECT_EQ(grants(), (std::vector<std::string>{"32:907"})) << "the entry's product, as its event says";
    EXPECT_EQ(manager().numberOfItemsInStorage(812), 0);
    EXPECT_EQ(queue_->secondaryItemId(), 0);
}

TEST_F(QueueableCraftTest, TheFrameworkOffersNoFurtherSlot) {
    EXPECT_FALSE(manager().canAddCraftSlot(queue_.get()));
    EXPECT_FALSE(manager().addCraftSlot(queue_.get()));
    EXPECT_EQ(queue_->craftSlots(), 1);
    EXPECT_TRUE(records().empty());
}

TEST_F(CellCraftingTest, DonatingFoodNeedsThatMuchFood) {
    struct Case {
        int32_t amount;
        int64_t foodLeft;
        bool recorded;
        bool failure;
    };
    const Case cases[] = {{51, 50, false, true}, {0, 50, false, false}, {-5, 50, false, false}, {50, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        context().setChangeEvents(Array::mutableArray());
        crafting_->failures.clear();
        player_->setFood(50);
        manager().donateFood(c.amount);
        EXPECT_EQ(player_->food(), c.foodLeft);
        EXPECT_EQ(records().size(), c.recorded ? 1u : 0u);
        EXPECT_EQ(crafting_->failures.size(), c.failure ? 1u : 0u);
    }
}

}  // namespace
