#include <gtest/gtest.h>

#include "base/platform/foundation/Array.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Board/BoardRating.h"

namespace {

using ExpansionTest = BoardTest;

TEST_F(ExpansionTest, AUserExpansionCompletesAtItsTimeInTheNormalState) {
    struct Case {
        int32_t matureTime, state, at;
        bool complete;
    } cases[] = {{0, 0, 0, true}, {0, 1, kNow * 2, false}, {500, 0, 500, true}, {500, 0, 499, false}, {500, 2, 900, false}};
    for (const Case& c : cases)
        EXPECT_EQ(UserExpansion::userExpansionWithId(3, c.matureTime, c.state)->isComplete(c.at), c.complete)
            << c.matureTime << "/" << c.state << " at " << c.at;
    EXPECT_DOUBLE_EQ(UserExpansion::userExpansionWithId(3, kNow - 5)->secondsToMaturity(), 0);
    EXPECT_DOUBLE_EQ(UserExpansion::userExpansionWithId(3, kNow + 5)->secondsToMaturity(), 5);
}

TEST_F(ExpansionTest, ExpansionRecordValues) {
    Ref<Expansion> e = addExpansion(12, 60, 0, 3, 0);
    EXPECT_TRUE(e->isValid());
    EXPECT_FLOAT_EQ(e->position().x, 0.5f);
    EXPECT_FLOAT_EQ(e->centerPoint().x, 61) << "half the width truncated";
    e->setWidth(-3);
    EXPECT_FLOAT_EQ(e->centerPoint().x, 59);
    EXPECT_EQ(e->unlockId(), "expansion12");
    e->setId(-1);
    EXPECT_FALSE(e->isValid());

    e->setReward(Dictionary::with({{"foliage", Array::with({1})}}));
    EXPECT_FALSE(e->hasReward());
    EXPECT_TRUE(e->isAspirational());
    e->setReward(Dictionary::with({{"exp", 5}}));
    EXPECT_TRUE(e->hasReward());
    EXPECT_FALSE(e->isAspirational());

    context().setDriveStarData(Dictionary::mutableWith({{"foliageOverlays", Dictionary::with({{"offsetX", 1.5}, {"offsetZ", 2}})}}));
    e->setDisplayInfo(Dictionary::with({{"imageOffsetX", 0}, {"imageOffsetZ", 4}}));
    EXPECT_FLOAT_EQ(e->displayOffset().x, 1.5f) << "a zero offset keeps the drive-star data's";
    EXPECT_FLOAT_EQ(e->displayOffset().z, 4);
}

class UnlockQuestTest : public ExpansionTest {
protected:
    // Quests 1 <- 2 <- 3 (3's parent is 2, 2's is 1); quest 3 unlocks expansion 9.
    void SetUp() override {
        ExpansionTest::SetUp();
        expansion_ = addExpansion(9, 1200, 0, 600, 600, 0x8);
        Ref<Dictionary> quests = Dictionary::mutableDictionary();
        for (int id = 1; id <= 3; ++id) {
            Ref<Object> quest = make<Object>();
            services_->quests[quest.get()] = {id, id == 3 ? 9 : 0, id - 1};
            quests->setObject(Value(quest), Value(std::to_string(id)));
        }
        quests_ = quests;
        context().setQuests(quests);
    }
    Ref<Object> quest(int id) { return quests_->objectForKey(std::to_string(id)).as<Object>(); }

    Ref<Expansion> expansion_;
    Ref<Dictionary> quests_;
};

TEST_F(UnlockQuestTest, TheRunningQuestOnTheChainToTheUnlock) {
    services_->running = {3};
    EXPECT_EQ(expansion_->currentUnlockQuest(), quest(3));
    expansion_->resetCurrentUnlockQuest();
    services_->running = {1};
    EXPECT_EQ(expansion_->currentUnlockQuest(), quest(1)) << "the grandparent";
    EXPECT_EQ(expansion_->currentUnlockQuestId(), 1);
    services_->running = {};
    EXPECT_EQ(expansion_->currentUnlockQuest(), quest(1)) << "looked up once";
    expansion_->setFlags(0);
    EXPECT_FALSE(expansion_->currentUnlockQuest()) << "not locked by a quest";
}

TEST_F(UnlockQuestTest, ACycleOfParentsEndsTheSearch) {
    services_->quests[quest(1).get()].parent = 3;
    LogCapture log;
    EXPECT_FALSE(expansion_->currentUnlockQuest());
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(expansion_->currentUnlockQuestId(), 0);
}

TEST_F(ExpansionTest, TheNextBlockInOrder) {
    config().setC_USE_BLOCK_EXPANSION(true);
    for (int id = 3; id <= 6; ++id) addExpansion(id, 1200, 120 * id, 120, 120);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(3, 0));
    board_->addUserExpansion(UserExpansion::userExpansionWithId(5, 0));
    ASSERT_TRUE(board_->nextExpansion());
    EXPECT_EQ(board_->nextExpansion()->id(), 4);
    EXPECT_EQ(board_->nextExpansions()->count(), 1u);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(4, kNow + 60));
    board_->refreshOnBoardExpansions();
    EXPECT_EQ(board_->nextExpansion()->id(), 4) << "the block under way";
    EXPECT_EQ(board_->incompleteUserExpansion()->expansionId(), 4);
}

