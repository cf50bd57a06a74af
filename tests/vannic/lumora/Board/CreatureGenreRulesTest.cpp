// The genre's rules over the framework's actions, over the game's real object graph:
// selling cells and citizens, trading ready eggs, limits and locked texts, favor items and
// the material limit a storage kind shares.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Board/CreatureActionsFixture.h"
#include "vannic/framework/Items/UserItem.h"

namespace {

const char* const kRulesItems = R"(
    "2001": {"type": "Item", "id": 2001, "category": 1, "sellingPrice": 40, "experience": 6, "maxAllowed": 2,
             "types": ["fire"], "creature": {}},
    "4001": {"type": "Item", "id": 4001, "category": 4, "income": 100, "maturity": 60, "sellingPrice": 25},
    "3005": {"type": "Item", "id": 3005, "category": 3, "subcategory": 5},
    "3006": {"type": "Item", "id": 3006, "category": 3, "subcategory": 6},
    "3011": {"type": "Item", "id": 3011, "category": 3, "subcategory": 11},
    "3020": {"type": "Item", "id": 3020, "category": 3, "info": {"isTradeShop": 1}},
    "3030": {"type": "Item", "id": 3030, "category": 3, "info": {"craft": 1}},
    "3040": {"type": "Item", "id": 3040, "category": 3, "subcategory": 1},
    "3041": {"type": "Item", "id": 3041, "category": 3, "info": {"capacity": {"1": 30}}},
    "501": {"type": "Item", "id": 501, "category": 5, "sellingPrice": 7},
    "3002": {"type": "Item", "id": 3002, "category": 3, "subcategory": 2},
    "3003": {"type": "Item", "id": 3003, "category": 3, "subcategory": 2, "requirementItemId": 3002},
    "3004": {"type": "Item", "id": 3004, "category": 3, "subcategory": 2, "requirementItemId": 3007},
    "3007": {"type": "Item", "id": 3007, "category": 3, "subcategory": 2, "requirementItemId": 3004},
    "3008": {"type": "Item", "id": 3008, "category": 3, "subcategory": 2},
    "6002": {"type": "Item", "id": 6002, "category": 12, "subcategory": 1, "maturity": 60, "requirementItemId": 3002},
    "3060": {"type": "Item", "id": 3060, "category": 3, "info": {"repowerCost": 20, "repowerFavorCost": 2, "repowerSpan": 500}},
    "6001": {"type": "Item", "id": 6001, "category": 12, "subcategory": 1, "maturity": 60, "food": 7},
    "5010": {"type": "Item", "id": 5010, "rewardType": 14, "rewardValue": 5, "flags": 8},
    "950": {"type": "Item", "id": 950, "category": 22, "flags": 8},
    "951": {"type": "Item", "id": 951, "category": 22, "flags": 8})";

// Habitat 7 at home to citizen 3; citizen 5 away in the cave 9; a roost 11.
const char* const kRulesBoard = R"("serializedCells": "7#0,0,4001,0;9#480,0,3005,0;11#960,0,3006,0",
    "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':7,'homeCellId':7},)"
    R"({'id':5,'itemId':2001,'currentCellId':9,'homeCellId':7}]")";

class CreatureGenreRulesTest : public CreatureActionsTest {
protected:
    Ref<Board> loadBoard(const std::string& constants = "") {
        return load(R"("cash": 100, "favorAmount": 10)", constants, kRulesItems, kRulesBoard);
    }
    Ref<CellBase> place(int32_t x, int32_t z, int32_t itemId) {
        Ref<CellBase> cell = CellBase::cellWithX(x, z, itemId, kNow - 1000, 0);
        BoardBase::ownBoard()->addCell(cell);
        return cell;
    }
    void store(int32_t itemId, int64_t count) {
        Ref<UserItem> record = make<UserItem>();
        record->setItemId(itemId);
        record->setCount(count);
        context().storedItems()->setObject(Value(record), Value(std::to_string(itemId)));
    }
    // One level per experience point.
    void setLevel(int64_t level) {
        Ref<Array> thresholds = Array::mutableArray();
        for (int threshold = 1; threshold <= 40; ++threshold) thresholds->addObject(Value(threshold));
        context().setLevelSchedule(thresholds);
        player().setExperience(level - 1);
    }
};

