// The storage screens' lists and numbers: the stash's tabs and records, the storage
// screen's order, the shop grid and the silo's marker and camera.

#include <gtest/gtest.h>

#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"
#include "vannic/framework/Market/ShopGrid.h"
#include "vannic/framework/Market/StorageViewControllerBase.h"
#include "vannic/lumora/Items/SiloViewController.h"
#include "vannic/lumora/Items/StorageLists.h"

namespace {

Ref<Dictionary> storageTablesFromJson(const char* json) { return JsonParser::parseWithString(json).as<Dictionary>(); }

std::vector<int32_t> listedIds(const std::vector<Ref<UserItem>>& list) {
    std::vector<int32_t> ids;
    for (const Ref<UserItem>& record : list) ids.push_back(record->itemId());
    return ids;
}

}  // namespace

TEST(StashTabs, FollowTheBoardVersionsTableInNumericKeyOrderAfterTheAllItemsTab) {
    // Written "10" first: text order would put it before "2".
    Ref<Dictionary> table = storageTablesFromJson(R"({"1": {"10": "5-0", "2": "22-2", "1": "3-0"}, "2": {"1": "9-0"}})");
    using storage_lists::StashTab;
    EXPECT_EQ(storage_lists::stashTabs(table.get(), 1),
              (std::vector<StashTab>{{0, 0, 0}, {1, 3, 0}, {2, 22, 2}, {10, 5, 0}}));
    EXPECT_EQ(storage_lists::stashTabs(table.get(), 3), (std::vector<StashTab>{{0, 0, 0}})) << "no table for the version";
    EXPECT_EQ(storage_lists::tabAt(table.get(), 1, 2), (StashTab{2, 22, 2}));
    EXPECT_EQ(storage_lists::tabAt(table.get(), 1, 0), (StashTab{0, 0, 0})) << "the all-items tab has no entry";
    EXPECT_EQ(storage_lists::tabAt(nullptr, 1, 4), (StashTab{4, 0, 0}));
}

TEST(StashTabs, EntriesWithoutADashOrNumbersReadZero) {
    struct Case {
        Value entry;
        int32_t category, subcategory;
    };
    const Case cases[] = {
        {Value("3-0"), 3, 0}, {Value("22-2"), 22, 2}, {Value("5"), 5, 0},   {Value("x-1"), 0, 1},
        {Value("3-y"), 3, 0}, {Value(""), 0, 0},      {Value("-"), 0, 0},   {Value(7), 7, 0},
        {Value("3-1-2"), 3, 0}, {Value(), 0, 0},      {Value("99999999999-1"), 0, 1},
    };
    for (const Case& c : cases) {
        const storage_lists::StashTab tab = storage_lists::parseTabEntry(c.entry);
        EXPECT_EQ(tab.category, c.category) << c.entry.description().str();
        EXPECT_EQ(tab.subcategory, c.subcategory) << c.entry.description().str();
    }
}

TEST(ShopGridValues, WholeCardsPerRowWithTheLeftoverSharedAsMargins) {
    const ShopGrid grid = ShopGrid::forTable(500, 150, 7);
    EXPECT_EQ(grid.cardsPerRow, 3);
    EXPECT_DOUBLE_EQ(grid.margin, 12.5);
    EXPECT_DOUBLE_EQ(grid.xForPosition(0), 12.5);
    EXPECT_DOUBLE_EQ(grid.xForPosition(1), 175);
    EXPECT_DOUBLE_EQ(grid.xForPosition(2), 337.5);
    EXPECT_EQ(grid.rows, 3) << "7 records in rows of 3";
    EXPECT_EQ(grid.recordIndex(2, 0), 6);
    EXPECT_EQ(ShopGrid::forTable(500, 150, 0).rows, 0);
}

TEST(ShopGridValues, ATableNarrowerThanOneCardLaysOneCardPerRow) {
    for (double cardWidth : {150.0, 0.0, -5.0}) {
        const ShopGrid grid = ShopGrid::forTable(100, cardWidth, 4);
        EXPECT_EQ(grid.cardsPerRow, 1) << cardWidth;
        EXPECT_EQ(grid.rows, 4) << cardWidth;
    }
}

