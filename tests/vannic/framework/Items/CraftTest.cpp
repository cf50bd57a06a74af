#include <gtest/gtest.h>

#include <vector>

#include "tests/vannic/framework/Items/ItemsFixture.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"

namespace {

class CraftTest : public ItemsTest {
protected:
    Ref<CraftBase> craft(int32_t id, int32_t maturity, int32_t productId) {
        return addCraft(id, Dictionary::with({{"maturity", maturity}}), Dictionary::with({{"itemId", productId}}));
    }
    Ref<ItemBase> workshop(int32_t id, std::initializer_list<Value> crafts, int32_t subgroup = 0) {
        Ref<ItemBase> item = addItem(id, subgroup, subgroup);
        item->setInfo(Dictionary::mutableWith({{"craft", Array::with(crafts)}}));
        return item;
    }
    Ref<Array> queue(const std::vector<std::pair<int32_t, int32_t>>& entries) {
        Ref<Array> list = Array::mutableArray();
        for (auto [craftId, queuedTime] : entries) list->addObject(Value(CraftQueueItemBase::craftQueueItemWithCraftId(craftId, queuedTime)));
        return list;
    }
    static CraftQueueItemBase& entry(const Ref<Array>& list, size_t i) { return *list->objectAtIndex(i).ptr<CraftQueueItemBase>(); }
};

TEST_F(CraftTest, RecipeValuesAreReadFromTheRecipeAndProducts) {
    Ref<CraftBase> made = addCraft(
        1, Dictionary::with({{"maturity", 600}, {"fertilizeCost", 5}, {"cost", 100}, {"foodCost", 7}, {"favorCost", 2},
                             {"name", "Plank"}, {"parts", Array::with({Value(Dictionary::with({{"itemId", 9}, {"quantity", 2}}))})}}),
        Dictionary::with({{"itemId", 40}, {"xp", 12}}));
    EXPECT_EQ(made->maturity(), 600);
    EXPECT_EQ(made->fertilizeCost(), 5);
    EXPECT_EQ(made->cost(), 100);
    EXPECT_EQ(made->foodCost(), 7);
    EXPECT_EQ(made->favorCost(), 2);
    EXPECT_EQ(made->name(), "Plank");
    EXPECT_EQ(made->parts()->count(), 1u);
    EXPECT_EQ(made->productItemId(), 40);
    EXPECT_EQ(made->productQuantity(), 1);  // not stated
    EXPECT_EQ(made->experience(), 12);

    made->setProducts(Dictionary::with({{"quantity", 0}, {"xp", -3}}));
    EXPECT_EQ(made->productQuantity(), 0);
    EXPECT_EQ(made->experience(), 0);
    made->setRecipe(nullptr);
    EXPECT_EQ(made->maturity(), 0);
    EXPECT_FALSE(made->parts());
}

TEST_F(CraftTest, LoadByIdAndThumbnails) {
    Ref<CraftBase> inData = craft(3, 10, 40);
    EXPECT_EQ(CraftBase::loadById(3), inData);
    Ref<CraftBase> mapped = make<CraftBase>();
    services_->craftMap[4] = mapped;
    EXPECT_EQ(CraftBase::loadById(4), mapped);
    EXPECT_FALSE(CraftBase::loadById(3));  // the map is filled, so only the map counts

    services_->craftMap.clear();
    EXPECT_TRUE(inData->thumbnailUrl().isNil());  // no product definition
    addItem(40)->setImagePath("plank.png");
    EXPECT_EQ(inData->thumbnailUrl(), "items/plank.png");
    inData->setRecipe(Dictionary::with({{"thumbnail", "own.png"}}));
    EXPECT_EQ(inData->thumbnailUrl(), "crafts/own.png");
}

TEST_F(CraftTest, LockedCraftsComeLastThenByLevelAndId) {
    Ref<CraftBase> a = craft(10, 1, 1);
    Ref<CraftBase> b = craft(5, 1, 1);
    a->setMinLevel(3);
    b->setMinLevel(8);
    setLevel(5);
    EXPECT_EQ(b->compareDisplayOrder(*a), 1);  // b is locked
    b->unlock();
    EXPECT_EQ(b->unlockId(), "craft5");
    EXPECT_TRUE(b->isUnlocked());
    EXPECT_EQ(b->compareDisplayOrder(*a), 1);  // both open: the lower level first
    b->setMinLevel(3);
    EXPECT_EQ(b->compareDisplayOrder(*a), -1);  // then the lower id
    EXPECT_EQ(a->compareDisplayOrder(*a), 0);
}

TEST_F(CraftTest, TheIndexKnowsWorkshopsAndProducts) {
    workshop(100, {7, "8"});
    workshop(200, {7});
    workshop(1300, {9}, 1200);  // a turned workshop: not counted
    craft(7, 60, 40);
    craft(8, 60, 41);
    craft(9, 60, 41);  // later in the game data: wins for item 41
    CraftHelper& index = CraftHelper::instance();
    EXPECT_EQ(index.craftIdForProductId(40), 7);
    EXPECT_EQ(index.craftIdForProductId(41), 9);
    EXPECT_EQ(index.craftIdForProductId(42), 0);
    EXPECT_TRUE(index.isItemCraftable(40));
    EXPECT_FALSE(index.isItemCraftable(42));
    EXPECT_EQ(index.workShopIdsForCraftId(7)->count(), 2u);
    EXPECT_TRUE(index.canCraft(7, 100));
    EXPECT_TRUE(index.canCraft(7, 200));
    EXPECT_FALSE(index.canCraft(8, 200));
    EXPECT_FALSE(index.workShopIdsForCraftId(9));
    const int32_t either = index.workShopIdForCraftId(7);
    EXPECT_TRUE(either == 100 || either == 200);
    EXPECT_EQ(index.workshopIdForProductId(41), 0);
    EXPECT_EQ(index.workshopIdForProductId(42), 0);
}

TEST_F(CraftTest, NewGameDataRebuildTheIndex) {
    CraftHelper& index = CraftHelper::instance();
    EXPECT_FALSE(index.isItemCraftable(40));
    Ref<Dictionary> crafts = Dictionary::mutableDictionary();
    Ref<CraftBase> added = make<CraftBase>();
    added->setId(7);
    added->setProducts(Dictionary::with({{"itemId", 40}}));
    crafts->setObject(Value(added), "7");
    context().update(Dictionary::with({{"crafts", crafts}}));
    EXPECT_EQ(index.craftIdForProductId(40), 7);

    Ref<Dictionary> items = Dictionary::mutableDictionary();
    Ref<ItemBase> shop = make<ItemBase>();
    shop->setId(100);
    shop->setInfo(Dictionary::mutableWith({{"craft", Array::with({7})}}));
    items->setObject(Value(shop), "100");
    context().update(Dictionary::with({{"items", items}}));
    EXPECT_TRUE(index.canCraft(7, 100));
}

TEST_F(CraftTest, QueueEntriesFromServerData) {
    Ref<CraftQueueItemBase> entry = CraftQueueItemBase::craftQueueItemWithDictionary(
        Dictionary::with({{"craftId", 7}, {"queuedTime", 1000}, {"startTime", 1001}, {"productItemId", 40}}).get());
    EXPECT_EQ(entry->description(), "craftId:7, queuedTime:1000, startTime:1001, fertilizedTime:0, productItemId:40");
    EXPECT_TRUE(entry->isFinished());
    EXPECT_EQ(CraftQueueItemBase::craftQueueItemWithDictionary(nullptr)->craftId(), 0);
    Ref<CraftQueueItemBase> queued = CraftQueueItemBase::craftQueueItemWithCraftId(8, 1200);
    EXPECT_EQ(queued->description(), "craftId:8, queuedTime:1200, startTime:0, fertilizedTime:0, productItemId:0");
}

TEST_F(CraftTest, QueueTimingRunsEntriesOneAfterAnother) {
    craft(1, 300, 40);
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> entries;  // craft, queued at
        int32_t now;
        int32_t runningStart;                              // 0: none runs
        std::vector<int32_t> products;
    };
    const Case cases[] = {
        {"behind a running craft", {{1, 1000}, {1, 1000}}, 1200, 1000, {0, 0}},
        {"starts when the one before ends", {{1, 1000}, {1, 1000}}, 1350, 1300, {40, 0}},
        {"starts when queued after a gap", {{1, 1000}, {1, 1500}}, 1600, 1500, {40, 0}},
        {"all done", {{1, 1000}, {1, 1000}}, 1600, 0, {40, 40}},
        {"queued in the future", {{1, 2000}}, 1500, 2000, {0}},
    };
    for (const Case& c : cases) {
        Ref<Array> list = queue(c.entries);
        CraftQueueCell cell;
        CraftQueueItemBase::updateQueue(list.get(), c.now, cell);
        EXPECT_EQ(cell.craftStartTime, c.runningStart) << c.name;
        EXPECT_EQ(cell.craftId, c.runningStart ? 1 : 0) << c.name;
        for (size_t i = 0; i < c.products.size(); ++i) EXPECT_EQ(entry(list, i).productItemId(), c.products[i]) << c.name << " " << i;
    }
}

