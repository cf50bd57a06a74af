// A round of the mine against the real loot roll: where the prize hides, what a dig costs,
// and what a find yields, checked against rolls worked out with openssl.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/test_support/FakeItemServices.h"
#include "tests/test_support/ServiceStandIn.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Items/LootManagerBase.h"
#include "vannic/framework/Mining/MiningGameState.h"
#include "vannic/framework/Mining/MiningResource.h"

namespace {

class MiningGameStateTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        SingletonSlot<ItemServices>::install(items_);
        registerServiceStandIn(make<LootManagerBase>(), "LootManagerProtocol", "LootManager");
        context().setLoots(Dictionary::mutableDictionary());
        player_->setId(12);
        constants_->setMiningBonusRewardTypes(1);
        for (int32_t id : {9001, 9002, 9003, 9100}) addItem(id);
        // Table 501: 9001 x2 at 600, 9002 x1 at 400; table 502: 9003 x3 at 500, 9001 x1 at 500.
        addLootTable(501, {{9001, 2, 600}, {9002, 1, 400}});
        addLootTable(502, {{9003, 3, 500}, {9001, 1, 500}});
        tunnel_->setGridWidth(10);
        tunnel_->setGridHeight(5);
        tunnel_->setMovesPerItem(10);
        tunnel_->setGoalItemId(9100);
        tunnel_->setLootIds(Array::with({501, 502}));
        setNow(1436000000);
        state_->setMovesLeft(10);
        state_->setMaxMoves(10);
    }

    void TearDown() override {
        MiningGameState::setRandomSource({});
        SingletonSlot<ItemServices>::reset();
        BoardTest::TearDown();
    }

    // The next draws of the random source, in order.
    static void drawing(std::vector<uint32_t> draws) {
        auto next = std::make_shared<size_t>(0);
        MiningGameState::setRandomSource([draws, next] { return draws[(*next)++ % draws.size()]; });
    }

    static std::vector<std::string> texts(const Array* records) {
        std::vector<std::string> out;
        if (!records) return out;
        for (const Value& element : *records) {
            const Dictionary* r = element.ptr<Dictionary>();
            out.push_back(std::to_string(r->intForKey("movesUsed")) + ":" + std::to_string(r->intForKey("itemId")) + "x" +
                          std::to_string(r->intForKey("quantity")));
        }
        return out;
    }

    Ref<FakeItemServices> items_ = make<FakeItemServices>();
    Ref<MiningResource> tunnel_ = make<MiningResource>();
    Ref<MiningGameState> state_ = make<MiningGameState>();
};

TEST_F(MiningGameStateTest, AFindRollsTheTunnelsLootAsTheServerDoesAndKeepsTheBonusLimit) {
    player_->savedState()->setInt(7, "numMiningPrizes");
    drawing({3});
    ASSERT_TRUE(state_->startGame(*tunnel_));
    ASSERT_EQ(state_->prizeIndex(), 3);
    for (int32_t square : {0, 1, 2}) EXPECT_FALSE(state_->makeMove(square, *tunnel_));

    // h "143600000047"; table 501 at position 0 and 502 at position 1.
    EXPECT_EQ(LootManagerBase::rollNumber("1436000000470501"), 1888880856);  // 856 of 1000: 9002 x1
    EXPECT_EQ(LootManagerBase::rollNumber("1436000000471502"), 994039368);   // 368: 9003 x3
    Ref<Array> prizes = state_->makeMove(3, *tunnel_);
    // 9003 would be a second bonus type: the goal item comes instead.
    EXPECT_EQ(texts(prizes.get()), (std::vector<std::string>{"4:9002x1", "4:9100x1"}));
    EXPECT_EQ(player_->savedState()->intForKey("numMiningPrizes"), 9);
    EXPECT_EQ(state_->numPrizes(), 9);
    EXPECT_EQ(texts(state_->aggregatedPrizes()->objectForKey("1436000000").ptr<Array>()),
              (std::vector<std::string>{"4:9002x1", "4:9100x1"}));
    EXPECT_EQ(state_->movesLeft(), 6);
}

TEST_F(MiningGameStateTest, DiggingCostsOneMovePerNewSquareAndNothingWithoutMoves) {
    drawing({49});
    ASSERT_TRUE(state_->startGame(*tunnel_));
    EXPECT_EQ(state_->untappedSquares(), 50);
    state_->makeMove(7, *tunnel_);
    state_->makeMove(7, *tunnel_);
    EXPECT_EQ(state_->movesLeft(), 9) << "the same square twice costs one move";
    EXPECT_EQ(state_->movesUsed(), 1);
    EXPECT_EQ(state_->untappedSquares(), 49);
    state_->setMovesLeft(0);
    EXPECT_FALSE(state_->makeMove(49, *tunnel_)) << "no move left: not even the prize square";
    EXPECT_FALSE(state_->isDug(49));
    EXPECT_TRUE(state_->hasMadeMoves());
}

