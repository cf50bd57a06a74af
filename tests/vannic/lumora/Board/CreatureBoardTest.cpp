// The creature genre's board over the game's real object graph: the server's board with
// its citizen lists, the creature cells' own rules, habitat income with its increasers,
// and the lookups of special cells.

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support/LogCapture.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"

#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

class CreatureBoardTest : public CreatureBoardFixture {};

TEST_F(CreatureBoardTest, TheBoardReadsItsCitizenListsAndTiesThemToTheirCells) {
    // Secondary escaping: ' for ", \u003B for ;.
    const std::string board = R"("serializedCells": "7#0,0,4001,0;9#480,0,3005,0",
        "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':7,'homeCellId':7,'name':'Ash\\u003Bby'},)"
        R"({'id':7,'itemId':2001,'currentCellId':9,'homeCellId':7},)"
        R"({'id':7,'itemId':2001,'currentCellId':9,'homeCellId':7,'experience':2}]",
        "serializedStoredCitizens": "[{'id':12,'itemId':2001}]",
        "serializedEnemyCitizens": "[{'id':1,'currentCellId':7,'homeCellId':9},{'id':1,'itemId':2001}]")";
    for (bool perCitizenCells : {true, false}) {
        SCOPED_TRACE(perCitizenCells);
        Ref<Board> loaded =
            load(std::string(R"("userCitizenEnabled": )") + (perCitizenCells ? "true" : "false"), board);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->citizens()->count(), 2u) << "the later citizen 7 replaces the earlier";
        EXPECT_EQ(cast<CreatureCitizen>(loaded->findCitizen(7))->experience(), 2);
        EXPECT_EQ(loaded->findCitizen(3)->name().str(), "Ash;by");
        EXPECT_TRUE(loaded->findStoredCitizen(12));
        EXPECT_FALSE(loaded->findStoredCitizen(3));
        EXPECT_EQ(loaded->nextAvailableCitizenId(), 13);
        EXPECT_EQ(loaded->allCitizens()->count(), 3u);
        ASSERT_EQ(loaded->enemyCitizens()->count(), 2u) << "enemies keep duplicates, in order";
        for (const Value& enemy : *loaded->enemyCitizens()) {
            EXPECT_EQ(enemy.as<CreatureCitizen>()->currentCellId(), 0);
            EXPECT_EQ(enemy.as<CreatureCitizen>()->homeCellId(), 0);
        }

        loaded->reconstructScene();
        Ref<CreatureCell> habitat = cellAt(*loaded, 0);
        Ref<CreatureCell> cave = cellAt(*loaded, 1);
        if (perCitizenCells) {
            EXPECT_EQ(loaded->cellById(7), habitat);
            EXPECT_EQ(loaded->cellById(9), cave);
            EXPECT_EQ(habitat->citizens()->count(), 1u);
            EXPECT_TRUE(habitat->isCurrentCell(3));
            EXPECT_TRUE(habitat->isHomeCell(3));
            EXPECT_TRUE(habitat->isHomeCell(7));
            EXPECT_TRUE(cave->isCurrentCell(7));
            EXPECT_EQ(cast<CreatureCitizen>(loaded->findCitizen(7))->location(), 3005);
            EXPECT_TRUE(manager().isCitizenHome(3));
            EXPECT_FALSE(manager().isCitizenHome(7));
            double x = -1, z = -1;
            ASSERT_TRUE(ItemServices::instance().citizenWorldPosition(*loaded->findCitizen(7), x, z));
            EXPECT_DOUBLE_EQ(x, 4) << "loot shows where the citizen stands";
            EXPECT_DOUBLE_EQ(z, 0);
            EXPECT_FALSE(ItemServices::instance().citizenWorldPosition(*loaded->findStoredCitizen(12), x, z));
            Ref<Dictionary> counts = loaded->itemCounts();
            EXPECT_EQ(counts->intForKey("4001"), 1);
            EXPECT_EQ(counts->intForKey("3005"), 1);
            EXPECT_EQ(counts->intForKey("2001"), 1) << "the habitat's citizen; the one in the cave is not counted";
            habitat->setFlags(CellBase::kUnderConstruction);
            EXPECT_FALSE(loaded->itemCounts()->containsKey("2001")) << "a habitat under construction counts nothing";
            habitat->setFlags(0);
        } else {
            EXPECT_FALSE(loaded->cellById(7));
            EXPECT_TRUE(habitat->citizens()->isEmpty());
        }
        EXPECT_FALSE(manager().isCitizenHome(12)) << "stored citizens are not on the board";
    }
}

