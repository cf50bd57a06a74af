// Feeding and naming citizens, the habitat collection queries, item counts, the rating
// bar, limits, upgrade-and-move and foliage removal over the game's real object graph.

#include <gtest/gtest.h>

#include "tests/vannic/lumora/Board/CreatureActionsFixture.h"
#include "vannic/framework/Items/UserItem.h"

namespace {

// A creature (2001), a habitat (4001) and its upgrade (4002), a habitat yielding the
// material part 950 (4003), foliage (801), a roost (3006) and a decoration (501).
const char* const kCareItems = R"(
    "2001": {"type": "Item", "id": 2001, "category": 1, "creature": {"animalSoundFileName": "growl"}},
    "4001": {"type": "Item", "id": 4001, "category": 4, "income": 100, "population": 4, "maturity": 60},
    "4002": {"type": "Item", "id": 4002, "category": 4, "income": 200, "requirementItemId": 4001, "cost": 40,
             "favorCost": 3, "experience": 9, "buildMaturity": 600},
    "4003": {"type": "Item", "id": 4003, "category": 4, "income": 100, "info": {"part": 950}},
    "950": {"type": "Item", "id": 950, "category": 22, "maxAllowed": 100},
    "801": {"type": "Item", "id": 801, "category": 8, "maturity": 100, "cost": 30, "buildFertilizeCost": 10,
            "experience": 12},
    "3006": {"type": "Item", "id": 3006, "category": 3, "subcategory": 6, "minLevel": 3},
    "501": {"type": "Item", "id": 501, "category": 5})";

// Habitat 7 at home to citizens 3 and 4; citizen 5 away in the roost 11; foliage 13.
const char* const kCareBoard = R"("serializedCells": "7#0,0,4001,0;11#960,0,3006,0;13#1440,0,801,0",
    "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':7,'homeCellId':7,'experience':1},)"
    R"({'id':4,'itemId':2001,'currentCellId':7,'homeCellId':7,'experience':6},)"
    R"({'id':5,'itemId':2001,'currentCellId':11,'homeCellId':7}]",
    "serializedStoredCitizens": "[{'id':12,'itemId':2001}]")";

// A cell that may become the item its own item upgrades to.
class UpgradableCell : public Cell {
public:
    bool canTransitionToItemId(int32_t itemId) const override {
        Ref<ItemBase> target = ItemBase::loadById(itemId);
        return target && target->requirementItemId() == this->itemId();
    }
};

class CreatureCareTest : public CreatureActionsTest {
protected:
    Ref<Board> loadBoard(const std::string& constants = "") {
        return load(R"("food": 20, "cash": 100, "favorAmount": 10)",
                    R"("maxCitizenLevel": 3, "adultMinLevel": 2, "incomeCollectionThreshold": 0.5)" +
                        (constants.empty() ? "" : ", " + constants),
                    kCareItems, kCareBoard, R"("schedules": {"foodSchedule": {"0": 6, "1": 10, "2": 10}})");
    }
};

TEST_F(CreatureCareTest, TheLastFeedingOfALevelReportsTheNewLevelOnce) {
    ASSERT_TRUE(loadBoard());
    Ref<CreatureCitizen> fed = citizen(3);
    ASSERT_TRUE(manager().canFeedCitizen(fed.get()));
    ASSERT_TRUE(manager().feedCitizen(fed.get()));
    EXPECT_EQ(fed->experience(), 2);
    EXPECT_EQ(fed->level(), 1);
    EXPECT_EQ(player().food(), 17) << "level 0 costs 6 over 2 feedings";
    ASSERT_TRUE(manager().feedCitizen(fed.get()));
    EXPECT_EQ(player().food(), 12) << "level 1 costs 10 over 2";
    EXPECT_EQ(records(), (std::vector<std::string>{"1,100000,fcc,3", "2,100000,fcc,3"}));
    EXPECT_EQ(reports_->reports, (std::vector<std::string>{"feedAnimal 2001", "consumeFood 3 2001", "citizenAtLevel 1 2001",
                                                           "feedAnimal 2001", "consumeFood 5 2001"}));
    EXPECT_EQ(cellById(7)->storedIncome()->intForKey("time"), kNow) << "the habitat booked first";
}