TEST_F(ExpansionTest, FlexibleBlocksMustTouchOpenLand) {
    config().setC_USE_BLOCK_EXPANSION(true);
    config().setC_USE_FLEX_BLOCK_EXPANSION(true);
    addExpansion(1, 1200, 0, 600, 600);      // beside the base rectangle
    addExpansion(2, 1800, 0, 600, 600);      // touches only block 1
    addExpansion(3, 1200, 1200, 600, 600);   // meets the base rectangle at a corner
    addExpansion(4, 1200, 600, 600, 600, 0x1);  // disabled
    EXPECT_EQ(board_->nextExpansions()->count(), 1u);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(1, 0));
    board_->resetQuestCache();
    Ref<Array> next = board_->nextExpansions();
    ASSERT_EQ(next->count(), 1u);
    EXPECT_EQ(next->objectAtIndex(0).ptr<Expansion>()->id(), 2);
    EXPECT_FALSE(board_->isAdjacentExpansion(context().expansions()->objectForKey("3").ptr<Expansion>()));
}

TEST_F(ExpansionTest, AFlexibleBlockCostsTheRowOfItsPurchaseOrdinal) {
    config().setC_USE_BLOCK_EXPANSION(true);
    constants_->setIsFlexBlockExpansionCostEnabled(true);
    addExpansion(1, 1200, 0, 600, 600);
    addExpansion(2, 1800, 0, 600, 600);
    addExpansion(3, 2400, 0, 600, 600);
    addExpansion(4, 3000, 0, 600, 600, 0x1);
    Ref<Dictionary> rows = Dictionary::mutableDictionary();
    for (int ordinal = 1; ordinal <= 3; ++ordinal) {
        Ref<ExpansionCost> row = make<ExpansionCost>();
        row->setCost(1000 * ordinal);
        row->setNumPermits(ordinal);
        rows->setObject(Value(row), Value(std::to_string(ordinal)));
    }
    context().expansionCostsMap()->setObject(Value(rows), Value("1"));
    board_->addUserExpansion(UserExpansion::userExpansionWithId(1, 0));
    board_->addUserExpansion(UserExpansion::userExpansionWithId(2, 0));
    Ref<Dictionary> cost = board_->addBlockExpansionCost(3);
    EXPECT_EQ(cost->intForKey("cost"), 3000);
    EXPECT_EQ(cost->intForKey("numPermits"), 3);
    Ref<Dictionary> disabled = board_->addBlockExpansionCost(4);
    for (const char* key : {"numPermits", "favorCost", "cost", "groupSize", "maturity"})
        EXPECT_EQ(disabled->intForKey(key), 0) << key;
}

TEST_F(ExpansionTest, TheBoardRefreshesItselfASecondAfterTheBlockMatures) {
    config().setC_USE_BLOCK_EXPANSION(true);
    addExpansion(1, 1200, 0, 600, 600);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(1, kNow + 10));
    board_->refreshOnBoardExpansions();
    EXPECT_TRUE(board_->hasPendingExpansionRefresh());
    EXPECT_EQ(services_->expansionUpdates, 1);
    RunLoop::main().runOnce();
    EXPECT_EQ(services_->haveExpansionUpdates, 1) << "quests hear of it after the current work";
    EXPECT_DOUBLE_EQ(board_->boundingBox().size.width, 1200);

    RunLoop::main().runUntilDate(kNow + 11.5);
    EXPECT_EQ(services_->expansionUpdates, 2);
    EXPECT_FALSE(board_->hasPendingExpansionRefresh()) << "nothing is under way any more";
    EXPECT_DOUBLE_EQ(board_->boundingBox().size.width, 1800);

    board_->addUserExpansion(UserExpansion::userExpansionWithId(2, kNow + 100));
    board_->refreshOnBoardExpansions();
    board_->clearAssociatedView();
    EXPECT_FALSE(board_->hasPendingExpansionRefresh()) << "a board leaving the screen stops its refresh";
}

