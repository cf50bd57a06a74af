#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Board/BoardActionsFixture.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextServices.h"
#include "vannic/framework/Shell/ShellModel.h"

namespace {

TEST_F(BoardActionsTest, PlacingChargesRecordsAndMoves) {
    addItem(1203)->setCost(500);
    player_->setCash(499, true);
    EXPECT_FALSE(manager().addCellWithPoint(Vertex{2, 0, 3}, 1203)) << "one coin short";
    EXPECT_TRUE(records().empty());

    player_->setCash(500, true);
    Ref<CellBase> cell = manager().addCellWithPoint(Vertex{2, 0, 3}, 1203);
    ASSERT_TRUE(cell);
    EXPECT_EQ(records(), Strings{"57,1400000000,a,240,360,1203"});
    EXPECT_EQ(player_->cash(), 0);
    EXPECT_EQ(player_->totalSpentCash(), 500);
    EXPECT_EQ(board_->cells().size(), 1u);
    EXPECT_TRUE(cell->flagIsSet(CellBase::kPlacedByManager));

    EXPECT_TRUE(manager().canMoveCell(cell.get(), Vertex{4, 0, 5}, 0));
    EXPECT_TRUE(manager().moveCell(cell.get(), Vertex{4, 0, 5}, 0));
    EXPECT_EQ(records().back(), "58,1400000000,m,240,360,1203,480,600,0");
    EXPECT_EQ(cell->x(), 480);
    EXPECT_EQ(cell->z(), 600);
    EXPECT_FALSE(manager().moveCell(cell.get(), Vertex{4, 0, 5}, 0)) << "nothing would change";
    EXPECT_EQ(records().size(), 2u);

    // A neighbour's cell is not the player's to move: no event, and it stays.
    Ref<CellBase> stranger = CellBase::cellWithX(960, 0, 1203, kClock);
    EXPECT_FALSE(manager().canMoveCell(stranger.get(), Vertex{6, 0, 6}, 0));
    EXPECT_FALSE(manager().moveCell(stranger.get(), Vertex{6, 0, 6}, 0));
    EXPECT_EQ(stranger->x(), 960);
    EXPECT_EQ(records().size(), 2u);
}

TEST_F(BoardActionsTest, PlacingIsRefusedWithoutTheMeans) {
    player_->setCash(1000, true);
    player_->setFavorAmount(10, true);
    player_->setGroupSize(1);
    addItem(1);
    addItem(2)->setFavorCost(11);
    addItem(3)->setMinGroupSize(3);
    addItem(4)->setMinLevel(20);
    addItem(5, 120, 120, TestItem::Contract);
    place(0, 0, 1);
    struct Case {
        const char* what;
        int32_t itemId;
        Vertex point;
    } cases[] = {{"favor short", 2, {5, 0, 5}},
                 {"group of 3 needed", 3, {5, 0, 5}},
                 {"locked", 4, {5, 0, 5}},
                 {"a contract only starts in a factory", 5, {5, 0, 5}},
                 {"occupied", 1, {0, 0, 0}},
                 {"unknown item", 99, {5, 0, 5}}};
    for (const Case& c : cases) EXPECT_FALSE(manager().addCellWithPoint(c.point, c.itemId)) << c.what;
    EXPECT_TRUE(records().empty());

    player_->setGroupSize(2);
    EXPECT_TRUE(manager().addCellWithPoint(Vertex{5, 0, 5}, 3)) << "a group of 2 plus the player";
}

TEST_F(BoardActionsTest, ARewardIsPlacedFreeAndWithoutExperience) {
    Ref<TestItem> item = addItem(7);
    item->setCost(900);
    item->setExperience(40);
    Ref<AddCellChangeEvent> event = make<AddCellChangeEvent>();
    ASSERT_TRUE(manager().addCellWithPoint(Vertex{1, 0, 1}, 7, true, *event));
    EXPECT_EQ(player_->cash(), 0);
    EXPECT_TRUE(grants().empty());
    EXPECT_EQ(records(), Strings{"57,1400000000,a,120,120,7"});

    config().setC_USE_DELAYED_EXP(true);
    player_->setCash(900, true);
    ASSERT_TRUE(manager().addCellWithPoint(Vertex{3, 0, 3}, 7));
    EXPECT_EQ(grants(), Strings{"1:-900"}) << "experience waits with delayed experience";
}

TEST_F(BoardActionsTest, PreparationStagesEndInTheTimer) {
    Ref<TestItem> item = addItem(20);
    item->setExperience(30);
    item->setPreparationStages(Array::with({Value(Dictionary::mutableDictionary()), Value(Dictionary::mutableDictionary())}));
    item->finishExperience = Array::with({Value(4), Value(6)});
    item->setHappiness(9);
    constants_->setMasteryPointsForPlantingItem(3);
    Ref<CellBase> cell = manager().addCellWithPoint(Vertex{0, 0, 0}, 20);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->isInPreparation());
    EXPECT_EQ(cell->startTime(), 0);
    EXPECT_EQ(services_->reports, (Strings{"achievement 70", "achievement 60", "spendCash 20", "placeItem 20",
                                           "itemCountAchievement"}))
        << "no happiness and no gained item while in preparation";
    clearGrants();