TEST_F(CraftTest, FertilizingFinishesTheRunningEntryAndTheNextStartsThen) {
    craft(1, 300, 40);
    Ref<Array> list = queue({{1, 1000}, {1, 1000}});
    CraftQueueCell cell;
    cell.isFertilized = true;
    EXPECT_TRUE(CraftQueueItemBase::updateQueue(list.get(), 1200, cell));
    EXPECT_EQ(entry(list, 0).fertilizedTime(), 1200);
    EXPECT_EQ(entry(list, 0).productItemId(), 40);
    EXPECT_EQ(entry(list, 1).startTime(), 1200);
    EXPECT_EQ(cell.craftStartTime, 1200);
    EXPECT_FALSE(cell.isFertilized);

    // The next walk keeps those times; nothing changes.
    EXPECT_FALSE(CraftQueueItemBase::updateQueue(list.get(), 1250, cell));
    // A fertilized flag with nothing waiting is cleared all the same.
    cell.isFertilized = true;
    EXPECT_TRUE(CraftQueueItemBase::updateQueue(list.get(), 1600, cell));
    EXPECT_EQ(cell.craftId, 0);
    EXPECT_FALSE(cell.isFertilized);
    EXPECT_EQ(entry(list, 1).fertilizedTime(), 0);
    EXPECT_EQ(entry(list, 1).productItemId(), 40);
}

}  // namespace