TEST_F(ExpansionTest, TheClosestRatingAtOrBelowTheLevel) {
    auto addRating = [&](int level) {
        Ref<BoardRating> rating = make<BoardRating>();
        rating->setLevel(level);
        context().boardRatings()->setObject(Value(rating), Value(std::to_string(level)));
    };
    for (int level : {8, 10}) addRating(level);
    EXPECT_FALSE(board_->getClosestBoardRating(7)) << "the search starts from 1";
    addRating(1);
    addRating(5);
    EXPECT_EQ(board_->getClosestBoardRating(7)->level(), 5);
    EXPECT_EQ(board_->getClosestBoardRating(10)->level(), 10);
    EXPECT_EQ(board_->getClosestBoardRating(3)->level(), 1);
}

TEST_F(ExpansionTest, RatingScoresMeasureTheBoardAgainstTheTargets) {
    Ref<RatedBoard> board = makeBoard<RatedBoard>();
    board->measures = Array::with({50, 80});
    Ref<BoardRating> rating = make<BoardRating>();
    rating->setRatingParams("0,40,100");
    context().boardRatings()->setObject(Value(rating), Value("1"));
    EXPECT_FALSE(board->updateBoardRatingScores(1)) << "switched off";
    config().setC_USE_BOARD_RATING(true);
    Ref<Array> scores = board->updateBoardRatingScores(1);
    ASSERT_EQ(scores->count(), 3u);
    EXPECT_FLOAT_EQ(scores->floatAtIndex(0), 100) << "no target";
    EXPECT_FLOAT_EQ(scores->floatAtIndex(1), 200) << "twice the target";
    EXPECT_FLOAT_EQ(scores->floatAtIndex(2), 0) << "a measure the board does not give counts 0";
}

TEST_F(ExpansionTest, HappinessCountsFinishedCells) {
    Ref<TestItem> old = addItem(101);
    old->setHappiness(5);
    Ref<TestItem> upgraded = addItem(102);
    upgraded->setHappiness(9);
    upgraded->setRequirementItemId(101);
    place(0, 0, 101);
    place(120, 0, 101, kNow, CellBase::kLocked);
    place(240, 0, 102);
    place(360, 0, 102, kNow, CellBase::kUnderConstruction);
    place(480, 0, 102, kNow + 50);  // an upgrade still being built counts as its base item
    place(600, 0, 101, kNow + 50);  // a new building counts nothing yet
    EXPECT_EQ(board_->happiness(), 19);
}

TEST_F(ExpansionTest, TheRecommendedPointForAnItem) {
    config().setC_CURSOR_GRID_SIZE(120);
    addItem(101, 240, 240);
    addItem(102, 60, 60);
    EXPECT_FLOAT_EQ(board_->recommendedPointForItem(101).x, 5);
    EXPECT_FLOAT_EQ(board_->recommendedPointForItem(101).z, 5);
    EXPECT_FLOAT_EQ(board_->recommendedPointForItem(102).x, 0) << "a small item takes the corner";

    Ref<BoardBase> away = makeBoard<BoardBase>(1200, 2400);
    EXPECT_FLOAT_EQ(away->recommendedPointForItem(102).x, 10) << "the corner in grid units";
    EXPECT_FLOAT_EQ(away->recommendedPointForItem(101).z, 25);
    config().setC_CURSOR_GRID_SIZE(60);
    EXPECT_FLOAT_EQ(board_->recommendedPointForItem(101).x, 5) << "a step below one unit answers the centre";
}

TEST_F(ExpansionTest, TheRecommendedPointOnABoardWiderThanAFloatCountsEndsAtTheCentre) {
    config().setC_CURSOR_GRID_SIZE(120);
    addItem(101, 240, 240);
    // 2^24 + 2 grid points wide: beyond 2^24 a float position no longer moves by one.
    Ref<BoardBase> wide = makeBoard<BoardBase>(0, 0, 120 * ((1 << 24) + 2), 240);
    LogCapture log;
    const Vertex point = wide->recommendedPointForItem(101);
    EXPECT_FLOAT_EQ(point.x, (1 << 23) + 1);
    EXPECT_FLOAT_EQ(point.z, 1);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("no point for item 101"), std::string::npos) << log.lines()[0];
}

}  // namespace