    setNow(kClock + 50);
    ASSERT_TRUE(manager().prepareCell(cell.get()));
    EXPECT_EQ(grants(), (Strings{"2:10"})) << "a third of the experience per stage; no mastery service";
    EXPECT_EQ(cell->startTime(), 0);
    clearGrants();

    ASSERT_TRUE(manager().prepareCell(cell.get()));
    EXPECT_EQ(grants(), (Strings{"2:4", "2:6"}));
    EXPECT_EQ(cell->startTime(), kClock + 50);
    EXPECT_FALSE(cell->isInPreparation());
    EXPECT_EQ(cell->state(), 0);
    EXPECT_FALSE(manager().prepareCell(cell.get()));
    EXPECT_EQ(records().back(), "59,1400000050,pc,0,0,20");

    services_->tutorialAllows = false;
    Ref<CellBase> other = place(600, 600, 20, 0, CellBase::kInPreparation);
    EXPECT_FALSE(manager().canPrepareCell(other.get())) << "the tutorial holds it back";
}

TEST_F(BoardActionsTest, UpgradingClearsFlagsAndRunsTheBuildTime) {
    addItem(30)->setHappiness(2);
    Ref<TestItem> next = addItem(31);
    next->setCost(100);
    next->setBuildMaturity(600);
    next->setMaturity(60);
    next->setHappiness(5);
    player_->setCash(100, true);
    Ref<CellBase> cell = place(240, 240, 30, kClock - 10, CellBase::kWatered | CellBase::kFertilized | 0x8);
    ASSERT_TRUE(manager().updateCell(cell.get(), 31));
    EXPECT_EQ(cell->itemId(), 31);
    EXPECT_EQ(cell->flags(), 0);
    EXPECT_EQ(cell->startTime(), kClock + 600);
    EXPECT_EQ(player_->cash(), 0);
    EXPECT_EQ(records(), Strings{"57,1400000000,u,240,240,30,31"});
    EXPECT_EQ(grants(), (Strings{"1:-100", "4096:3"}));

    EXPECT_FALSE(manager().canUpdateCell(cell.get(), 30)) << "a cell still being built is not upgraded";
    setNow(kClock + 600);
    EXPECT_FALSE(manager().canUpdateCell(cell.get(), 31)) << "the same item";
    EXPECT_TRUE(manager().canUpdateCell(cell.get(), 30));
}

TEST_F(BoardActionsTest, UpgradingNeedsItsParts) {
    addItem(40);
    Ref<Dictionary> parts = Dictionary::mutableDictionary();
    parts->setObject(Value(Dictionary::mutableWith({{"quantity", 2}})), Value("42"));
    addItem(41)->setParts(parts);
    addItem(42)->setName("Plank");
    Ref<CellBase> cell = place(0, 0, 40, kClock - 10);
    store(42, 1);
    Ref<Dictionary> missing = manager().missingPartsForItemId(41);
    ASSERT_EQ(missing->count(), 1u);
    EXPECT_EQ(missing->objectForKey("42").as<Dictionary>()->longLongForKey("quantity"), 1);
    EXPECT_FALSE(manager().updateCell(cell.get(), 41));
    store(42, 3);
    ASSERT_TRUE(manager().updateCell(cell.get(), 41));
    EXPECT_EQ(context().storedItems()->objectForKey("42").as<UserItem>()->count(), 1) << "two planks used";
}