TEST_F(CreatureBoardTest, CitizenListsThatAreNotJsonGiveNoCitizens) {
    Ref<Board> loaded = load("", R"("serializedCitizens": "[{'id':3", "serializedStoredCitizens": "7",
                                     "serializedEnemyCitizens": "")");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->citizens()->count(), 0u);
    EXPECT_EQ(loaded->storedCitizens()->count(), 0u);
    EXPECT_EQ(loaded->enemyCitizens()->count(), 0u);
    EXPECT_EQ(loaded->nextAvailableCitizenId(), 1);
}

TEST_F(CreatureBoardTest, ACitizenWithTheLargestIdLeavesNoNewIdInsteadOfOverflowing) {
    Ref<Board> loaded = load("", R"("serializedStoredCitizens": "[{'id':2147483647,'itemId':2001}]")");
    ASSERT_TRUE(loaded);
    LogCapture log;
    EXPECT_EQ(loaded->nextAvailableCitizenId(), 0);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(CreatureBoardTest, GiftTreesYieldPerGrownCycleUpToTheirIncome) {
    Ref<Board> loaded = load("", "");
    ASSERT_TRUE(loaded);
    struct Case {
        int32_t harvested;
        int32_t seconds;
        int64_t income;
    };
    for (const Case& c : {Case{900, 150, 2}, Case{900, 3600, 5}, Case{901, 150, 5}, Case{901, 59, 0},
                          Case{900, -30, 0}}) {
        ItemBase::loadById(3010)->setHarvestedItemId(c.harvested);
        Ref<CreatureCell> tree = cast<CreatureCell>(CellBase::cellWithX(0, 0, 3010, kNow, 0));
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->income(kNow + c.seconds), c.income) << c.harvested << " after " << c.seconds << " s";
    }
}

TEST_F(CreatureBoardTest, FinishingEarlyCosts) {
    Ref<Board> loaded = load(R"("isProratedFertilizeCost": true)", "");
    ASSERT_TRUE(loaded);
    // A world-2 roost: each repowering takes one of the four favor off the price of 10.
    Ref<CreatureCell> roost = cast<CreatureCell>(CellBase::cellWithX(0, 0, 3006, 2001, 0, kNow - 10, 0));
    ASSERT_TRUE(roost);
    struct Case {
        int32_t poweredCount;
        int64_t cost;
    };
    for (const Case& c : {Case{0, 10}, Case{1, 8}, Case{3, 3}, Case{4, 0}, Case{6, 0}}) {
        roost->setPoweredCount(c.poweredCount);
        EXPECT_EQ(roost->fertilizeContractCost(kNow), c.cost) << "powered " << c.poweredCount;
    }
    cast<CreatureItem>(ItemBase::loadById(2001))->setCreature(Value(Dictionary::with({{"breedingInstantCompleteCost", 10}})));
    roost->setPoweredCount(1);
    EXPECT_EQ(roost->fertilizeContractCost(kNow), 10) << "no favor price: the full price";
    roost->setSecondaryItemId(0);
    EXPECT_EQ(roost->fertilizeContractCost(kNow), 0) << "an empty roost";

    // Foliage removal 30 s into 100 s: ceil(10 / 100 x 70).
    Ref<CreatureCell> foliage = cast<CreatureCell>(CellBase::cellWithX(0, 0, 801, kNow - 30, 0));
    EXPECT_EQ(foliage->fertilizeFoliageCost(kNow), 7);
}

TEST_F(CreatureBoardTest, FramesStayWithinTheItemsTextures) {
    Ref<Board> loaded = load("", "");
    ASSERT_TRUE(loaded);
    Ref<ItemBase> tree = ItemBase::loadById(3010);
    Ref<CreatureCell> cell = cast<CreatureCell>(CellBase::cellWithX(0, 0, 3010, kNow - 30, 0));
    struct Case {
        int32_t textures;
        int32_t frame;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 1}}) {
        Ref<Array> textures = Array::mutableArray();
        for (int32_t i = 0; i < c.textures; ++i) textures->addObject("t.png");
        tree->setItemView(Dictionary::mutableWith({{"textures", textures}}));
        EXPECT_EQ(cell->frameId(), c.frame) << c.textures << " textures";
        EXPECT_EQ(cell->lastFrameId(), c.frame);
    }
}