TEST_F(MiningGameStateTest, ThePrizeHidesOnlyUnderUndugSquaresAndAFullyDugGridEndsTheRound) {
    tunnel_->setGridWidth(3);
    tunnel_->setGridHeight(2);
    state_->setMovesLeft(100);
    for (int32_t square : {0, 2, 3, 5}) state_->makeMove(square, *tunnel_);
    // Whatever the draw, only squares 1 and 4 are left.
    for (uint32_t draw : {0u, 1u, 2u, 7u, 4294967295u}) {
        drawing({draw});
        ASSERT_TRUE(state_->startGame(*tunnel_));
        EXPECT_TRUE(state_->prizeIndex() == 1 || state_->prizeIndex() == 4) << draw;
        EXPECT_EQ(state_->untappedSquares(), 2);
    }
    state_->makeMove(1, *tunnel_);
    state_->makeMove(4, *tunnel_);
    EXPECT_FALSE(state_->startGame(*tunnel_));
    EXPECT_EQ(state_->prizeIndex(), MiningGameState::kNoSquare);
    EXPECT_EQ(state_->untappedSquares(), 0);
}

TEST_F(MiningGameStateTest, MovesUsedCountFromThePreviousFind) {
    drawing({0, 0});
    state_->startGame(*tunnel_);
    ASSERT_TRUE(state_->makeMove(0, *tunnel_));
    state_->startGame(*tunnel_);  // candidates 1..49: the draw 0 hides the prize under 1
    ASSERT_EQ(state_->prizeIndex(), 1);
    Ref<Array> second = state_->makeMove(1, *tunnel_);
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)[0].ptr<Dictionary>()->intForKey("movesUsed"), 1);
}

TEST_F(MiningGameStateTest, TwoFindsInOneSecondAreBothKept) {
    drawing({0, 0});
    state_->startGame(*tunnel_);
    Ref<Array> first = state_->makeMove(0, *tunnel_);
    state_->startGame(*tunnel_);
    Ref<Array> second = state_->makeMove(1, *tunnel_);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(state_->aggregatedPrizes()->count(), 1u);
    const Array* kept = state_->aggregatedPrizes()->objectForKey("1436000000").ptr<Array>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->count(), first->count() + second->count());
}

TEST_F(MiningGameStateTest, FallbacksAndStorageLimitsShapeWhatAFindYields) {
    drawing({0});
    // No loot at all: one goal item.
    tunnel_->setLootIds(Array::array());
    state_->startGame(*tunnel_);
    EXPECT_EQ(texts(state_->makeMove(0, *tunnel_).get()), (std::vector<std::string>{"1:9100x1"}));

    // A construction part whose storage is full is still recorded, with quantity 0.
    Ref<TestItem> part = addItem(9200);
    part->setCategory(22);
    part->setMaxAllowed(5);
    items_->storage[9200] = 5;
    addLootTable(600, {{9200, 2, 1000}});
    tunnel_->setLootIds(Array::with({600}));
    Ref<MiningGameState> round = make<MiningGameState>();
    round->setMovesLeft(10);
    round->startGame(*tunnel_);
    EXPECT_EQ(texts(round->makeMove(0, *tunnel_).get()), (std::vector<std::string>{"1:9200x0"}));
    EXPECT_EQ(round->prizeTotals()->count(), 0u) << "nothing above 0 to hand over";

    // Room for one more: the part is cut to it, and the round's finds count as held.
    items_->storage[9200] = 4;
    Ref<MiningGameState> another = make<MiningGameState>();
    another->setMovesLeft(10);
    another->startGame(*tunnel_);
    EXPECT_EQ(texts(another->makeMove(0, *tunnel_).get()), (std::vector<std::string>{"1:9200x1"}));
    EXPECT_EQ(another->numInStorageWithPrizes(*part), 5);
}

TEST_F(MiningGameStateTest, WithoutBonusTypesTheFirstRolledEntryBecomesTheGoalItem) {
    constants_->setMiningBonusRewardTypes(0);
    addLootTable(700, {{9001, 2, 1000}});
    tunnel_->setLootIds(Array::with({700}));
    drawing({0, 0});
    state_->startGame(*tunnel_);
    EXPECT_EQ(texts(state_->makeMove(0, *tunnel_).get()), (std::vector<std::string>{"1:9100x1"}));
    // The goal is won now: other items get nothing, and the fallback grants the goal again.
    state_->startGame(*tunnel_);
    EXPECT_EQ(texts(state_->makeMove(1, *tunnel_).get()), (std::vector<std::string>{"1:9100x1"}));
}

}  // namespace