TEST_F(BoardActionsTest, AWateredUnripeCropPaysOnlyTheBonuses) {
    constants_->setWaterHarvestCashBonus(5);
    constants_->setWaterHarvestExperienceBonus(3);
    constants_->setWaterHarvestKarmaBonus(2);
    Ref<TestItem> crop = addItem(50, 120, 120, TestItem::Crop);
    crop->setMaturity(1000);
    Ref<CellBase> cell = place(0, 0, 50, kClock - 10, CellBase::kWatered | 0x8);
    ASSERT_TRUE(manager().harvestCell(cell.get()));
    EXPECT_EQ(grants(), (Strings{"1:5", "2:3"}));
    EXPECT_EQ(player_->karmaAmount(), 2);
    EXPECT_EQ(cell->flags(), 0x8);
    EXPECT_EQ(cell->startTime(), kClock - 10);
    EXPECT_EQ(records(), Strings{"57,1400000000,h,0,0,50"});
    EXPECT_FALSE(manager().harvestCell(cell.get())) << "dry and unripe";
}

TEST_F(BoardActionsTest, HarvestingARipeCell) {
    struct Case {
        int32_t maturity;
        bool generateEvent;
        int32_t startAfter;
        size_t events;
        int64_t harvestings;
    } cases[] = {{100, true, kClock, 1, 1}, {100, false, kClock, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generateEvent ? "with event" : "without");
        Ref<TestItem> crop = addItem(60, 120, 120, TestItem::Crop);
        crop->setMaturity(c.maturity);
        Ref<CellBase> cell = place(0, 0, 60, kClock - 200, CellBase::kFertilized);
        context().setChangeEvents(Array::mutableArray());
        player_->setTotalHarvestings(0);
        ASSERT_TRUE(manager().harvestCell(cell.get(), c.generateEvent));
        EXPECT_EQ(cell->startTime(), c.startAfter);
        EXPECT_FALSE(cell->isFertilized());
        EXPECT_EQ(records().size(), c.events);
        EXPECT_EQ(player_->totalHarvestings(), c.harvestings);
        board_->removeCell(cell.get());
    }
}

TEST_F(BoardActionsTest, ContractsRunInTheirFactory) {
    constants_->setCancelFactoryContractRefundPercentage(50);
    addItem(70, 120, 120, TestItem::Factory);
    Ref<TestItem> contract = addItem(71, 120, 120, TestItem::Contract);
    contract->setCost(999);
    contract->setMaturity(100);
    contract->setLifespan(500);
    Ref<CellBase> factory = place(0, 0, 70, kClock - 300);
    factory->setSecondaryItemId(71);
    factory->setStartTime(kClock - 10);
    EXPECT_FALSE(manager().canHarvestContractCell(factory.get()));
    ASSERT_TRUE(manager().cancelContractCell(factory.get()));
    EXPECT_EQ(player_->cash(), 499);
    EXPECT_EQ(factory->secondaryItemId(), 0);
    EXPECT_EQ(records(), Strings{"57,1400000000,cfc,0,0,70"});

    factory->setSecondaryItemId(71);
    factory->setStartTime(kClock - 600);
    EXPECT_FALSE(manager().canCancelContractCell(factory.get()));
    ASSERT_TRUE(manager().clearContractCell(factory.get())) << "past its lifespan";
    EXPECT_EQ(factory->secondaryItemId(), 0);
    EXPECT_EQ(player_->cash(), 499) << "clearing grants nothing";
}

TEST_F(BoardActionsTest, TheActionsReportInOrder) {
    Ref<TestItem> item = addItem(80);
    item->setCost(10);
    item->setExperience(4);
    item->setHappiness(1);
    player_->setCash(10, true);
    ASSERT_TRUE(manager().addCellWithPoint(Vertex{0, 0, 0}, 80));
    EXPECT_EQ(services_->reports, (Strings{"achievement 70", "achievement 60", "spendCash 10 80", "gainItem 1 80",
                                           "placeItem 80", "itemCountAchievement"}));
    EXPECT_EQ(services_->sounds, Strings{"gainExperience"});

    services_->reports.clear();
    services_->sounds.clear();
    Ref<TestItem> tree = addItem(81, 120, 120, TestItem::Animal);
    tree->setMaturity(10);
    Ref<CellBase> cell = place(600, 600, 81, kClock - 20);
    ASSERT_TRUE(manager().harvestCell(cell.get()));
    EXPECT_EQ(services_->reports, (Strings{"tutorialHarvest", "harvestContract 81", "achievement 10"}));
}

}  // namespace