TEST_F(CreatureBoardTest, HabitatIncomeGrowsWithItsCitizensAtHomeUpToItsStorage) {
    const std::string constants = R"("userCitizenEnabled": true,
        "itemSpecificIncomeStorageIncreasers": {"5001": {"affectedHabitats": {"4001": {"incomeEffect": 0.5, "storageEffect": 1}}}})";
    Ref<Board> loaded = load(constants, R"("serializedCells": "7#0,0,4001,0,0,0,0,{'storedIncome':{'amount':5,'time':100000}}",
        "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':7,'homeCellId':7,'experience':4},)"
        R"({'id':4,'itemId':2001,'currentCellId':9,'homeCellId':7,'experience':4}]")");
    ASSERT_TRUE(loaded);
    loaded->reconstructScene();
    Ref<CreatureCell> habitat = cellAt(*loaded, 0);
    ASSERT_TRUE(habitat);
    habitat->citizens()->addObject(4);  // listed but away: earns nothing

    EXPECT_DOUBLE_EQ(manager().incomeRateWithItem(ItemBase::loadById(2001).get(), 4), 10.0)
        << "no schedule entry for level 4: a quarter of the income per level";
    EXPECT_DOUBLE_EQ(manager().incomeRateWithItem(ItemBase::loadById(2001).get(), 1), 10.0) << "the schedule's entry";
    EXPECT_DOUBLE_EQ(manager().incomeRateWithItem(ItemBase::loadById(4001).get(), 4), 0.0) << "not a creature";

    struct Case {
        int64_t milliseconds;
        int32_t income;
    };
    // 5 stored, then 10 per 60 s; the storage holds 100; a clock behind the booking adds nothing.
    for (const Case& c : {Case{kNow * 1000LL + 120000, 25}, Case{kNow * 1000LL + 150500, 30},
                          Case{kNow * 1000LL + 3600000, 100}, Case{kNow * 1000LL - 60000, 5}})
        EXPECT_EQ(manager().incomeFromCell(habitat.get(), c.milliseconds), c.income) << c.milliseconds;
    Ref<CreatureCitizen> second = cast<CreatureCitizen>(loaded->findCitizen(4));
    second->setCurrentCellId(7);  // both at home
    EXPECT_EQ(manager().incomeFromCell(habitat.get(), kNow * 1000LL + 120000), 45);
    EXPECT_EQ(manager().incomeFromCell(habitat.get(), kNow * 1000LL + 120000, 20), 25)
        << "past the threshold no further citizen is added";
    second->setCurrentCellId(9);

    habitat->storedIncome()->setObject(Value(150), Value("amount"));
    habitat->storedIncome()->setObject(Value(0), Value("time"));
    EXPECT_EQ(manager().incomeFromCell(habitat.get(), kNow * 1000LL + 120000), 150) << "not counting: the stored amount";

    // Booking then collecting.
    habitat->storedIncome()->setObject(Value(5), Value("amount"));
    habitat->storedIncome()->setObject(Value(kNow - 120), Value("time"));
    manager().recordIncomeFromCell(habitat.get(), kNow);
    EXPECT_EQ(habitat->storedIncome()->intForKey("amount"), 25);
    EXPECT_EQ(habitat->storedIncome()->intForKey("time"), kNow);
    EXPECT_EQ(manager().collectIncomeFromCell(habitat.get(), kNow * 1000LL), 25);
    EXPECT_EQ(habitat->storedIncome()->intForKey("amount"), 0);
    EXPECT_EQ(manager().collectIncomeFromCell(habitat.get(), kNow * 1000LL), 0) << "nothing under 1 is taken";

    // An increaser on the board raises the habitat's income and storage.
    EXPECT_EQ(manager().storageForCell(habitat.get()), 100);
    Ref<CellBase> increaser = CellBase::cellWithX(480, 0, 5001, kNow, 0);
    manager().cellAdded(*increaser, kNow);
    EXPECT_EQ(manager().storageForCell(habitat.get()), 200);
    EXPECT_TRUE(manager().isHabitatIncomeBoosted(habitat->item().get()));
    habitat->storedIncome()->setObject(Value(kNow - 120), Value("time"));
    EXPECT_EQ(manager().incomeFromCell(habitat.get(), kNow * 1000LL), 30) << "1.5 x 20";
}