TEST_F(CreatureCareTest, OnlyACreatureAtHomeBelowItsTopLevelWithFoodIsFed) {
    ASSERT_TRUE(loadBoard());
    EXPECT_FALSE(manager().canFeedCitizen(citizen(4).get())) << "level 3 of 3, food to spare";
    EXPECT_FALSE(manager().canFeedCitizen(citizen(5).get())) << "away in the roost";
    auto stored = cast<CreatureCitizen>(cast<Board>(BoardBase::ownBoard())->findStoredCitizen(12));
    ASSERT_TRUE(stored);
    EXPECT_FALSE(manager().canFeedCitizen(stored.get())) << "in storage";
    player().setFood(2);
    EXPECT_FALSE(manager().canFeedCitizen(citizen(3).get())) << "a feeding costs 3";
    EXPECT_FALSE(manager().feedCitizen(citizen(3).get()));
    EXPECT_TRUE(records().empty());
}

TEST_F(CreatureCareTest, RenamingRecordsTheNewName) {
    ASSERT_TRUE(loadBoard());
    EXPECT_TRUE(manager().citizenChangeNameTo(citizen(3).get(), "Ember"));
    EXPECT_EQ(citizen(3)->name().str(), "Ember");
    EXPECT_EQ(records(), (std::vector<std::string>{"1,100000,cncce,3,Ember"}));
    // The game's naming: an empty action roars.
    manager().playCreatureSound(citizen(3).get(), "eat");
    manager().playCreatureSound(citizen(4).get(), "");
    EXPECT_EQ(reports_->sounds, (std::vector<std::string>{"growl_baby_eat", "growl_adult_roar"}));
}

TEST_F(CreatureCareTest, AHabitatIsCollectedOnceItsIncomePassesTheThreshold) {
    ASSERT_TRUE(loadBoard());
    Ref<CreatureCell> habitat = cellById(7);
    habitat->citizens()->removeAllObjects();  // the income stays as booked
    habitat->setStartTime(kNow - 60);
    struct Case {
        int32_t booked;
        bool collectable;
    };
    for (const Case& c : {Case{50, false}, Case{51, true}}) {
        habitat->setStoredIncome(Dictionary::mutableWith({{"amount", c.booked}, {"time", kNow}}));
        EXPECT_EQ(manager().canClickCollectIncomeFromHabitat(habitat.get(), false), c.collectable) << c.booked;
        EXPECT_EQ(manager().isCellStatusReady(habitat.get()), c.collectable) << c.booked;
        EXPECT_EQ(habitat->canCollect(), c.collectable) << "the cell asks the same: " << c.booked;
    }

    Ref<CreatureCell> withPart = cast<CreatureCell>(CellBase::cellWithX(0, 480, 4003, kNow, 0));
    BoardBase::ownBoard()->addCell(withPart);
    withPart->setStoredIncome(Dictionary::mutableWith({{"amount", 100}, {"time", kNow}}));
    EXPECT_FALSE(manager().canOneClickCollectFromHabitat(withPart.get())) << "a part never goes in one click";
    withPart->setFlags(CellBase::kWatered);
    EXPECT_TRUE(manager().canOneClickCollectFromHabitat(withPart.get())) << "unless watered";
}

TEST_F(CreatureCareTest, CountsAddStoredItemsAndStoredCreaturesByTheirCitizens) {
    ASSERT_TRUE(loadBoard());
    auto storeItem = [](int32_t itemId, int64_t count) {
        Ref<UserItem> record = make<UserItem>();
        record->setItemId(itemId);
        record->setCount(count);
        GameContextBase::instance().storedItems()->setObject(Value(record), Value(std::to_string(itemId)));
    };
    storeItem(4001, 2);
    storeItem(2001, 5);  // stored creatures count by citizens
    storeItem(501, 0);
    Ref<Dictionary> counts = manager().onAndOffBoardItemCounts();
    EXPECT_EQ(counts->intForKey("4001"), 3);
    EXPECT_EQ(counts->intForKey("2001"), BoardBase::ownBoard()->itemCounts()->intForKey("2001") + 1);
    EXPECT_FALSE(counts->containsKey("501"));
}

TEST_F(CreatureCareTest, TheRatingBarRunsFromFiveToNinetyFivePercent) {
    // Two rating parameters: habitats 1 of 1 (100: 4 stars), roosts 1 of 2 (50: 1 star).
    ConfigManager::instance().setC_USE_BOARD_RATING(true);
    ASSERT_TRUE(load("", R"("ratingSchedule": {"0": 1, "100": 4})", kCareItems, kCareBoard,
                     R"("boardRatings": {"1": {"type": "BoardRating", "level": 1, "ratingParams": "1,2"}})"));
    manager().updateBoardRatingStar();
    ASSERT_FLOAT_EQ(manager().overallBoardRatingStar(), 2.5f);
    EXPECT_EQ(manager().ratingBarWidth(200), 100);
}