namespace {

using BoardStorageTest = BoardActionsTest;

TEST_F(BoardStorageTest, StoringAddsUpOrCredits) {
    addItem(90)->setFlags(kStorable);
    store(90, 2);
    ASSERT_TRUE(manager().storeItem(90, 3));
    EXPECT_EQ(manager().numberOfItemsInStorage(90), 5);
    EXPECT_DOUBLE_EQ(context().storedItems()->objectForKey("90").as<UserItem>()->lastStoredTime(), kClock);

    Ref<TestItem> coins = addItem(91);
    coins->setRewardType(16);
    coins->setRewardValue(50);
    ASSERT_TRUE(manager().storeItem(91, 2));
    EXPECT_EQ(player_->cash(), 100);
    EXPECT_FALSE(manager().hasStoredItemId(91)) << "coins are credited, not kept";

    Ref<TestItem> bundle = addItem(92);
    bundle->setRewardType(21);
    bundle->setRewardValue(90);
    bundle->setQuantity(4);
    ASSERT_TRUE(manager().storeItem(92, 3));
    EXPECT_EQ(manager().numberOfItemsInStorage(90), 9) << "the bundle's own quantity, once";
}

TEST_F(BoardStorageTest, StoringThatWouldTakeAwayChangesNothing) {
    addItem(90)->setFlags(kStorable);
    addItem(93);  // not storable
    Ref<TestItem> debt = addItem(94);
    debt->setRewardType(16);
    debt->setRewardValue(-50);
    player_->setCash(10, true);
    store(90, 2);
    struct Case {
        const char* what;
        int32_t itemId;
        int64_t quantity;
    } cases[] = {{"none", 90, 0}, {"below none", 90, -3}, {"unknown", 999, 1}, {"not storable", 93, 1},
                 {"a negative price", 94, 2}};
    for (const Case& c : cases) EXPECT_FALSE(manager().storeItem(c.itemId, c.quantity)) << c.what;
    EXPECT_EQ(manager().numberOfItemsInStorage(90), 2);
    EXPECT_EQ(player_->cash(), 10);
    EXPECT_EQ(context().storedItems()->count(), 1u);
}

TEST_F(BoardStorageTest, BundlesHoldingThemselvesOrNestedTooDeepAreRefusedWithALine) {
    addItem(90)->setFlags(kStorable);
    const auto bundle = [this](int32_t id, int32_t holds) {
        Ref<TestItem> item = addItem(id);
        item->setRewardType(21);
        item->setRewardValue(holds);
        item->setQuantity(1);
    };
    bundle(100, 100);                                          // itself
    bundle(101, 102), bundle(102, 101);                        // a cycle of two
    for (int32_t id = 110; id < 118; ++id) bundle(id, id + 1);  // nine deep
    bundle(118, 90);
    bundle(121, 122), bundle(122, 90);                          // two deep: stored
    struct Case {
        int32_t itemId;
        const char* line;
    } cases[] = {{100, "bundle 100 holds itself through item 100"},
                 {101, "bundle 101 holds itself through item 101"},
                 {110, "bundle 110 nests more than 8 bundles deep"}};
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(manager().storeItem(c.itemId, 1)) << c.itemId;
        ASSERT_EQ(log.count(), 1u) << c.itemId;
        EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
    }
    EXPECT_EQ(manager().numberOfItemsInStorage(90), 0);
    EXPECT_TRUE(manager().storeItem(111, 1)) << "eight deep is followed";
    EXPECT_TRUE(manager().storeItem(121, 1));
    EXPECT_EQ(manager().numberOfItemsInStorage(90), 2);
}