TEST_F(CreatureBoardTest, IncreasersAddUpAndNeverTakeAHabitatBelowItsOwnRates) {
    Ref<Board> loaded = load(R"("itemSpecificIncomeStorageIncreasers": {
        "5001": {"affectedHabitats": {"4001": {"incomeEffect": 0.5, "storageEffect": 1}}},
        "3005": {"affectedHabitats": {"4001": {"incomeEffect": 2, "storageEffect": 2}}}})",
                             R"("serializedCells": "1#0,0,5001,0")");
    ASSERT_TRUE(loaded);
    auto rates = [] {
        IncomeStorageMultipliers m = manager().itemSpecificIncomeStorageIncreaseWithItemId(4001);
        return std::make_pair(m.income, m.storage);
    };
    EXPECT_EQ(rates(), std::make_pair(1.5f, 2.0f)) << "the increaser already on the board";
    manager().addIncomeStorageIncreaserWithItemId(5001);
    EXPECT_EQ(rates(), std::make_pair(2.0f, 3.0f));
    manager().removeIncomeStorageIncreaserWithItemId(5001);
    manager().removeIncomeStorageIncreaserWithItemId(5001);
    EXPECT_EQ(rates(), std::make_pair(1.0f, 1.0f));
    EXPECT_FALSE(manager().isHabitatCapacityBoosted(ItemBase::loadById(4001).get()));

    manager().addIncomeStorageIncreaserWithItemId(5001);
    manager().removeIncomeStorageIncreaserWithItemId(3005);
    EXPECT_EQ(rates(), std::make_pair(1.0f, 1.0f)) << "clamped at 1.0";
    manager().addIncomeStorageIncreaserWithItemId(4002);
    EXPECT_EQ(rates(), std::make_pair(1.0f, 1.0f)) << "not an increaser";
}

TEST_F(CreatureBoardTest, RatingMeasuresCountHabitatsRoostsHappinessAndFinishedExpansions) {
    const std::string running = std::to_string(kNow + 500);
    Ref<Board> loaded = load("", R"("serializedCells": "0,0,4001,0;240,0,4002,0;480,0,3006,0;720,0,501,0;960,0,502,0;1200,0,9999,0",
        "serializedUserExpansions": "1,0;2,0;3,0;4,)" + running + "\"");
    ASSERT_TRUE(loaded);
    Ref<Array> measures = loaded->specificRatingParameters();
    ASSERT_EQ(measures->count(), 4u);
    EXPECT_EQ((std::vector<int>{measures->intAtIndex(0), measures->intAtIndex(1), measures->intAtIndex(2),
                                measures->intAtIndex(3)}),
              (std::vector<int>{2, 1, 15, 3}));
    EXPECT_EQ(loaded->roostCell(), cellAt(*loaded, 2));
    EXPECT_FALSE(loaded->storageCaveCell());
}

TEST_F(CreatureBoardTest, TheNextAvailableExpansionIsFoundAlongFirstNeighbours) {
    Ref<Board> loaded = load("", R"("serializedUserExpansions": "1,0;2,0;3,0;6,0")");
    ASSERT_TRUE(loaded);
    Ref<Dictionary> records = Dictionary::mutableDictionary();
    auto record = [&](int32_t id, std::initializer_list<Value> neighbours) {
        Ref<Expansion> expansion = make<Expansion>();
        expansion->setId(id);
        expansion->setNeighborExpansions(Array::with(neighbours));
        records->setObject(Value(expansion), Value(std::to_string(id)));
        return expansion;
    };
    Ref<Expansion> one = record(1, {Value(2)});
    record(2, {Value(1)});
    Ref<Expansion> three = record(3, {Value(5)});
    Ref<Expansion> six = record(6, {Value(7), Value(3)});
    Ref<Expansion> seven = record(7, {});
    Ref<Expansion> eight = record(8, {});
    GameContext::instance().setExpansions(records);

    EXPECT_EQ(loaded->nextAvailableExpansionFrom(eight), eight) << "not owned: itself";
    EXPECT_EQ(loaded->nextAvailableExpansionFrom(six), seven) << "the first neighbour not owned";
    EXPECT_FALSE(loaded->nextAvailableExpansionFrom(three)) << "a neighbour without a record";
    EXPECT_EQ(loaded->nextAvailableExpansionFrom(one), one) << "a cycle of owned expansions ends the walk";
}

