#include <gtest/gtest.h>

#include "base/platform/foundation/Array.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"

namespace {

using CellTest = BoardTest;

TEST_F(CellTest, FactoriesMakeTheGamesCellClass) {
    addItem(101);
    EXPECT_STREQ(CellBase::cellWithX(0, 0, 101, kNow)->className(), "Cell");
    EXPECT_STREQ(CellBase::cellWithPoint(Vertex{2, 0, 3}, 101)->className(), "Cell");
    Ref<CellBase> cell = CellBase::cellWithPoint(Vertex{2.5f, 0, 3}, 101);
    EXPECT_EQ(cell->x(), 300);
    EXPECT_EQ(cell->z(), 360);
    EXPECT_EQ(cell->startTime(), kNow);
}

// Prices by hand: ceil(base / maturity * remaining), in double precision as the server does.
TEST_F(CellTest, FinishingEarlyCostFallsWithTheTimeSpent) {
    constants_->setIsProratedFertilizeCost(true);
    Ref<TestItem> hour = addItem(101);
    hour->setMaturity(3600);
    hour->setCompleteFp(10);
    Ref<TestItem> week = addItem(102);
    week->setMaturity(7);
    week->setCompleteFp(29);
    struct Case {
        int32_t item;
        int32_t elapsed;
        int64_t cost;
    } cases[] = {{101, 0, 10}, {101, 1800, 5}, {101, 3240, 1}, {101, 3599, 1}, {101, 3600, 0}, {101, 9000, 0},
                 // 29 / 7 * 7 is a hair above 29 in double precision: the server charges 30.
                 {102, 0, 30}};
    for (const Case& c : cases) {
        Ref<CellBase> cell = CellBase::cellWithX(0, 0, c.item, kNow);
        EXPECT_EQ(cell->fertilizeCost(kNow + c.elapsed), c.cost) << c.item << " after " << c.elapsed;
    }
    constants_->setIsProratedFertilizeCost(false);
    EXPECT_EQ(CellBase::cellWithX(0, 0, 101, kNow)->fertilizeCost(kNow + 1800), 10);
}

TEST_F(CellTest, ADeadCellCostsItsRestorePrice) {
    Ref<TestItem> crop = addItem(101);
    crop->setMaturity(60);
    crop->setLifespan(100);
    crop->setCompleteFp(4);
    crop->setRestoreFp(9);
    Ref<CellBase> cell = place(0, 0, 101, kNow - 100);
    EXPECT_TRUE(cell->isDead());
    EXPECT_EQ(cell->fertilizeCost(), 9);
    setLevel(1);
    EXPECT_FALSE(cell->isDead()) << "nothing dies for beginners";
    EXPECT_EQ(cell->fertilizeCost(), 4);
}

TEST_F(CellTest, DeathFollowsTheContractsLifespanElseTheItems) {
    addItem(101)->setLifespan(100);
    addItem(102);  // no lifespan
    addItem(201)->setLifespan(50);
    struct Case {
        int32_t item, secondary, age, flags;
        bool dead;
    } cases[] = {
        {101, 0, 99, 0, false},   {101, 0, 100, 0, true},  {102, 201, 50, 0, true},
        {102, 201, 49, 0, false}, {101, 0, 500, CellBase::kFertilized, false},
        {102, 0, 500, 0, false},
    };
    for (const Case& c : cases) {
        Ref<CellBase> cell = CellBase::cellWithX(0, 0, c.item, c.secondary, 0, kNow - c.age, c.flags);
        EXPECT_EQ(cell->isDead(), c.dead) << c.item << "/" << c.secondary << " aged " << c.age;
    }
    EXPECT_FALSE(CellBase::cellWithX(0, 0, 101, 0, 0, 0, 0)->isDead()) << "no clock, no death";
}

TEST_F(CellTest, RollingIncomeRipensAtTheThresholdShareOfItsMaturity) {
    constants_->setIncomeDirectHarvestThreshold(0.5f);
    Ref<TestItem> tree = addItem(101);
    tree->setMaturity(3601);
    tree->setFlags(0x40000);  // rolling income
    Ref<CellBase> cell = place(0, 0, 101, kNow - 1799);
    EXPECT_FALSE(cell->canHarvest());
    setNow(kNow + 1);
    EXPECT_TRUE(cell->canHarvest()) << "3601 x 0.5 truncated is 1800";
    EXPECT_TRUE(cell->flagIsSet(CellBase::kNotStored)) << "bit 4 asks canHarvest";
    tree->setFlags(0);
    EXPECT_FALSE(cell->canHarvest()) << "without rolling income the whole maturity counts";
}

TEST_F(CellTest, MaturityComesFromTheCraftTheContractOrTheItem) {
    Ref<TestItem> building = addItem(101);
    building->setFlags(0x2);  // shows construction, no maturity of its own
    Ref<CellBase> cell = place(0, 0, 101);
    EXPECT_EQ(cell->maturity(), 30);
    cell->setFlags(CellBase::kPlacedByManager);
    EXPECT_EQ(cell->maturity(), 0);
    addItem(201)->setMaturity(500);
    cell->setSecondaryItemId(201);
    EXPECT_EQ(cell->maturity(), 500);
    addCraft(7, 60, 301);
    cell->setCraftId(7);
    EXPECT_EQ(cell->maturity(), 60);
    cell->setCraftId(8);  // no such recipe
    EXPECT_EQ(cell->maturity(), 0);
}

TEST_F(CellTest, ProgressAndSecondsToMaturity) {
    Ref<TestItem> crop = addItem(101);
    crop->setMaturity(100);
    addItem(201)->setMaturity(100);
    Ref<CellBase> growing = place(0, 0, 101, kNow - 25);
    EXPECT_FLOAT_EQ(growing->percentCompleted(), 0.25f);
    EXPECT_DOUBLE_EQ(growing->secondsToMaturity(), 75);
    EXPECT_DOUBLE_EQ(growing->secondsToMaturity(kNow + 500), 0) << "never negative";
    EXPECT_FLOAT_EQ(place(0, 0, 101, kNow + 10)->percentCompleted(), 0) << "a building still being built";
    EXPECT_FLOAT_EQ(place(0, 0, 101, 0, CellBase::kFertilized)->percentCompleted(), 1.0f);
    // The contract's maturity is scaled by the item's multiplier (1 here); without a
    // contract the item's maturity is taken as it is.
    Ref<CellBase> factory = CellBase::cellWithX(0, 0, 101, 201, 0, kNow - 40, 0);
    EXPECT_DOUBLE_EQ(factory->secondsToMaturity(), 60);
}

TEST_F(CellTest, CellIdsStayAboveEveryIdSeen) {
    addItem(101);
    EXPECT_EQ(CellBase::cellWithId(40, 0, 0, 101, 0, 0, kNow, 0, nullptr)->cellId(), 40);
    EXPECT_EQ(CellBase::nextAvailableCellId(), 41);
    Ref<CellBase> fresh = CellBase::cellWithX(0, 0, 101, kNow);
    fresh->initCellId();
    EXPECT_EQ(fresh->cellId(), 41);
    EXPECT_EQ(CellBase::nextAvailableCellId(), 42);
    CellBase::cellWithId(7, 0, 0, 101, 0, 0, kNow, 0, nullptr);
    EXPECT_EQ(CellBase::nextAvailableCellId(), 42);
}

TEST_F(CellTest, SnappingKeepsWholeOrHalfGridUnits) {
    addItem(101, 30, 120);  // x denominator 4 (capped at 2), z denominator 1
    Ref<CellBase> cell = CellBase::cellSnappedToGridWithPoint(Vertex{-0.3f, 0, 2.7f}, 101);
    EXPECT_EQ(cell->x(), -60);
    EXPECT_EQ(cell->z(), 240);
}

TEST_F(CellTest, FlagQueriesAnswerAnyOfSeveralBits) {
    addItem(101);
    Ref<CellBase> cell = place(0, 0, 101, kNow, CellBase::kUnderConstruction);
    EXPECT_TRUE(cell->flagIsSet(0x101));
    EXPECT_FALSE(cell->flagIsSet(0x8200));
    EXPECT_FALSE(cell->isReady());
}

// The server's data may carry any key; only the cell's own fields take it, as their type.
TEST_F(CellTest, DataSetsOnlyDeclaredFieldsAsTheirType) {
    addItem(101);
    Ref<Dictionary> data = Dictionary::mutableWith({
        {"lootedCount", 3},
        {"expansionId", "12"},
        {"craftSlots", "lots"},
        {"x", 999},
        {"setItemId:", 5},
        {"retain", 1},
        {"craftQueue", Array::with({Value(Dictionary::with({{"craftId", 7}, {"queuedTime", 100}})), Value(5)})},
    });
    Ref<CellBase> cell = CellBase::cellWithX(240, 360, 101, 0, 0, kNow, 0, data.get());
    EXPECT_EQ(cell->lootedCount(), 3);
    EXPECT_EQ(cell->expansionId(), 12);
    EXPECT_EQ(cell->craftSlots(), 0);
    EXPECT_EQ(cell->x(), 240) << "the position changes only through the point setters";
    EXPECT_EQ(cell->itemId(), 101);
    ASSERT_EQ(cell->craftQueue()->count(), 1u) << "entries come from dictionaries; other elements are dropped";
    auto* entry = cell->craftQueue()->objectAtIndex(0).ptr<CraftQueueItemBase>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->craftId(), 7);
    EXPECT_EQ(entry->queuedTime(), 100);
}