TEST(SiloNumbers, TheMarkerSitsAtTheFillAndAnEmptyCapacityReadsFull) {
    struct Case {
        int64_t total;
        int32_t capacity;
        double y;
    };
    // A bar 200 high, a marker 20 high.
    for (const Case& c : {Case{30, 120, 140}, Case{0, 0, -10}, Case{30, 0, -10}, Case{500, 120, -10}, Case{-4, 120, 190},
                          Case{0, 120, 190}}) {
        const float fill = SiloViewController::fillFraction(c.total, c.capacity);
        EXPECT_DOUBLE_EQ(SiloViewController::markerY(fill, 200, 20), c.y) << c.total << " of " << c.capacity;
    }
}

TEST(SiloNumbers, TheCameraComesCloseToTheSilo) {
    EXPECT_NEAR(SiloViewController::zoomForItemSize(240, 240), 263.41463, 1e-4);
    const Vertex offset = SiloViewController::focusOffsetForItemSize(240, 240);
    EXPECT_NEAR(offset.x, -0.2, 1e-6);
    EXPECT_NEAR(offset.z, -2.2, 1e-6);
}

class StorageListsTest : public CreatureBoardFixture {
protected:
    static void store(int32_t itemId, int64_t count, double time) {
        Ref<UserItem> record = make<UserItem>();
        record->setItemId(itemId);
        record->setCount(count);
        record->setLastStoredTime(time);
        GameContext::instance().storedItems()->setObject(Value(record), Value(std::to_string(itemId)));
    }
};

TEST_F(StorageListsTest, TheStorageScreenListsNewestFirstWithoutCollectionOrVirtualItems) {
    ASSERT_TRUE(load("", "", R"("items": {"501": {"type": "Item", "id": 501, "category": 5},
        "502": {"type": "Item", "id": 502, "category": 5}, "503": {"type": "Item", "id": 503, "category": 70},
        "504": {"type": "Item", "id": 504, "category": 5, "flags": 2048}, "505": {"type": "Item", "id": 505, "category": 5}})"));
    GameContext::instance().setStoredItems(Dictionary::mutableDictionary());
    store(501, 2, 100);
    store(502, 0, 300);  // left at 0 by a checkpoint: still listed
    store(503, 1, 400);
    store(504, 1, 500);
    store(505, 1, 200);
    store(999, 1, 600);  // no definition
    EXPECT_EQ(listedIds(StorageViewControllerBase::storedRecords(GameContext::instance().storedItems().get())),
              (std::vector<int32_t>{502, 505, 501}));
}

TEST_F(StorageListsTest, TheStashDropsStorageTypedVirtualAndHiddenItems) {
    ASSERT_TRUE(load(R"("storageTypeMap": {"902": 2})", "", R"("items": {
        "501": {"type": "Item", "id": 501, "category": 5}, "502": {"type": "Item", "id": 502, "category": 5, "flags": 2048},
        "903": {"type": "Item", "id": 903, "category": 9}, "902": {"type": "Item", "id": 902, "category": 9},
        "510": {"type": "Item", "id": 510, "category": 5, "group": 511},
        "96": {"type": "Item", "id": 96, "category": 9, "rewardType": 1, "rewardValue": 2400, "rewardValue2": 2520},
        "97": {"type": "Item", "id": 97, "category": 9, "rewardType": 1, "rewardValue": 2400, "rewardValue2": 2400},
        "98": {"type": "Item", "id": 98, "category": 9, "rewardType": 2, "minLevel": 3},
        "2007": {"type": "Item", "id": 2007, "category": 1, "group": 5, "boardVersion": 2},
        "3070": {"type": "Item", "id": 3070, "category": 3, "boardVersion": 2}})"));
    GameContext::instance().setStoredItems(Dictionary::mutableDictionary());
    for (int32_t id : {501, 502, 903, 902, 510, 96, 97, 98, 2007, 3070}) store(id, 1, id);
    const Dictionary* stored = GameContext::instance().storedItems().get();
    const auto* constants = dynamic_cast<const AppConstants*>(GameContext::instance().appConstants().get());
    const Dictionary* type = constants->storageTypeMap().get();
    const storage_lists::StashView view{1, 2400, 2400, 2};
    EXPECT_EQ(listedIds(storage_lists::stashItems(stored, 0, view, type)), (std::vector<int32_t>{501, 903, 96, 2007}));
    EXPECT_EQ(listedIds(storage_lists::stashItems(stored, 9, view, type)), (std::vector<int32_t>{903, 96}));
    const storage_lists::StashView levelled{2, 2400, 2520, 3};
    EXPECT_EQ(listedIds(storage_lists::stashItems(stored, 0, levelled, type)), (std::vector<int32_t>{501, 903, 98, 2007, 3070}))
        << "the board reached the expansion's size; the level reached the item's";
}