TEST_F(CreatureBoardTest, FindersWalkTheBoardInOrder) {
    const std::string building = std::to_string(kNow + 500);
    // Cave 1 is being built, cave 2 is busy, the roost holds an egg, the second roost is free.
    Ref<Board> loaded = load("", "\"serializedCells\": \"0,0,3005," + building + ";240,0,3005,0,0,2001,0;480,0,3006,0,0,2001,0;" +
                                     "720,0,3006,0;960,0,4001,0;1200,0,4002,0\"");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(manager().firstBreedingCaveCell(), cellAt(*loaded, 1));
    EXPECT_EQ(manager().firstUnfullRoostCell(), cellAt(*loaded, 3));
    EXPECT_EQ(manager().numberofUnfullRoostCell(), 1);
    cellAt(*loaded, 1)->setSecondaryItemId(0);
    EXPECT_EQ(manager().firstBreedingCaveCell(), cellAt(*loaded, 1)) << "one that can breed";
    cellAt(*loaded, 1)->setSecondaryItemId(2001);
    loaded->mutableCells().erase(loaded->mutableCells().begin() + 1);
    EXPECT_EQ(manager().firstBreedingCaveCell(), cellAt(*loaded, 0)) << "only one being built";

    Ref<Array> types = Array::with({Value(7), Value(2)});
    EXPECT_EQ(manager().firstHabitatCellAmongTypes(types.get()), cellAt(*loaded, 4));
    EXPECT_FALSE(manager().firstHabitatCellAmongTypes(Array::with({Value(9)}).get()));
}

// The game's board manager, noting which habitats book their income, in order.
class BookingBoardManager : public BoardManager {
public:
    std::vector<int32_t> booked;
    int32_t partialCollectStartTimeFromCell(const CreatureCell& cell, int32_t income, int32_t now) const override {
        const_cast<BookingBoardManager*>(this)->booked.push_back(cell.cellId());
        return now;
    }
};

std::vector<Ref<MoveCitizenFromCellToCellChangeEvent>> recordedMoves() {
    std::vector<Ref<MoveCitizenFromCellToCellChangeEvent>> moves;
    if (Ref<Array> events = GameContext::instance().changeEvents())
        for (const Value& event : *events)
            if (auto move = event.as<MoveCitizenFromCellToCellChangeEvent>()) moves.push_back(move);
    return moves;
}

TEST_F(CreatureBoardTest, MovesBetweenCellsRecordOneEventAndBookTheHabitatsFirst) {
    Ref<BookingBoardManager> bookings = make<BookingBoardManager>();
    SingletonSlot<BoardManagerBase>::install(bookings);
    const std::string due = std::to_string(kNow - 10);
    Ref<Board> loaded = load(R"("userCitizenEnabled": true)",
        "\"serializedCells\": \"1#0,0,4001,0,0,0,0,{'storedIncome':{'amount':0,'time':99000}};"
        "2#480,0,4001,0,0,0,0,{'storedIncome':{'amount':0,'time':99000}};"
        "3#960,0,3005," + due + ",2,2001,0,{'citizens':[5,6]};4#1440,0,3006,0\","
        "\"serializedCitizens\": \"[{'id':5,'itemId':2001,'currentCellId':1,'homeCellId':1,'name':'Pip'},"
        "{'id':6,'itemId':2001,'currentCellId':3,'homeCellId':2}]\"");
    ASSERT_TRUE(loaded);
    cast<CreatureItem>(ItemBase::loadById(2001))->setTypes(Array::with({Value(1)}));
    loaded->reconstructScene();
    Ref<CreatureCell> first = loaded->cellById(1), second = loaded->cellById(2), cave = loaded->cellById(3),
                      roost = loaded->cellById(4);
    Ref<CreatureCitizen> pip = cast<CreatureCitizen>(loaded->findCitizen(5));

    ASSERT_TRUE(bookings->canMoveCitizenToHabitat(2001, second.get()));
    EXPECT_FALSE(bookings->canMoveCitizenToHabitat(2001, cave.get()));
    bookings->moveCitizenFromHabitatToHabitat(pip.get(), second.get());
    std::vector<Ref<MoveCitizenFromCellToCellChangeEvent>> moves = recordedMoves();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->x, 0);
    EXPECT_EQ(moves[0]->newX, 480);
    EXPECT_EQ(moves[0]->newItemId, 4001);
    EXPECT_EQ(moves[0]->citizenId, 5);
    EXPECT_EQ(moves[0]->name.str(), "Pip");
    EXPECT_EQ(bookings->booked, (std::vector<int32_t>{1, 2})) << "the old habitat is booked before the new";
    EXPECT_EQ(first->storedIncome()->intForKey("time"), kNow);
    EXPECT_FALSE(first->hasCitizen(5));
    EXPECT_TRUE(second->isHomeCell(5));
    EXPECT_EQ(pip->homeCellId(), 2);
    EXPECT_EQ(pip->currentCellId(), 2);

    // The egg is due (flag 2 finished it early): the parents go home, the egg to the roost.
    ASSERT_TRUE(bookings->moveEgg(2001, cave.get(), roost.get()));
    moves = recordedMoves();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1]->citizenId, 0);
    EXPECT_EQ(moves[1]->citizenItemId, 2001);
    EXPECT_EQ(moves[1]->newItemId, 3006);
    EXPECT_TRUE(cave->citizens()->isEmpty());
    EXPECT_EQ(cave->secondaryItemId(), 0);
    EXPECT_EQ(cave->startTime(), 0);
    EXPECT_EQ(cave->flags(), 0);
    EXPECT_EQ(roost->secondaryItemId(), 2001);
    EXPECT_EQ(roost->startTime(), kNow);
    EXPECT_EQ(cast<CreatureCitizen>(loaded->findCitizen(6))->currentCellId(), 2) << "the parent went home";
    EXPECT_FALSE(bookings->moveEgg(2001, cave.get(), roost.get())) << "nothing left to collect";
    EXPECT_EQ(recordedMoves().size(), 2u);
}