TEST_F(CreatureCareTest, LimitsGrowFromTheLevelBelow) {
    // Roosts: 1 from level 1, 2 from level 3, 4 from level 5; one level per experience point.
    ASSERT_TRUE(load("", "", kCareItems, kCareBoard, R"("schedules": {"roostLimit": {"1": 1, "3": 2, "5": 4}})"));
    Ref<Array> thresholds = Array::mutableArray();
    for (int threshold = 1; threshold <= 20; ++threshold) thresholds->addObject(Value(threshold));
    context().setLevelSchedule(thresholds);
    Ref<ItemBase> roost = ItemBase::loadById(3006);
    struct Case {
        int64_t level;
        int64_t increase;
        int64_t next;
    };
    for (const Case& c : {Case{1, 0, 3}, Case{3, 0, 5}, Case{4, 0, 5}, Case{5, 2, -1}}) {
        player().setExperience(c.level - 1);
        ASSERT_EQ(player().level(), c.level);
        EXPECT_EQ(manager().limitIncrease(roost.get()), c.increase) << "level " << c.level << " (3 is its minLevel)";
        EXPECT_EQ(manager().nextLevelIncrease("roostLimit"), c.next) << "level " << c.level;
    }
    EXPECT_EQ(manager().nextLevelIncrease("tradeShopLimit"), 0) << "no schedule";
}

// ---- upgrade-and-move and foliage ----

TEST_F(CreatureCareTest, UpgradeAndMoveRecordsTheNewPointInServerUnits) {
    ASSERT_TRUE(loadBoard());
    Ref<UpgradableCell> cell = make<UpgradableCell>();
    cell->initWithX(0, 960, 4001, 0, 0, kNow - 10, 0, 0, nullptr);
    BoardBase::ownBoard()->addCell(cell);
    EXPECT_FALSE(manager().canUpgradeAndMoveCell(cell.get(), cell->point(), 4001)) << "nothing would change";
    EXPECT_FALSE(manager().canUpgradeAndMoveCell(cell.get(), Vertex{2.5f, 0, 8}, 501)) << "no upgrade of it";

    ASSERT_TRUE(manager().upgradeAndMoveCell(cell.get(), Vertex{2.5f, 0, 9}, 4002));
    EXPECT_EQ(records(), (std::vector<std::string>{"1,100000,um,0,960,4001,300,1080,4002"}));
    EXPECT_EQ(cell->itemId(), 4002);
    EXPECT_EQ(cell->x(), 300);
    EXPECT_EQ(cell->startTime(), kNow + 600) << "built from now";
    EXPECT_EQ(player().cash(), 60);
    EXPECT_EQ(player().favorAmount(), 7);
    EXPECT_EQ(player().totalSpentCash(), 40);
    EXPECT_EQ(player().totalSpentFavorPoints(), 3);
}

TEST_F(CreatureCareTest, FoliageIsStartedForCoinsAndLeavesTheBoardWhenDone) {
    ASSERT_TRUE(loadBoard(R"("isProratedFertilizeCost": true)"));
    Ref<CreatureCell> foliage = cellById(13);
    player().setCash(29, false);
    EXPECT_FALSE(manager().startFoliageRemovalAtCell(foliage.get()));
    EXPECT_TRUE(records().empty()) << "refused without a message";
    player().setCash(30, false);
    ASSERT_TRUE(manager().startFoliageRemovalAtCell(foliage.get()));
    EXPECT_EQ(player().cash(), 0);
    EXPECT_EQ(foliage->startTime(), kNow);
    EXPECT_FALSE(manager().canCompleteFoliageRemovalAtCell(foliage.get(), kNow + 99));
    EXPECT_FALSE(manager().isCellStatusReady(foliage.get()));

    clock_->set(kNow + 30);
    const int64_t early = foliage->fertilizeFoliageCost(kNow + 30);
    EXPECT_LT(foliage->fertilizeFoliageCost(kNow + 80), early) << "cheaper later";
    ASSERT_TRUE(manager().fertilizeFoliageRemovalAtCell(foliage.get()));
    EXPECT_EQ(player().favorAmount(), 10 - early);
    ASSERT_TRUE(manager().isCellStatusReady(foliage.get()));

    const int64_t experience = player().experience();
    ASSERT_TRUE(manager().completeFoliageRemovalAtCell(foliage.get()));
    EXPECT_FALSE(BoardBase::ownBoard()->exactCellAtPoint(foliage->point(), 801));
    EXPECT_EQ(player().experience(), experience + 12);
    EXPECT_EQ(records(), (std::vector<std::string>{"1,100000,fsrce,1440,0,801", "2,100030,ffrce,1440,0,801",
                                                   "3,100030,fcrce,1440,0,801"}));
    EXPECT_EQ(reports_->reports.back(), "clearFoliage 801");
}

}  // namespace