TEST_F(CreatureGenreRulesTest, OnlyCellsHoldingNothingTheGenreKeepsMayBeSold) {
    ASSERT_TRUE(loadBoard());
    struct Case {
        int32_t itemId;
        bool withCitizen;
        int32_t secondaryItemId;
        bool sellable;
    };
    const Case cases[] = {{4001, true, 0, false}, {4001, false, 0, true},  {3011, true, 0, false},
                          {3011, false, 0, true}, {3006, false, 0, false}, {3005, false, 0, false},
                          {3030, false, 0, false}, {3020, false, 0, false}, {3040, false, 501, false},
                          {3040, false, 0, true},  {501, false, 0, true}};
    for (const Case& c : cases) {
        auto cell = cast<CreatureCell>(CellBase::cellWithX(1440, 1440, c.itemId, kNow, 0));
        cell->setSecondaryItemId(c.secondaryItemId);
        if (c.withCitizen) cell->citizens()->addObject(Value(3));
        EXPECT_EQ(manager().canSellCell(cell.get()), c.sellable) << c.itemId << (c.withCitizen ? " with a citizen" : "");
    }
    EXPECT_FALSE(manager().canSellCell(nullptr));
}

TEST_F(CreatureGenreRulesTest, SellingAHabitatPaysOutItsBookedIncomeFirst) {
    ASSERT_TRUE(loadBoard());
    for (int32_t booked : {30, 0}) {
        SCOPED_TRACE(booked);
        auto habitat = cast<CreatureCell>(place(1440, 0, 4001));
        habitat->setStoredIncome(Dictionary::mutableWith({{"amount", booked}, {"time", kNow - 1000}}));
        player().setCash(100, false);
        ASSERT_TRUE(manager().sellCell(habitat.get()));
        EXPECT_EQ(player().cash(), 100 + booked + 25) << "the income, then the selling price";
        EXPECT_FALSE(BoardBase::ownBoard()->exactCellAtPoint(habitat->point(), 4001));
    }
    EXPECT_EQ(reports_->sounds, (std::vector<std::string>{"coin_ching", "coin_ching"}));
    EXPECT_FALSE(manager().sellCell(cellById(7).get())) << "citizen 3 lives there";

    // A habitat the framework may not sell keeps its income.
    auto unsellable = cast<CreatureCell>(place(1440, 0, 4001));
    unsellable->setStoredIncome(Dictionary::mutableWith({{"amount", 30}, {"time", kNow - 1000}}));
    ItemBase::loadById(4001)->setFlags(0x800000);
    player().setCash(100, false);
    EXPECT_FALSE(manager().sellCell(unsellable.get()));
    EXPECT_EQ(player().cash(), 100);
    EXPECT_EQ(unsellable->storedIncome()->intForKey("amount"), 30);
}

TEST_F(CreatureGenreRulesTest, ASoldCitizenPaysItsPriceAfterItsHabitatIsBooked) {
    ASSERT_TRUE(loadBoard());
    manager().refreshTypeToCitizensMap();
    EXPECT_FALSE(manager().sellCitizen(citizen(5).get())) << "away from home";
    ASSERT_TRUE(manager().sellCitizen(citizen(3).get()));
    EXPECT_FALSE(citizen(3));
    EXPECT_EQ(manager().typeToCitizensMap()->arrayForKey("fire")->count(), 1u) << "gone from the index by type";
    EXPECT_EQ(player().cash(), 140);
    EXPECT_EQ(cellById(7)->storedIncome()->intForKey("time"), kNow);
    EXPECT_FALSE(cellById(7)->isCurrentCell(3));
    EXPECT_EQ(records(), (std::vector<std::string>{"1,100000,fbci,3"}));
}