// A creature stored before the board was read is in its storage cave, and goes back to a
// habitat with room in one move.
TEST_F(CreatureBoardTest, ACreatureStoredBeforeTheBoardWasReadIsTakenOutOfTheStorageCave) {
    Ref<Board> loaded = load(R"("userCitizenEnabled": true)",
                             "\"serializedCells\": \"1#0,0,4001,0;2#480,0,3011,0\","
                             "\"serializedStoredCitizens\": \"[{'id':12,'itemId':2001,'name':'Moss'}]\"");
    ASSERT_TRUE(loaded);
    cast<CreatureItem>(ItemBase::loadById(2001))->setTypes(Array::with({Value(1)}));
    loaded->reconstructScene();
    Ref<CreatureCell> habitat = loaded->cellById(1), cave = loaded->cellById(2);
    ASSERT_TRUE(cave && loaded->storageCaveCell() == cave);
    EXPECT_TRUE(cave->isCurrentCell(12));
    Ref<CreatureCitizen> moss = cast<CreatureCitizen>(loaded->findStoredCitizen(12));
    ASSERT_TRUE(manager().canMoveCitizenFromStorageCaveToHabitat(moss.get(), cave.get(), habitat.get()));
    manager().moveCitizenFromStorageCaveToHabitat(moss.get(), cave.get(), habitat.get());
    size_t taken = 0;
    for (const Value& event : *GameContext::instance().changeEvents())
        if (auto out = event.as<UnstoreCitizenChangeEvent>()) {
            ++taken;
            EXPECT_EQ(out->citizenId, 12);
            EXPECT_EQ(out->newItemId, 4001);
        }
    EXPECT_EQ(taken, 1u);
    EXPECT_TRUE(habitat->isCurrentCell(12));
    EXPECT_FALSE(cave->isCurrentCell(12));
    EXPECT_TRUE(loaded->findCitizen(12));
    EXPECT_FALSE(loaded->findStoredCitizen(12));
}

TEST_F(CreatureBoardTest, TheGenreManagerIsTheGamesOneBoardManager) {
    ASSERT_TRUE(load("", ""));
    EXPECT_EQ(static_cast<BoardManagerBase*>(&CreatureBoardManager::instance()), &BoardManagerBase::instance());
    EXPECT_EQ(&CreatureBoardManager::instance(), static_cast<CreatureBoardManager*>(&BoardManager::instance()));
    EXPECT_STREQ(BoardBase::ownBoard()->createCitizen(2001)->className(), "Citizen");
}

}  // namespace
