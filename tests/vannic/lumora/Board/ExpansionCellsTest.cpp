// What a bought expansion places on the board: its foliage, cleared only once the expansion
// is done, and its habitats, which take part in income, feeding and selling at once.

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support/SharedGameController.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/lumora/GameController/CreatureGameController.h"

namespace {

// Habitat 1 holds citizen 3 at home; expansion 7 (below the board, still under way) places
// foliage 801, a habitat with the creature "Pip" and an empty habitat.
const char* const kExpansionBoard = R"("serializedCells": "1#0,0,4001,1",
    "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':1,'homeCellId':1,'experience':1}]",
    "serializedUserExpansions": "7,0,1")";
const char* const kExpansionRecord = R"("expansions": {"7": {"type": "Expansion", "id": 7, "boardVersion": 1,
    "x": 0, "z": 2400, "width": 1200, "height": 1200, "reward": {
        "foliage": [[0, 0, 801]],
        "aspirationalObjects": [[240, 0, 4001, 2001, "Pip"], [600, 0, 4001], [960, 0, 4001, 801, "Bush"]]}}},
    "schedules": {"foodSchedule": {"0": 2, "1": 2, "2": 2}})";

class ExpansionCellsTest : public CreatureBoardFixture {
protected:
    void TearDown() override {
        retireSharedGameController();
        CreatureBoardFixture::TearDown();
    }
    Ref<Board> loadAndBuy() {
        Ref<Board> board = load(R"("userCitizenEnabled": true, "maxCitizenLevel": 5)", kExpansionBoard, kExpansionRecord);
        if (!board) return {};
        board->reconstructScene();
        manager().userExpansionAdded(board->userExpansion(7), kNow);
        return board;
    }
    static Ref<CreatureCell> placedAt(const Board& board, int32_t x, int32_t z) {
        for (const Ref<CellBase>& cell : board.cells())
            if (cell->x() == x && cell->z() == z) return cast<CreatureCell>(cell);
        return {};
    }
    static int64_t stat(const char* number, const char* subKey) {
        Ref<Dictionary> stats = GameContext::instance().userInfo()->savedState()->dictionaryForKey("stats");
        Ref<Dictionary> counts = stats ? stats->dictionaryForKey(number) : Ref<Dictionary>();
        return counts ? counts->intForKey(subKey) : 0;
    }
    static void completeExpansion(Board& board) { board.userExpansion(7)->setState(0); }
};

TEST_F(ExpansionCellsTest, ExpansionCellsEnterTheCellMapAndAHabitatComesWithItsCreature) {
    Ref<Board> board = loadAndBuy();
    ASSERT_TRUE(board);
    Ref<CreatureCell> foliage = placedAt(*board, 0, 2400), populated = placedAt(*board, 240, 2400),
                      empty = placedAt(*board, 600, 2400), notAnimal = placedAt(*board, 960, 2400);
    ASSERT_TRUE(foliage && populated && empty && notAnimal);
    for (const Ref<CreatureCell>& cell : {foliage, populated, empty, notAnimal}) {
        EXPECT_EQ(board->cellById(cell->cellId()), cell) << cell->itemId();
        EXPECT_EQ(cell->expansionId(), 7);
    }
    EXPECT_EQ(foliage->startTime(), 0) << "its clearing has not started";
    EXPECT_EQ(empty->citizens()->count(), 0u);
    EXPECT_EQ(notAnimal->citizens()->count(), 0u) << "foliage is no creature";

    ASSERT_EQ(populated->citizens()->count(), 1u);
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(board->findCitizen((*populated->citizens())[0].intValue()));
    ASSERT_TRUE(pip);
    EXPECT_EQ(pip->citizenId(), 4) << "the next free id";
    EXPECT_EQ(pip->name().str(), "Pip");
    EXPECT_EQ(pip->experience(), 1) << "one level of feedings";
    EXPECT_EQ(populated->startTime(), kNow);
    EXPECT_EQ(populated->storedIncome()->intForKey("time"), kNow) << "its income counts from now";
    EXPECT_EQ(manager().habitatOfCitizen(pip.get()), populated);
    EXPECT_TRUE(manager().isCitizenHome(pip->citizenId()));
}

TEST_F(ExpansionCellsTest, FoliageOfAnExpansionUnderWayStaysUntilTheExpansionIsDone) {
    Ref<Board> board = loadAndBuy();
    ASSERT_TRUE(board);
    Ref<CreatureCell> foliage = placedAt(*board, 0, 2400);
    ASSERT_TRUE(foliage);
    GameContext::instance().userInfo()->setCash(100, false);
    EXPECT_FALSE(manager().canStartFoliageRemovalAtCell(foliage.get()));
    EXPECT_FALSE(manager().startFoliageRemovalAtCell(foliage.get()));
    EXPECT_EQ(foliage->startTime(), 0);

    completeExpansion(*board);
    ASSERT_TRUE(manager().startFoliageRemovalAtCell(foliage.get()));
    EXPECT_EQ(foliage->expansionId(), 0) << "no longer waits for its expansion";
    EXPECT_EQ(foliage->startTime(), kNow);

    Clock::setCurrent(make<ManualClock>(kStartTime + 100));
    EXPECT_EQ(stat("803", "801"), 0);
    ASSERT_TRUE(manager().completeFoliageRemovalAtCell(foliage.get()));
    EXPECT_EQ(stat("803", "801"), 1);
    EXPECT_FALSE(BoardBase::ownBoard()->exactCellAtPoint(foliage->point(), 801));
}

TEST_F(ExpansionCellsTest, ACitizenMovedIntoAnExpansionHabitatEarnsIsFedAndSold) {
    Ref<Board> board = loadAndBuy();
    ASSERT_TRUE(board);
    completeExpansion(*board);
    Ref<CreatureCell> habitat = placedAt(*board, 600, 2400);
    Ref<CreatureCitizen> moved = cast<CreatureCitizen>(board->findCitizen(3));
    ASSERT_TRUE(habitat && moved);
    manager().moveCitizenFromHabitatToHabitat(moved.get(), habitat.get());
    ASSERT_EQ(manager().habitatOfCitizen(moved.get()), habitat);

    Clock::setCurrent(make<ManualClock>(kStartTime + 60));
    EXPECT_EQ(manager().incomeFromCell(habitat.get()), 10) << "one maturity of a level-1 creature";

    GameContext::instance().userInfo()->setFood(10);
    ASSERT_TRUE(manager().feedCitizen(moved.get()));
    EXPECT_EQ(stat("806", "2001"), 1);
    EXPECT_EQ(habitat->storedIncome()->intForKey("amount"), 10) << "booked before the feeding";

    auto* controller = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance());
    ASSERT_TRUE(controller);
    controller->setAdShowingCitizenId(3);
    ASSERT_TRUE(manager().sellCitizen(moved.get()));
    EXPECT_FALSE(board->findCitizen(3));
    EXPECT_EQ(habitat->citizens()->count(), 0u);
    EXPECT_EQ(controller->adShowingCitizenId(), -1) << "the advertisement forgets a sold creature";
}

}  // namespace