TEST_F(CreatureGenreRulesTest, AReadyEggIsTradedForItsPriceAndExperience) {
    ASSERT_TRUE(loadBoard());
    Ref<CreatureCell> roost = cellById(11);
    EXPECT_FALSE(manager().tradeEgg(roost.get())) << "no egg";
    roost->setSecondaryItemId(2001);
    roost->setStartTime(kNow - 10);
    roost->setPoweredCount(2);
    const int64_t experience = player().experience();
    ASSERT_TRUE(manager().tradeEgg(roost.get()));
    EXPECT_EQ(player().cash(), 140);
    EXPECT_EQ(player().experience(), experience + 6);
    EXPECT_EQ(roost->secondaryItemId(), 0);
    EXPECT_EQ(roost->poweredCount(), 0);
    EXPECT_EQ(records(), (std::vector<std::string>{"1,100000,tcece,960,0,3006"}));
    EXPECT_EQ(reports_->reports.front(), "finishBreeding 2001");
}

TEST_F(CreatureGenreRulesTest, CreaturesCountOnTheBoardInStorageAndAsEggs) {
    ASSERT_TRUE(loadBoard());
    Ref<ItemBase> creature = ItemBase::loadById(2001);
    BoardBase::ownBoard()->removeCitizen(5);
    EXPECT_FALSE(manager().hasMaxItems(creature.get())) << "one of two";
    cellById(11)->setSecondaryItemId(2001);
    EXPECT_TRUE(manager().hasMaxItems(creature.get())) << "a citizen and an egg";
    EXPECT_FALSE(manager().canAddCellWithPoint(Vertex{12, 0, 12}, 2, nullptr));
}

TEST_F(CreatureGenreRulesTest, LockedTextsSayWhatStandsInTheWay) {
    ASSERT_TRUE(loadBoard(R"("lockedByQuestLevel": 20)"));
    setLevel(10);
    Ref<ItemBase> decoration = ItemBase::loadById(501);
    struct Case {
        int32_t minLevel;
        int32_t maxAllowed;
        int placed;
        const char* text;  // nullptr for none
    };
    const Case cases[] = {{12, 0, 0, "Level 12"}, {25, 0, 0, "Unlocked by a quest"},
                          {1, 3, 3, nullptr},                {1, 3, 4, "Limit reached"},
                          {1, 0, 4, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minLevel);
        decoration->setMinLevel(c.minLevel);
        decoration->setMaxAllowed(c.maxAllowed);
        Ref<BoardBase> board = BoardBase::ownBoard();
        while (Ref<CellBase> old = board->firstCellWithItemId(501)) board->removeCell(old.get());
        for (int i = 0; i < c.placed; ++i) place(1440 + 120 * i, 1440, 501);
        const String text = manager().getLockedText(decoration.get());
        if (c.text) EXPECT_EQ(text.str(), c.text);
        else EXPECT_TRUE(text.isNil()) << text.str();
    }
}

TEST_F(CreatureGenreRulesTest, AHarvestedCropGivesItsFood) {
    ASSERT_TRUE(loadBoard());
    player().setFood(3);
    Ref<CellBase> farm = place(1440, 0, 3002);
    farm->setSecondaryItemId(6001);
    farm->setStartTime(kNow - 60);
    ASSERT_TRUE(manager().harvestContractCell(farm.get()));
    EXPECT_EQ(player().food(), 10);
    EXPECT_EQ(player().totalCollectedFood(), 7);
    EXPECT_EQ(player().pendingFood(), 0) << "moved into the food as the reward arrived";
    EXPECT_EQ(farm->secondaryItemId(), 0);
    EXPECT_EQ(reports_->sounds.back(), "harvesting_vegetables");
    const auto& reports = reports_->reports;
    EXPECT_NE(std::find(reports.begin(), reports.end(), "achievement 80"), reports.end());
}