TEST_F(CellTest, PositionsFollowTheItemsSizeAndFacing) {
    Ref<TestItem> item = addItem(101, 240, 360);
    item->setId(101);
    Ref<CellBase> cell = place(600, 120, 101);
    EXPECT_FLOAT_EQ(cell->center().x, 6);
    EXPECT_FLOAT_EQ(cell->center().z, 2.5f);
    EXPECT_FLOAT_EQ(cell->facingPoint().z, 2) << "no rotation faces +z";
    cell->setPoint(Vertex{1.5f, 0, 2});
    EXPECT_EQ(cell->x(), 180);
    EXPECT_EQ(cell->z(), 240);
    EXPECT_FLOAT_EQ(cell->exactPoint().x, 5) << "the free position is not moved by the point setters";
}

TEST_F(CellTest, BoardObjectBillboardsTakeTheFootprintOfTheCellsItem) {
    addItem(101, 240, 360)->setId(101);
    Ref<CellBase> cell = place(600, 120, 101);
    Ref<DriveStar> star = make<DriveStar>();
    star->initWithModel(cell.get());
    Ref<FarmBillboardPrimitive> billboard = make<FarmBillboardPrimitive>(star.get());
    EXPECT_TRUE(billboard->modelIsCell());
    EXPECT_EQ(billboard->cachedItem(), cell->item().get());
    EXPECT_EQ(billboard->baseRect().size, (Size{2, 3}));
}

TEST_F(CellTest, ContractsRunInFactories) {
    addItem(101, 120, 120, TestItem::Factory);
    Ref<TestItem> contract = addItem(201, 120, 120, TestItem::Contract);
    contract->setMaturity(60);
    contract->setLifespan(120);
    Ref<CellBase> factory = place(0, 0, 101);
    EXPECT_TRUE(factory->canStartContractWithSecondaryItemId(201));
    EXPECT_FALSE(factory->canStartContractWithSecondaryItemId(101));
    factory->setSecondaryItemId(201);
    EXPECT_TRUE(factory->isFactoryWithContract());
    EXPECT_TRUE(factory->canCancelContract());
    EXPECT_FALSE(factory->canHarvestContract());
    setNow(kNow + 60);
    EXPECT_TRUE(factory->canHarvestContract());
    EXPECT_FALSE(factory->canClearContract());
    setNow(kNow + 120);
    EXPECT_TRUE(factory->canClearContract());
}

}  // namespace
