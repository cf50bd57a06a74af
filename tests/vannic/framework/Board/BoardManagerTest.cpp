#include <gtest/gtest.h>

#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/Array.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Board/BoardRating.h"

namespace {

using BoardManagerTest = BoardTest;

TEST_F(BoardManagerTest, FencesMeetAtTheirEndSquares) {
    Ref<TestItem> across = addItem(101, 120, 10);
    across->setFlags(0x1);
    Ref<TestItem> along = addItem(102, 10, 120);
    along->setFlags(0x1);
    place(0, 0, 101);
    struct Case {
        float x;
        bool free;
    } cases[] = {{110, true}, {50, false}, {0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(manager().canOccupyCellWithPoint(Vertex{c.x / 120.0f, 0, 0}, 102, nullptr), c.free) << "at x " << c.x;
    EXPECT_EQ(manager().cellIntersectionsWithPoint(Vertex{50 / 120.0f, 0, 0}, 102, nullptr).size(), 1u);
}

TEST_F(BoardManagerTest, TheBoardHeldIsABoardOnlyWhileItIsOne) {
    EXPECT_EQ(BoardBase::currentBoard(), board_);
    EXPECT_EQ(BoardBase::currentBoard(), board_) << "the class known as a board";
    // Whatever the game data put in the board's place: no board, until a board comes back.
    context().setBoard(make<ModelObject>());
    EXPECT_FALSE(BoardBase::currentBoard());
    EXPECT_FALSE(BoardBase::ownBoard());
    Ref<RatedBoard> rated = makeBoard<RatedBoard>();
    context().setBoard(rated);
    EXPECT_EQ(BoardBase::currentBoard().get(), rated.get());
    context().setForeignBoard(make<ModelObject>());
    context().setBoardType(1);
    EXPECT_FALSE(BoardBase::currentBoard()) << "the neighbour's is none";
    EXPECT_EQ(BoardBase::ownBoard().get(), rated.get());
    context().setForeignBoard(board_);
    EXPECT_EQ(BoardBase::currentBoard(), board_);
    context().setBoardType(0);
    context().setBoard(board_);
}

TEST_F(BoardManagerTest, OccupancyOnTheOwnBoard) {
    addItem(101, 240, 240);
    addItem(102, 120, 120, TestItem::Contract);
    addItem(103, 120, 120)->setFlags(0x800);  // virtual
    Ref<CellBase> cell = place(240, 240, 101);
    EXPECT_FALSE(manager().canOccupyCellWithPoint(Vertex{3, 0, 3}, 101, nullptr));
    EXPECT_TRUE(manager().canOccupyCellWithPoint(Vertex{2, 0, 2}, 101, cell.get())) << "moving onto its own place";
    EXPECT_TRUE(manager().canOccupyCellWithPoint(Vertex{4, 0, 2}, 101, nullptr));
    EXPECT_FALSE(manager().canOccupyCellWithPoint(Vertex{0, 0, 0}, 102, nullptr)) << "a contract only replaces";
    EXPECT_FALSE(manager().canOccupyCellWithPoint(Vertex{9.5f, 0, 0}, 101, nullptr)) << "off the board";
    EXPECT_TRUE(manager().canOccupyCellWithPoint(Vertex{-5, 0, 0}, 103, nullptr)) << "virtual items may stand anywhere";
    EXPECT_FALSE(manager().canOccupyCellWithPoint(Vertex{0, 0, 0}, 999, nullptr));
    auto offBoard = manager().cellIntersectionsWithPoint(Vertex{9.5f, 0, 0}, 101, nullptr);
    ASSERT_EQ(offBoard.size(), 1u);
    EXPECT_TRUE(rectIsInfinite(offBoard[0]));
    auto overlaps = manager().cellIntersectionsWithPoint(Vertex{3, 0, 3}, 101, nullptr);
    ASSERT_EQ(overlaps.size(), 1u);
    EXPECT_TRUE(rectEqualToRect(overlaps[0], makeRect(360, 360, 120, 120)));
}

TEST_F(BoardManagerTest, TheTutorialKeepsBeginnersInACorner) {
    board_->setWidth(600);
    Ref<TutorialAnswer> tutorial = make<TutorialAnswer>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    struct Case {
        int level;
        int32_t width;
    } cases[] = {{1, 240}, {2, 360}, {3, 600}};
    for (const Case& c : cases) {
        setLevel(c.level);
        EXPECT_EQ(manager().allowedWidth(), c.width) << "level " << c.level;
    }
    setLevel(1);
    board_->setWidth(200);
    EXPECT_EQ(manager().allowedWidth(), 200) << "a limit larger than the board changes nothing";
    board_->setWidth(600);
    context().setForeignBoard(board_);
    context().setBoardType(1);
    EXPECT_EQ(manager().allowedWidth(), 600) << "not on a neighbour's board";
    context().setBoardType(0);

    config().setC_USE_BLOCK_EXPANSION(true);
    addExpansion(5, 600, 0, 600, 600);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(5, 0));
    EXPECT_TRUE(manager().insideAllowedBoard(Vertex{1, 0, 1}));
    EXPECT_FALSE(manager().insideAllowedBoard(Vertex{6, 0, 1})) << "the limit switches expansions off";
    tutorial->inTutorial = false;
    EXPECT_TRUE(manager().insideAllowedBoard(Vertex{6, 0, 1}));
    EXPECT_TRUE(manager().insideCurrentBoard(Vertex{6, 0, 1}));
}

TEST_F(BoardManagerTest, BoxesOfTheBoardWithItsExpansions) {
    EXPECT_TRUE(rectEqualToRect(manager().expansionBoundingBox(), makeRect(0, 0, 1200, 1200)));
    EXPECT_DOUBLE_EQ(manager().innerCornerSize().width, 0);
    config().setC_USE_BLOCK_EXPANSION(true);
    addExpansion(5, 1200, 0, 600, 600);
    addExpansion(6, 0, 1200, 600, 600);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(5, kNow + 10));
    EXPECT_TRUE(rectEqualToRect(manager().expansionBoundingBox(), makeRect(0, 0, 1800, 1200)))
        << "expansions under way count; the next block waits until none is";
    const Size outer = manager().bottomAndRightBoardSize();
    EXPECT_DOUBLE_EQ(outer.width, 1200);
    EXPECT_DOUBLE_EQ(outer.height, 600);
}

TEST_F(BoardManagerTest, FactoriesUpToTheLevelsLimit) {
    context().setFactorySchedule(Dictionary::mutableWith({{"1", 2}}));
    player_->setSlotsUnlocked(1);
    addItem(101, 120, 120, TestItem::Factory);
    place(0, 0, 101);
    place(120, 0, 101);
    EXPECT_FALSE(manager().hasMaxFactories());
    place(240, 0, 101);
    EXPECT_TRUE(manager().hasMaxFactories());
}

TEST_F(BoardManagerTest, AnUpgradeChainCountsTheBoardAndTheStore) {
    Ref<TestItem> base = addItem(101);
    base->setMaxAllowed(3);
    Ref<TestItem> upgrade = addItem(102);
    upgrade->setRequirementItemId(101);
    upgrade->setMaxAllowed(3);
    place(0, 0, 101);
    place(120, 0, 102);
    EXPECT_FALSE(manager().hasMaxItems(upgrade.get()));
    store(102, 1);
    EXPECT_TRUE(manager().hasMaxItems(upgrade.get())) << "two on the board and one stored";
    upgrade->setMaxAllowed(4);
    EXPECT_FALSE(manager().hasMaxItems(upgrade.get())) << "with the store counted, the item's own limit decides";
}

TEST_F(BoardManagerTest, TheMaterialLimitCutsConstructionParts) {
    Ref<TestItem> part = addItem(101);
    part->setCategory(22);
    part->setMaxAllowed(10);
    store(101, 7);
    EXPECT_EQ(manager().quantityWithMaterialLimit(5, part.get()), 3);
    store(101, 12);
    EXPECT_EQ(manager().quantityWithMaterialLimit(5, part.get()), 0);
    Ref<TestItem> plain = addItem(102);
    plain->setMaxAllowed(1);
    EXPECT_EQ(manager().quantityWithMaterialLimit(5, plain.get()), 5);
    EXPECT_EQ(manager().quantityWithMaterialLimit(5, nullptr), 5);
}

TEST_F(BoardManagerTest, NewCellsStartAsTheirItemAsks) {
    addItem(101);
    addItem(102)->setPreparationStages(Array::with({Value("till")}));
    addItem(103)->setBuildMaturity(300);
    struct Case {
        int32_t item, flags, startTime;
    } cases[] = {{101, 0x8, kNow}, {102, 0x208, 0}, {103, 0x8, kNow + 300}};
    for (const Case& c : cases) {
        Ref<CellBase> cell = manager().cellWithX(120, 240, c.item, kNow);
        EXPECT_EQ(cell->flags(), c.flags) << c.item;
        EXPECT_EQ(cell->startTime(), c.startTime) << c.item;
        EXPECT_EQ(cell->cellId(), 0);
    }
}

TEST_F(BoardManagerTest, QueriesByNameUseOnlyKnownQueries) {
    addItem(101, 120, 120, TestItem::Factory);
    addItem(102, 120, 120, TestItem::Factory);
    addItem(103);
    place(0, 0, 101, kNow + 60);  // still being built
    Ref<CellBase> finished = place(120, 0, 102);
    place(240, 0, 103);
    EXPECT_EQ(manager().firstFinishedCellForItemSelector("isFactory"), finished);
    EXPECT_EQ(manager().numItems("isFactory"), 2);
    EXPECT_EQ(manager().firstFinishedCellForSelector("isReady"), finished);
    for (const char* unknown : {"dealloc", "release", "setItemId:", "removeFromSuperview", ""}) {
        EXPECT_FALSE(manager().firstFinishedCellForSelector(unknown)) << unknown;
        EXPECT_FALSE(manager().firstFinishedCellForItemSelector(unknown)) << unknown;
        EXPECT_EQ(manager().numItems(unknown), 0) << unknown;
    }
}

TEST_F(BoardManagerTest, RemovingACellLetsGoOfItEverywhere) {
    addItem(101);
    Ref<CellBase> cell = place(0, 0, 101);
    services_->selected = services_->cursor = services_->confirm = cell;
    manager().removeCellFromBoard(cell);
    EXPECT_FALSE(services_->selected);
    EXPECT_FALSE(services_->cursor);
    EXPECT_FALSE(services_->confirm);
    EXPECT_TRUE(board_->cells().empty());
}

class RatingStarTest : public BoardManagerTest {
protected:
    void SetUp() override {
        BoardManagerTest::SetUp();
        config().setC_USE_BOARD_RATING(true);
        rated_ = makeBoard<RatedBoard>();
        context().setBoard(rated_);
        Ref<BoardRating> rating = make<BoardRating>();
        rating->setRatingParams("100,100,100");
        context().boardRatings()->setObject(Value(rating), Value("1"));
        constants_->setRatingSchedule(Dictionary::mutableWith({{"80", 3}, {"0", 1}, {"50", 2}}));
    }
    Ref<RatedBoard> rated_;
};

TEST_F(RatingStarTest, StarsHappinessAndTheQuestReport) {
    struct Case {
        std::vector<int> measures;
        std::vector<double> stars;
        int64_t happiness;
        std::vector<double> report;
    } cases[] = {
        {{85, 49, 50}, {3, 1, 2}, 200, {2, 3, 1, 2}},
        {{90, 95, 60}, {3, 3, 2}, 266, {2, 3, 3, 2}},
        {{10, 10, 10}, {1, 1, 1}, 100, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        rated_->measures = Array::with({c.measures[0], c.measures[1], c.measures[2]});
        services_->ratingReports.clear();
        manager().updateBoardRatingStar();
        ASSERT_EQ(manager().paramRatingStars()->count(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(manager().paramRatingStars()->doubleAtIndex(i), c.stars[i]);
        EXPECT_EQ(player_->happiness(), c.happiness);
        ASSERT_EQ(services_->ratingReports.size(), 1u);
        EXPECT_EQ(services_->ratingReports[0], c.report);
    }
    EXPECT_FLOAT_EQ(manager().ratingBarWidth(200), 200);
    player_->setHappiness(266);
    EXPECT_FLOAT_EQ(manager().ratingBarWidth(200), 532);
}

TEST_F(RatingStarTest, NothingChangesWithTheRatingSwitchedOff) {
    rated_->measures = Array::with({85, 49, 50});
    manager().updateBoardRatingStar();
    config().setC_USE_BOARD_RATING(false);
    rated_->measures = Array::with({10, 10, 10});
    player_->setHappiness(7);
    manager().updateBoardRatingStar();
    EXPECT_EQ(player_->happiness(), 7);
    EXPECT_DOUBLE_EQ(manager().paramRatingStars()->doubleAtIndex(0), 3);
}

TEST_F(BoardManagerTest, CountsByCategoryOnTheBoardAndInStore) {
    Ref<TestItem> house = addItem(101);
    house->setCategory(3);
    house->setSubcategory(1);
    Ref<TestItem> mansion = addItem(102);
    mansion->setCategory(3);
    mansion->setSubcategory(2);
    mansion->setRequirementItemId(101);
    Ref<TestItem> odd = addItem(103);
    odd->setCategory(10);
    place(0, 0, 101);
    place(120, 0, 102, kNow, CellBase::kUnderConstruction);  // counts as the house until built
    place(240, 0, 103);
    store(102, 2);
    store(103, 0);
    Ref<Dictionary> counts = manager().itemCountByCategory();
    EXPECT_EQ(counts->count(), 1u) << "category 10 lies outside the table";
    Ref<Dictionary> buildings = counts->dictionaryForKey("3");
    ASSERT_TRUE(buildings);
    EXPECT_EQ(buildings->stringForKey("1"), "2");
    EXPECT_EQ(buildings->stringForKey("2"), "2");
    EXPECT_EQ(manager().numItemsOfCategory(3, 0), 2);
    EXPECT_EQ(manager().cellsWithCategory(3, 1).size(), 2u);

    Ref<Dictionary> offBoard = manager().offBoardItemCounts();
    EXPECT_EQ(offBoard->count(), 1u) << "an empty store entry adds nothing";
    EXPECT_EQ(manager().onAndOffBoardItemCounts()->intForKey("102"), 2);
    EXPECT_EQ(manager().onAndOffBoardItemCounts()->intForKey("101"), 1);
}

TEST_F(BoardManagerTest, CropsNeedFertilizingOnlyWhenAllAreDead) {
    EXPECT_FALSE(manager().needsToFertilizeAllCropCells());
    Ref<TestItem> crop = addItem(101, 120, 120, TestItem::Crop);
    crop->setLifespan(100);
    place(0, 0, 101, kNow - 200);
    EXPECT_TRUE(manager().needsToFertilizeAllCropCells());
    place(120, 0, 101, kNow - 10);
    EXPECT_FALSE(manager().needsToFertilizeAllCropCells());
}

TEST_F(BoardManagerTest, CollectedRewardsMoveTheHeadersCounters) {
    player_->setPendingFood(30);
    manager().rewardCollected(16, 10);
    EXPECT_EQ(player_->food(), 10);
    EXPECT_EQ(player_->pendingFood(), 20);
    manager().rewardCollected(8, 4);
    EXPECT_EQ(player_->karmaAmount(), 4);
    EXPECT_EQ(services_->karmaBarUpdates, 1);
    player_->setCash(100, false);
    manager().rewardCollected(1, 25);
    EXPECT_EQ(player_->displayCash(), 25);
}

TEST_F(BoardManagerTest, FinishingAnExpansionEarlyCostsItsShareOfTheTimeLeft) {
    Ref<Expansion> e = addExpansion(5, 1200, 0, 600, 600);
    e->setMaturity(1000);
    e->setFertilizeCost(20);
    EXPECT_EQ(BoardManagerBase::expansionFertilizationCost(5), 20) << "not started";
    board_->addUserExpansion(UserExpansion::userExpansionWithId(5, kNow + 250));
    EXPECT_EQ(BoardManagerBase::expansionFertilizationCost(5), 5);
    EXPECT_EQ(BoardManagerBase::wallTypeForItemRotation(0), 1);
    EXPECT_EQ(BoardManagerBase::itemRotationForWallType(1), 0);
}

}  // namespace