TEST_F(BoardStorageTest, CreditsBeyondSixtyFourBitsStopAtTheLimit) {
    Ref<TestItem> coins = addItem(91);
    coins->setRewardType(16);
    coins->setRewardValue(std::numeric_limits<int32_t>::max());
    Ref<TestItem> food = addItem(92);
    food->setRewardType(19);
    food->setRewardValue(2);
    player_->setCash(1, true);
    player_->setFood(std::numeric_limits<int64_t>::max() - 1);
    ASSERT_TRUE(manager().storeItem(91, int64_t{1} << 33));  // 2^33 * (2^31 - 1) does not fit
    EXPECT_EQ(player_->cash(), std::numeric_limits<int64_t>::max());
    ASSERT_TRUE(manager().storeItem(92, 1));
    EXPECT_EQ(player_->food(), std::numeric_limits<int64_t>::max());
    addItem(90)->setFlags(kStorable);
    store(90, std::numeric_limits<int64_t>::max());
    ASSERT_TRUE(manager().storeItem(90, 2));
    EXPECT_EQ(manager().numberOfItemsInStorage(90), std::numeric_limits<int64_t>::max());
}

TEST_F(BoardStorageTest, ACellGoesIntoStorageAndComesBack) {
    Ref<TestItem> item = addItem(95);
    item->setFlags(kStorable);
    item->setHappiness(4);
    Ref<CellBase> cell = place(240, 360, 95, kClock - 5);
    ASSERT_TRUE(manager().storeCell(cell.get()));
    EXPECT_TRUE(board_->cells().empty());
    EXPECT_EQ(manager().numberOfItemsInStorage(95), 1);
    EXPECT_EQ(records(), Strings{"57,1400000000,st,240,360,95"});

    EXPECT_FALSE(manager().unstoreAtPoint(Vertex{1, 0, 1}, 96)) << "nothing of it stored";
    Ref<CellBase> back = manager().unstoreAtPoint(Vertex{1, 0, 1}, 95);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->startTime(), 0) << "an item without maturity";
    EXPECT_EQ(manager().numberOfItemsInStorage(95), 0);
    EXPECT_EQ(records().back(), "58,1400000000,ust,120,120,95");
    EXPECT_EQ(grants(), (Strings{"4096:-4", "4096:4"}));
}

}  // namespace

#define VISITED_PROFILE_FIELDS(F, G, S, A) \
    F(String, profileId, setProfileId)     \
    F(int32_t, water, setWater)

// The neighbour the player visits.
class VisitedProfile : public ModelObject {
    DECLARE_SHELL_MODEL(VisitedProfile, ModelObject, VISITED_PROFILE_FIELDS)
};
DEFINE_CLASS(VisitedProfile)

namespace {

class WateringTest : public BoardActionsTest {
protected:
    void SetUp() override {
        BoardActionsTest::SetUp();
        constants_->setWaterActionKarmaBonus(1);
        constants_->setWaterActionCashBonus(20);
        constants_->setWaterActionExpBonus(3);
        addItem(100, 120, 120, TestItem::Waterable);
        neighbour_ = makeBoard<BoardBase>();
        profile_->setProfileId("p77");
        profile_->setWater(1);
        context().setForeignProfileInfo(profile_);
        cell_ = place(0, 0, 100);
        board_->removeCell(cell_.get());
        neighbour_->addCell(cell_);
    }

    void visit() {
        context().setForeignBoard(neighbour_);
        context().setBoardType(1);
        context().setIsCurrentBoardForeign(true);
    }

    Ref<BoardBase> neighbour_;
    Ref<VisitedProfile> profile_ = make<VisitedProfile>();
    Ref<CellBase> cell_;
};

TEST_F(WateringTest, AtHomeNothingIsWatered) {
    Ref<CellBase> own = place(240, 0, 100);
    EXPECT_FALSE(manager().waterCell(own.get()));
    EXPECT_FALSE(own->isWatered());
    EXPECT_EQ(profile_->water(), 1);
}

TEST_F(WateringTest, TheLastWateringTellsBeginners) {
    struct Case {
        int level;
        bool sendEvent;
        size_t messages;
        size_t events;
    } cases[] = {{9, true, 1, 1}, {10, true, 0, 1}, {9, false, 1, 0}};
    visit();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        setLevel(c.level);
        profile_->setWater(1);
        cell_->setFlags(0);
        services_->messages.clear();
        context().setChangeEvents(Array::mutableArray());
        clearGrants();
        ASSERT_TRUE(manager().waterCell(cell_.get(), c.sendEvent));
        EXPECT_TRUE(cell_->isWatered());
        EXPECT_EQ(profile_->water(), 0);
        EXPECT_EQ(services_->messages.size(), c.messages);
        EXPECT_EQ(records().size(), c.events);
        EXPECT_EQ(grants(), (Strings{"8:1", "1:20", "2:3"}));
        EXPECT_FALSE(manager().canWaterCell(cell_.get())) << "watered, and no water left";
    }
    EXPECT_EQ(player_->totalWaterings(), 3);
    EXPECT_EQ(player_->karmaAmount(), 3) << "the karma reaches the player";
    setLevel(9);
    profile_->setWater(2);
    cell_->setFlags(0);
    context().setChangeEvents(Array::mutableArray());
    ASSERT_TRUE(manager().waterCell(cell_.get()));
    EXPECT_EQ(records(), Strings{"59,1400000000,w,0,0,100,p77"}) << "two waterings recorded before";
}

}  // namespace