TEST_F(CreatureGenreRulesTest, AnUnpoweredBuildingIsRepoweredForItsPrices) {
    ASSERT_TRUE(loadBoard());
    auto building = cast<CreatureCell>(place(1440, 0, 3060));
    building->setPoweredTime(kNow - 499);
    EXPECT_FALSE(manager().canRepowerCell(building.get())) << "still powered";
    building->setPoweredTime(kNow - 500);
    player().setFavorAmount(1, false);
    EXPECT_FALSE(manager().repowerCell(building.get())) << "favor short";
    context().setChangeEvents(Array::mutableArray());
    player().setFavorAmount(10, false);
    ASSERT_TRUE(manager().repowerCell(building.get()));
    EXPECT_EQ(records(), (std::vector<std::string>{"2,100000,repowercell,1440,0,3060,20,2"}));
    EXPECT_EQ(building->poweredTime(), kNow);
    EXPECT_EQ(building->poweredCount(), 1);
    EXPECT_EQ(player().cash(), 80);
    EXPECT_EQ(player().favorAmount(), 8);
    EXPECT_EQ(player().totalSpentCash(), 20);
    EXPECT_EQ(player().totalSpentFavorPoints(), 2);
    EXPECT_FALSE(manager().canRepowerCell(building.get()));
}

TEST_F(CreatureGenreRulesTest, ALevelTextFillsOnlyItsNumber) {
    // A translation asking for more than the level gets its other directives as written.
    TempDirectory bundle;
    Files::createDirectories(bundle.path() + "/en.lproj");
    std::ofstream(bundle.path() + "/en.lproj/Localizable.strings")
        << R"x("S_LEVEL" = "%@ opens at %d%% (%s, %d)";)x" << "\n";
    Bundle::setMainBundlePath(bundle.path());
    ASSERT_TRUE(loadBoard(R"("lockedByQuestLevel": 20)"));
    setLevel(10);
    Ref<ItemBase> decoration = ItemBase::loadById(501);
    decoration->setMinLevel(12);
    EXPECT_EQ(manager().getLockedText(decoration.get()).str(), "%@ opens at 12% (%s, %d)");
}

TEST_F(CreatureGenreRulesTest, FavorItemsAreCreditedAndStorageKindsShareTheirLimit) {
    ASSERT_TRUE(loadBoard(R"("materialLimit": 500, "storageTypeMap": {"950": 1, "951": 1})"));
    ASSERT_TRUE(manager().storeItem(5010, 3));
    EXPECT_EQ(player().favorAmount(), 25);
    EXPECT_FALSE(context().storedItems()->containsKey("5010"));

    // Two silos hold 30 each of kind 1.
    place(1440, 0, 3041);
    place(1440, 480, 3041);
    Ref<ItemBase> part = ItemBase::loadById(950);
    store(950, 40);
    store(951, 15);
    EXPECT_EQ(manager().quantityWithMaterialLimit(10, part.get()), 5) << "55 of the kind's 60";
    store(951, 25);
    EXPECT_EQ(manager().quantityWithMaterialLimit(10, part.get()), 0) << "65 of 60";
    EXPECT_EQ(manager().quantityWithMaterialLimit(10, ItemBase::loadById(5010).get()), 10) << "no part";
}

TEST_F(CreatureGenreRulesTest, AContractRunsOnItsBuildingOrAnUpgradeOfIt) {
    ASSERT_TRUE(loadBoard());
    struct Case {
        int32_t building;
        bool startable;
        const char* why;
    };
    int32_t x = 1440;
    for (const Case& c : {Case{3002, true, "the required building"}, Case{3003, true, "its upgrade"},
                          Case{3008, false, "another building"}, Case{3004, false, "a loop of upgrades ends"}}) {
        Ref<CellBase> factory = place(x += 480, 0, c.building);
        EXPECT_EQ(manager().canStartContractCell(factory.get(), 6002), c.startable) << c.why;
    }
    Ref<CellBase> built = place(x += 480, 0, 3002);
    built->setFlags(CellBase::kUnderConstruction);
    EXPECT_FALSE(manager().canStartContractCell(built.get(), 6002)) << "being built";
}

}  // namespace