namespace {

using GatheringTest = BoardActionsTest;

TEST_F(GatheringTest, OneEventForEveryQualifyingCellAndTheFullPrice) {
    constants_->setGatherAllAnimalsTreesItemId(500);
    addItem(500)->setFavorCost(7);
    Ref<TestItem> animal = addItem(110, 120, 120, TestItem::Animal);
    animal->setMaturity(10);
    addItem(111, 120, 120, TestItem::Crop)->setMaturity(10);
    Ref<CellBase> ripe = place(0, 0, 110, kClock - 20);
    Ref<CellBase> crop = place(240, 0, 111, kClock - 20);
    player_->setFavorAmount(7, true);
    EXPECT_EQ(manager().gatherAllAnimalsTrees(), BoardManagerBase::kGathered);
    EXPECT_EQ(records(), Strings{"57,1400000000,gaat"});
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_EQ(player_->totalSpentFavorPoints(), 7);
    EXPECT_EQ(ripe->startTime(), kClock) << "harvested";
    EXPECT_EQ(crop->startTime(), kClock - 20) << "not an animal or tree";

    player_->setFavorAmount(7, true);
    EXPECT_EQ(manager().gatherAllAnimalsTrees(), BoardManagerBase::kNothingToGather);
    EXPECT_EQ(player_->favorAmount(), 7);
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(GatheringTest, AShortfallIsRecordedBeforeAnyCellIsTouched) {
    constants_->setGatherAllWateredBuildingItemId(501);
    addItem(501)->setFavorCost(9);
    addItem(112, 120, 120, TestItem::Animal)->setMaturity(10);
    Ref<CellBase> ripe = place(0, 0, 112, kClock - 20);
    player_->setFavorAmount(4, true);
    EXPECT_EQ(manager().gatherAllWateredBuildings(), BoardManagerBase::kCannotAfford);
    EXPECT_EQ(records(), Strings{"57,1400000000,cao,31,fp,9,1,501"});
    EXPECT_EQ(ripe->startTime(), kClock - 20);
    EXPECT_EQ(player_->favorAmount(), 4);
}

}  // namespace

namespace {

using SellingTest = BoardActionsTest;

TEST_F(SellingTest, OnlyTheOwnSellableCellsAreSold) {
    Ref<TestItem> item = addItem(120);
    item->setSellingPrice(30);
    item->setHappiness(2);
    addItem(121)->setFlags(0x800000);  // not sellable
    Ref<CellBase> fixed = place(240, 0, 121);
    Ref<CellBase> stranger = CellBase::cellWithX(480, 0, 120, kClock);
    EXPECT_FALSE(manager().sellCell(fixed.get()));
    EXPECT_FALSE(manager().sellCell(nullptr));
    EXPECT_FALSE(manager().sellCell(stranger.get())) << "not on the own board";
    Ref<CellBase> cell = place(0, 0, 120);
    ASSERT_TRUE(manager().sellCell(cell.get()));
    EXPECT_EQ(records(), Strings{"57,1400000000,s,0,0,120"});
    EXPECT_EQ(grants(), (Strings{"1:30", "4096:-2"}));
    EXPECT_EQ(board_->cells().size(), 1u);
    EXPECT_EQ(services_->reports, (Strings{"haveOnBoard 120", "loseItem 1 120", "updateCitizens"}));
}

}  // namespace
