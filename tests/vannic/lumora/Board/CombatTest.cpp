// The game's board manager over the game's real object graph: combat with rolls the
// server repeats (golden values from openssl) and the fight script's damage, prizes, the
// end of a fight at campaign and tournament arenas, the arena's entry, the enemies and
// their experience, healing, unique cells and the partial collection of habitat income.

#include <gtest/gtest.h>

#include <string>

#include "base/PAL/AppConstants.h"
#include "base/PAL/Vertex.h"
#include "tests/test_support/FakeCampaignServices.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/lumora/Shell/GameGraphFixture.h"

#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Board/RandomDraws.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"
#include "vannic/lumora/Shell/UserInfo.h"

namespace {

constexpr double kTime = 1400000000;

// A creature (2001), an enemy creature (2002) of rarity "rare", a tournament arena (5001),
// a campaign arena (5002), prize items 901 and 902, the super food 903 (min level 1), a
// favor-producing creature (2003) and its habitat (4003), another habitat (4004), a permit (6001),
// a metamorphosis cave (3007) and creatures that morph in 600 s (2004) and at once (2005).
const char* const kCombatItems = R"(
    "2001": {"type": "Item", "id": 2001, "category": 1, "types": ["fire"], "creature": {"breedingRarity": "common"}},
    "2002": {"type": "Item", "id": 2002, "category": 1, "types": ["water"], "creature": {"breedingRarity": "rare"}},
    "5001": {"type": "Item", "id": 5001, "category": 3, "info": {"isTournamentArena": 1}},
    "5002": {"type": "Item", "id": 5002, "category": 3, "info": {"isArena": 1}},
    "901": {"type": "Item", "id": 901}, "902": {"type": "Item", "id": 902}, "903": {"type": "Item", "id": 903, "minLevel": 1},
    "2003": {"type": "Item", "id": 2003, "category": 1, "types": ["gold"], "maturity": 100, "info": {"favor_income": 1},
             "creature": {"incomeScheduleIdString": "1"}},
    "4003": {"type": "Item", "id": 4003, "category": 4, "types": ["gold"], "income": 100},
    "4004": {"type": "Item", "id": 4004, "category": 4, "types": ["fire"], "income": 100},
    "6001": {"type": "Item", "id": 6001},
    "3007": {"type": "Item", "id": 3007, "category": 3, "subcategory": 7, "metamorphosisMultiplier": 1.0},
    "2004": {"type": "Item", "id": 2004, "category": 1, "creature": {"morphingMaturity": 600, "morphingInstantCompleteCost": 60}},
    "2005": {"type": "Item", "id": 2005, "category": 1, "creature": {"morphingMaturity": 0, "morphingInstantCompleteCost": 60}})";

class CombatTest : public GameGraphTest {
protected:
    void SetUp() override {
        GameGraphTest::SetUp();
        Clock::setCurrent(clock_);
        RandomDraws::seed(7);
    }
    void TearDown() override {
        SingletonSlot<CampaignServices>::reset();
        GameGraphTest::TearDown();
    }

    // Player 12345 at the level, the constants' and the board's members as given; the
    // board holds the tournament arena (240, 360) and citizen 3, its enemy list enemy 12.
    Ref<Board> load(int32_t level, const std::string& constants) {
        std::string schedule;
        for (int i = 1; i <= 60; ++i) schedule += (i > 1 ? "," : "") + std::to_string(i);
        const std::string text = R"({"userInfo": {"type": "UserInfo", "id": 12345, "changeEventVersion": 56, "favorAmount": 100,
                "cash": 1000, "experience": )" + std::to_string(level - 1) + R"(},
            "levelSchedule": [)" + schedule + R"(],
            "schedules": {"hospitalDurationScheduleMap": {"1": 600}, "combatCostScheduleMap": {"1": 50}},
            "appConstants": {"type": "AppConstants", "numberOfFeedingPerLevel": 4, "fightPercentageMultiplicand": 100,
                             "superFoodItemId": 903, "superFoodRequiredCitizenLevel": 99)" +
                                 (constants.empty() ? "" : ", " + constants) + R"(},
            "items": {)" + kCombatItems + R"(},
            "loots": {"55": {"type": "Loot", "id": 55, "info": [{"itemId": 901, "quantity": 2, "frequency": 1000}]},
                      "56": {"type": "Loot", "id": 56, "info": [{"itemId": 902, "quantity": 1, "frequency": 1000}]}},
            "board": {"type": "Board", "boardVersion": 1, "width": 2400, "height": 2400, "serializedCells": "1#240,360,5001,0",
                      "serializedCitizens": "[{'id':3,'itemId':2001,'experience':8}]",
                      "serializedEnemyCitizens": "[{'id':12,'itemId':2002,'experience':8}]"}})";
        Ref<Dictionary> data = JsonParser::parseWithString(text).as<Dictionary>();
        EXPECT_TRUE(data) << text;
        if (!data) return {};
        if (Ref<Array> queued = GameContext::instance().changeEvents()) queued->removeAllObjects();
        GameContext::instance().update(data);
        return cast<Board>(BoardBase::ownBoard());
    }

    static BoardManager& manager() { return BoardManager::instance(); }
    static Ref<Cell> arena(const Board& board) { return cast<Cell>(board.cells().at(0)); }
    static Ref<Citizen> enemy(const Board& board, size_t index = 0) {
        return board.enemyCitizens()->objectAtIndex(index).as<Citizen>();
    }
    static Ref<UserInfo> player() { return cast<UserInfo>(GameContext::instance().userInfo()); }
    template <class Event>
    static std::vector<Ref<Event>> events() {
        std::vector<Ref<Event>> found;
        if (Ref<Array> queued = GameContext::instance().changeEvents())
            for (const Value& value : *queued)
                if (auto event = value.as<Event>()) found.push_back(event);
        return found;
    }
    // The fight script with the damage it answers.
    static std::string script(int damage, int enemyDamage) {
        return std::string("\"fightCalculatorScript\": \"") + "function attackWithCitizen(info) { return JSON.stringify({damage: " +
               std::to_string(damage) + ", enemyDamage: " + std::to_string(enemyDamage) + ", seen: info}); }\"";
    }

    Ref<ManualClock> clock_ = make<ManualClock>(kTime);
};

TEST_F(CombatTest, RollsAreTheServersAndReachTheScriptUnderBothNames) {
    struct Case {
        const char* what;
        bool deterministic;
        std::vector<int> rolls;  // of two attacks in a row
    };
    // HMAC-SHA256 keyed "12345" (openssl): "5714000000002403605001312" -> 262181662;
    // "02403605001312" -> 986113054; "12403605001312" -> 1994668116.
    const Case cases[] = {{"version and time first", false, {62}}, {"looted count first", true, {54, 16}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Board> board = load(5, script(1, 1) + (c.deterministic ? ", \"isDeterministicLootEnabled\": true" : ""));
        ASSERT_TRUE(board);
        for (size_t i = 0; i < c.rolls.size(); ++i) {
            Ref<Dictionary> result = manager().attackWithCitizen(3, enemy(*board).get(), arena(*board).get(), 1);
            ASSERT_TRUE(result);
            Ref<Dictionary> rolls = result->dictionaryForKey("seen")->dictionaryForKey("rolls");
            ASSERT_TRUE(rolls);
            EXPECT_EQ(rolls->intForKey("attackRoll"), c.rolls[i]);
            EXPECT_EQ(rolls->intForKey("criticalRoll"), c.rolls[i]);
        }
        EXPECT_EQ(arena(*board)->lootedCount(), c.deterministic ? 2 : 0);
        auto attacks = events<AttackCitizenChangeEvent>();
        ASSERT_EQ(attacks.size(), c.rolls.size());
        EXPECT_EQ(attacks[0]->csv().str(), "57,1400000000,attackcitizen,240,360,5001,3,12,1,1,1,0,(null),0,cash");
    }
}

TEST_F(CombatTest, TheArgumentCarriesBothCreaturesAndTheModifiersOfNoLevel) {
    Ref<Board> board = load(5, script(0, 0) + R"(, "subcategoryToTypeMap": {"1": "fire"})");
    ASSERT_TRUE(board);
    for (int64_t type : {1, 1000}) {
        SCOPED_TRACE(type);
        Ref<Dictionary> seen = manager().attackWithCitizen(3, enemy(*board).get(), arena(*board).get(), type)->dictionaryForKey("seen");
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->intForKey("citizenLevel"), 2);
        EXPECT_EQ(seen->stringForKey("citizenBreedingRarity").str(), "common");
        EXPECT_EQ(seen->stringForKey("enemyCitizenBreedingRarity").str(), "rare");
        EXPECT_EQ(seen->arrayForKey("enemyCitizenTypes")->objectAtIndex(0).stringValue().str(), "water");
        EXPECT_EQ(seen->intForKey("attackType"), type);
        EXPECT_EQ(seen->containsKey("attackColor"), type == 1);
        for (const char* key : {"critModifier", "damageModifier", "enemyDamageModifier", "ultimateDamageModifier"})
            EXPECT_FLOAT_EQ(seen->floatForKey(key), 1.0f) << key;
    }
}

TEST_F(CombatTest, DamageLowersHitPointsAndTheLastAttackEndsTheFight) {
    struct Case {
        const char* what;
        int damage, enemyDamage;
        int enemyLeft, citizenLeft;
        bool last, won;
    };
    const Case cases[] = {
        {"both survive", 30, 12, 70, 88, false, false},
        {"negative damage heals nobody", -50, -20, 100, 100, false, false},
        {"both reach 0: only the enemy's loss counts", 100, 100, 0, 100, true, true},
        {"the citizen falls", 10, 100, 90, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Board> board = load(5, script(c.damage, c.enemyDamage));
        ASSERT_TRUE(board);
        Ref<Citizen> foe = enemy(*board);
        Ref<Citizen> citizen = cast<Citizen>(board->findCitizen(3));
        Ref<Dictionary> result = manager().attackWithCitizen(3, foe.get(), arena(*board).get(), 1);
        ASSERT_TRUE(result);
        EXPECT_EQ(foe->hitPoints(), c.enemyLeft);
        EXPECT_EQ(citizen->hitPoints(), c.citizenLeft);
        auto attack = events<AttackCitizenChangeEvent>().at(0);
        EXPECT_EQ(attack->lastAttack, c.last);
        EXPECT_EQ(attack->damage, std::max(0, c.damage));
        EXPECT_EQ(attack->enemyDamage, std::max(0, c.enemyDamage));
        EXPECT_EQ(result->containsKey("didWin"), c.last);
        if (c.last) {
            EXPECT_EQ(result->boolForKey("didWin"), c.won);
            EXPECT_EQ(result->boolForKey("didLose"), !c.won);
        }
        EXPECT_EQ(board->enemyCitizens()->count(), c.won ? 0u : 1u) << "a beaten enemy leaves the list";
        EXPECT_EQ(result->containsKey("rewards"), c.won);
    }
}

TEST_F(CombatTest, AScriptThatRunsAwayGivesNoDamageButTheAttackCounts) {
    const char* scripts[] = {"function attackWithCitizen(i) { for (;;) {} }",
                             "function attackWithCitizen(i) { var k = []; for (;;) k.push(new Array(4096).join('x') + k.length); }",
                             "function attackWithCitizen(i) { return 'no JSON'; }"};
    for (const char* text : scripts) {
        SCOPED_TRACE(text);
        Ref<Board> board = load(5, std::string("\"isDeterministicLootEnabled\": true, \"fightCalculatorScript\": \"") + text + "\"");
        ASSERT_TRUE(board);
        LogCapture log;
        Ref<Dictionary> result = manager().attackWithCitizen(3, enemy(*board).get(), arena(*board).get(), 1);
        ASSERT_TRUE(result);
        EXPECT_EQ(enemy(*board)->hitPoints(), 100);
        ASSERT_EQ(events<AttackCitizenChangeEvent>().size(), 1u);
        EXPECT_EQ(events<AttackCitizenChangeEvent>()[0]->damage, 0);
        EXPECT_EQ(arena(*board)->lootedCount(), 1);
        EXPECT_GE(log.count(), 1u);
    }
}

TEST_F(CombatTest, RefusedAttacksChangeNothing) {
    Ref<Board> board = load(5, script(100, 0) + R"(, "ultimateAttackCosts": {"normal": {"favor": 500}})");
    ASSERT_TRUE(board);
    Ref<Citizen> noRarity = Citizen::citizenWithDictionary(Dictionary::with({{"itemId", 2001}, {"experience", 0}}).get());
    EXPECT_FALSE(manager().attackWithCitizen(3, nullptr, arena(*board).get(), 1));
    EXPECT_FALSE(manager().attackWithCitizen(4, enemy(*board).get(), arena(*board).get(), 1)) << "no such citizen";
    EXPECT_FALSE(manager().attackWithCitizen(3, noRarity.get(), arena(*board).get(), 1)) << "level 0";
    player()->savedState()->setInt(2, "currentLevel");
    EXPECT_FALSE(manager().attackWithCitizen(3, enemy(*board).get(), arena(*board).get(), 1000)) << "favor 100 of 500";
    EXPECT_TRUE(events<AttackCitizenChangeEvent>().empty());
    EXPECT_EQ(player()->favorAmount(), 100);
}

TEST_F(CombatTest, TheUltimateAttackChargesItsBattleTypesCost) {
    struct Case {
        const char* what;
        const char* costs;
        int64_t favor, cash;
        const char* type;
    };
    const Case cases[] = {{"favor first", R"({"normal": {"favor": 5, "cash": 9}})", 95, 1000, "favor"},
                          {"cash", R"({"normal": {"cash": 9}})", 100, 991, "cash"},
                          {"a negative amount charges nothing", R"({"normal": {"favor": -5}})", 100, 1000, "favor"},
                          {"no cost", R"({})", 100, 1000, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Board> board = load(5, script(0, 0) + ", \"ultimateAttackCosts\": " + c.costs);
        ASSERT_TRUE(board);
        player()->savedState()->setInt(2, "currentLevel");  // past the tutorial level
        ASSERT_TRUE(manager().attackWithCitizen(3, enemy(*board).get(), arena(*board).get(), 1000));
        EXPECT_EQ(player()->favorAmount(), c.favor);
        EXPECT_EQ(player()->cash(), c.cash);
        auto attack = events<AttackCitizenChangeEvent>().at(0);
        EXPECT_EQ(attack->attackCostType.isNil(), c.type == nullptr);
        if (c.type) { EXPECT_EQ(attack->attackCostType.str(), c.type); }
        EXPECT_GE(attack->attackCost, 0);
    }
}

TEST_F(CombatTest, PrizesComeFromTheScheduleOrTheTournamentRound) {
    const std::string schedule = R"("combatWinLossLootSchedule": {"1": [56], "5": [55], "10": [56]})";
    const std::string tournament = R"(, "turnTournamentOn": true, "tournamentEndTime": 1500000000, "liveTournamentId": 4,
        "tournamentData": [{"itemId": 2002, "prizes": [{"itemId": 902, "quantity": 3}]}, {"itemId": 2002, "prizes": [{"itemId": 903, "quantity": 1}]}])";
    struct Case {
        const char* what;
        std::string constants;
        int round;
        const char* prizes;
    };
    const Case cases[] = {
        {"level 7 rolls the table under 5", schedule, 1, "901:2"},
        {"every table of the list, equal items summed", R"("combatWinLossLootSchedule": {"5": [55, 56, 55]})", 1, "901:4:902:1"},
        {"fixed tournament prizes never fall back", schedule + tournament, 1, "902:3"},
        {"locked super food is left out", schedule + tournament, 2, nullptr},
        {"a round outside the table gives nothing", schedule + tournament, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Board> board = load(7, script(100, 0) + ", " + c.constants);
        ASSERT_TRUE(board);
        enemy(*board)->setTournamentRound(c.round);
        Ref<Dictionary> result = manager().attackWithCitizen(3, enemy(*board).get(), arena(*board).get(), 1);
        ASSERT_TRUE(result);
        auto attack = events<AttackCitizenChangeEvent>().at(0);
        EXPECT_EQ(attack->rewardString.isNil(), c.prizes == nullptr);
        if (c.prizes) { EXPECT_EQ(attack->rewardString.str(), c.prizes); }
        EXPECT_FALSE(player()->isSuperFoodUnlocked());
    }
}

TEST_F(CombatTest, WinningATournamentRoundMovesTheRoundOnOrFinishesTheTournament) {
    const std::string tournament = R"("turnTournamentOn": true, "tournamentEndTime": 1500000000, "liveTournamentId": 4,
        "tournamentData": [{"itemId": 2002, "name": "Grim", "adjustLevel": "setEnemyLevel:6"}, {"itemId": 2002}, {"itemId": 2002}])";
    for (int savedRound : {2, 3}) {
        SCOPED_TRACE(savedRound);
        Ref<Board> board = load(5, script(100, 0) + ", " + tournament);
        ASSERT_TRUE(board);
        board->enemyCitizens()->removeAllObjects();
        player()->savedState()->setInt(4, "currentTournamentId");
        player()->savedState()->setInt(savedRound, "currentTournamentRoundId");
        Ref<CreatureCitizen> foe = manager().getNextEnemy(5001);
        ASSERT_TRUE(foe);
        EXPECT_EQ(manager().getNextEnemy(5001), foe) << "the round's enemy is answered again";
        EXPECT_FALSE(manager().getNextEnemy(5002)) << "not a tournament arena";
        EXPECT_EQ(cast<Citizen>(foe)->tournamentRound(), savedRound);
        EXPECT_EQ(events<AddSpecificEnemyChangeEvent>().size(), 1u);
        ASSERT_TRUE(manager().attackWithCitizen(3, foe.get(), arena(*board).get(), 1));
        const bool last = savedRound == 3;
        EXPECT_EQ(events<UserFinishTournamentChangeEvent>().size(), last ? 1u : 0u);
        Ref<Array> finished = board->finishedTournamentIds();
        EXPECT_EQ(finished && finished->containsObject(Value(4)), last);
        if (!last) { EXPECT_EQ(player()->savedState()->intForKey("currentTournamentRoundId"), 3); }
        EXPECT_EQ(board->didUserFinishedCurrentTournament(), last);
        EXPECT_EQ(player()->savedState()->dictionaryForKey("stats")->dictionaryForKey("800")->intForKey("5001"), 1);
    }
}

TEST_F(CombatTest, TheFirstRoundsEnemyFollowsItsEntryAndRoundsOutsideTheTableGiveNone) {
    const std::string tournament = R"("turnTournamentOn": true, "tournamentEndTime": 1500000000, "liveTournamentId": 4,
        "tournamentData": [{"itemId": 2002, "name": "Grim", "adjustLevel": "setEnemyLevel:6"}, {"itemId": 2002, "adjustLevel": "oops"}, {"itemId": 2002}])";
    Ref<Board> board = load(5, tournament);
    ASSERT_TRUE(board);
    board->enemyCitizens()->removeAllObjects();
    Ref<Citizen> first = cast<Citizen>(manager().getNextEnemy(5001));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->citizenId(), 1);
    EXPECT_EQ(first->name().str(), "Grim");
    EXPECT_EQ(first->experience(), 25);
    EXPECT_EQ(first->location(), 5001);
    EXPECT_EQ(events<AddSpecificEnemyChangeEvent>().at(0)->csv().str(), "57,1400000000,addSpecificEnemy,1,2002,Grim,25,100,4,1,5001,0");

    board = load(5, tournament);
    board->enemyCitizens()->removeAllObjects();
    player()->savedState()->setInt(4, "currentTournamentId");
    player()->savedState()->setInt(2, "currentTournamentRoundId");
    Ref<Citizen> second = cast<Citizen>(manager().getNextEnemy(5001));
    ASSERT_TRUE(second);
    EXPECT_GE(second->experience(), 5) << "a steering text without its colon draws as usual";
    EXPECT_LE(second->experience(), 44);

    for (int savedRound : {0, 4}) {
        SCOPED_TRACE(savedRound);
        board = load(5, tournament);
        board->enemyCitizens()->removeAllObjects();
        player()->savedState()->setInt(4, "currentTournamentId");
        player()->savedState()->setInt(savedRound, "currentTournamentRoundId");
        EXPECT_FALSE(manager().getNextEnemy(5001));
        EXPECT_TRUE(events<AddSpecificEnemyChangeEvent>().empty());
    }
}

TEST_F(CombatTest, EnemyExperienceFollowsTheMatchupTable) {
    const std::string matchups = R"("enemyLevelMatchup": {"20": {"min": 7, "max": 9}, "1": {"min": 1, "max": 2}, "10": {"min": 3, "max": 5}})";
    struct Case {
        const char* what;
        int level;
        const char* term;
        const char* adjustment;
        int low, high;
    };
    const Case cases[] = {
        {"level 12 draws from 10: min 3, max 5", 12, nullptr, nullptr, 13, 24},
        {"setEnemyLevel", 12, "setEnemyLevel", "6", 25, 25},
        {"adjustEnemeyLevel MAX", 12, "adjustEnemeyLevel", "MAX", 21, 21},
        {"adjustEnemeyLevel MIN", 12, "adjustEnemeyLevel", "MIN", 13, 13},
        {"adjustEnemeyLevel as it stands", 12, "adjustEnemeyLevel", "30", 30, 30},
        {"one entry down from 20 uses 10", 25, "adjustUserLevelGap", "-1", 13, 24},
        {"five up stays at the last", 12, "adjustUserLevelGap", "5", 29, 40},
        {"below every key: the first entry", 0, "anything", "", 5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Board> board = load(c.level, matchups);
        ASSERT_TRUE(board);
        int low = INT32_MAX, high = INT32_MIN;
        for (int i = 0; i < 400; ++i) {
            const int32_t experience = c.term ? board->generateRandomEnemyExperienceWithTerm(c.term, c.adjustment)
                                              : board->generateRandomEnemyExperience();
            low = std::min(low, experience);
            high = std::max(high, experience);
        }
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
    }
    Ref<Board> board = load(12, R"("enemyLevelMatchup": {"1": {"min": 5, "max": 3}})");
    EXPECT_EQ(board->generateRandomEnemyExperience(), 21) << "an empty range gives its minimum";
    EXPECT_EQ(board->nextAvailableEnemyCitizenId(), 13);
    Ref<CreatureCitizen> drawn = board->generateRandomEnemyCitizen();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->citizenId(), 13);
    EXPECT_TRUE(ItemBase::loadById(drawn->itemId())->isAnimal());
    board->enemyCitizens()->removeAllObjects();
    EXPECT_EQ(board->nextAvailableEnemyCitizenId(), 1);
    GameContext::instance().setItems(Dictionary::mutableWith({{"5001", GameContext::instance().items()->objectForKey("5001")}}));
    LogCapture log;
    EXPECT_FALSE(board->generateRandomEnemyCitizen()) << "no creature to draw";
}

TEST_F(CombatTest, HealingCostsTheStayLeftAndIsRecordedAlsoWhenFree) {
    Ref<Board> board = load(1, R"("healCost": 30)");
    ASSERT_TRUE(board);
    Ref<Citizen> citizen = cast<Citizen>(board->findCitizen(3));
    citizen->setExhaustedTime(static_cast<int32_t>(kTime) - 300);
    citizen->setHitPoints(0);
    EXPECT_EQ(manager().healCost(*citizen), 15);
    clock_->advance(300);
    EXPECT_EQ(manager().healCost(*citizen), 0);
    ASSERT_TRUE(manager().healCitizen(citizen.get()));
    EXPECT_EQ(citizen->hitPoints(), 100);
    EXPECT_EQ(citizen->exhaustedTime(), 0);
    ASSERT_EQ(events<HealCitizenChangeEvent>().size(), 1u);
    EXPECT_EQ(events<HealCitizenChangeEvent>()[0]->healCost, 0);
    EXPECT_EQ(player()->favorAmount(), 100);
}

TEST_F(CombatTest, AUniqueCellIsGivenAtExactlyItsLevel) {
    const std::string unique = R"("toAddUniqueCells": {"5002": {"minLevel": 10, "x": 480.7, "y": 5, "z": 600.2}, "777": {"minLevel": 10}})";
    for (int level : {9, 10, 11}) {
        SCOPED_TRACE(level);
        Ref<Board> board = load(level, unique);
        ASSERT_TRUE(board);
        manager().checkToAddUniqueCells();
        auto added = events<AddUniqueCellChangeEvent>();
        ASSERT_EQ(added.size(), level == 10 ? 1u : 0u);
        EXPECT_EQ(board->cells().size(), level == 10 ? 2u : 1u);
        if (level == 10) {
            EXPECT_EQ(added[0]->csv().str(), "57,1400000000,addUniqueCell,480,600,5002");
            EXPECT_EQ(board->cells().back()->itemId(), 5002);
        }
    }
}

TEST_F(CombatTest, ACampaignLevelsEnemyComesFromItsLevelAndItsPrizesFromTheCampaign) {
    Ref<FakeCampaignServices> campaign = make<FakeCampaignServices>();
    campaign->addLevel(8, 2002, Dictionary::with({{"enemyLevel", 3}, {"enemyName", "Boss"}, {"hitPoints", 150},
                                                  {"isMiniBoss", true}, {"damageModifier", 1.5}}));
    campaign->rewards[8] = Dictionary::mutableWith({{"902", 4}});
    SingletonSlot<CampaignServices>::install(campaign);
    Ref<Board> board = load(5, script(60, 0) + R"(, "arenaEnergyCost": 3)");
    ASSERT_TRUE(board);
    board->enemyCitizens()->removeAllObjects();
    EXPECT_FALSE(manager().getEnemyForLevel(9, 5002)) << "no such level";
    Ref<Citizen> boss = cast<Citizen>(manager().getEnemyForLevel(8, 5002));
    ASSERT_TRUE(boss);
    EXPECT_EQ(manager().getEnemyForLevel(8, 5002), boss);
    EXPECT_EQ(manager().enemyCitizenForLevelId(8), boss);
    EXPECT_EQ(boss->experience(), 13);
    EXPECT_EQ(boss->name().str(), "Boss");
    EXPECT_EQ(boss->hitPoints(), 150);
    EXPECT_EQ(boss->getMaxHP(), 150);
    EXPECT_EQ(events<AddSpecificEnemyChangeEvent>().at(0)->csv().str(),
              "57,1400000000,addSpecificEnemy,1,2002,Boss,13,150,0,0,5002,8");

    // At the campaign arena (a cell of item 5002): energy, no cash, no cool-down.
    Ref<Cell> campaignArena = cast<Cell>(manager().cellWithX(600, 600, 5002, 0));
    campaignArena->setStartTime(77);
    player()->setEnergy(5, false);
    boss->setHitPoints(100);  // a mini boss keeps its damage
    Ref<Citizen> citizen = cast<Citizen>(board->findCitizen(3));
    ASSERT_TRUE(manager().startArenaCooldown(campaignArena.get(), citizen.get(), boss.get()));
    EXPECT_EQ(boss->hitPoints(), 100);
    EXPECT_EQ(player()->energy(), 2);
    EXPECT_EQ(player()->cash(), 1000);
    EXPECT_EQ(campaignArena->startTime(), 77);
    EXPECT_FALSE(manager().canStartArenaCooldown(campaignArena.get(), citizen.get(), boss.get())) << "energy 2 of 3";

    Ref<Dictionary> first = manager().attackWithCitizen(3, boss.get(), campaignArena.get(), 1);
    ASSERT_TRUE(first);
    Ref<Dictionary> seen = first->dictionaryForKey("seen");
    EXPECT_FLOAT_EQ(seen->floatForKey("damageModifier"), 1.5f);
    EXPECT_FLOAT_EQ(seen->floatForKey("critModifier"), 1.0f);
    Ref<Dictionary> second = manager().attackWithCitizen(3, boss.get(), campaignArena.get(), 1);
    ASSERT_TRUE(second && second->boolForKey("didWin"));
    EXPECT_EQ(second->dictionaryForKey("rewards")->intForKey("902"), 4);
    EXPECT_EQ(events<AttackCitizenChangeEvent>().back()->rewardString.str(), "902:4");
    ASSERT_EQ(campaign->rewardHashes.size(), 1u);
    EXPECT_EQ(campaign->rewardHashes[0], "8:601400000000600600500231");
    EXPECT_EQ(campaign->completedBy, std::vector<int32_t>{1});
    EXPECT_FALSE(manager().enemyCitizenForLevelId(8));
}

TEST_F(CombatTest, ATournamentArenaChargesCashAndCoolsDownUntilFinishedEarly) {
    Ref<Board> board = load(5, R"("turnTournamentOn": true, "tournamentEndTime": 1500000000, "liveTournamentId": 4,
        "arenaCooldownTime": 600, "tournamentData": [{"itemId": 2002}])");
    ASSERT_TRUE(board);
    Ref<Cell> tournamentArena = arena(*board);
    Ref<Citizen> citizen = cast<Citizen>(board->findCitizen(3));
    Ref<Citizen> foe = enemy(*board);
    citizen->setHitPoints(10);
    foe->setHitPoints(10);
    tournamentArena->setFlags(CellBase::kFertilized);
    ASSERT_TRUE(manager().startArenaCooldown(tournamentArena.get(), citizen.get(), foe.get()));
    EXPECT_EQ(citizen->hitPoints(), 100);
    EXPECT_EQ(foe->hitPoints(), 100);
    EXPECT_EQ(player()->cash(), 950);
    EXPECT_EQ(tournamentArena->startTime(), static_cast<int32_t>(kTime));
    EXPECT_EQ(tournamentArena->flags(), 0);
    EXPECT_EQ(events<StartArenaCooldownChangeEvent>().at(0)->csv().str(), "57,1400000000,startArenaCooldown,240,360,5001,3,12,50");
    EXPECT_FALSE(tournamentArena->canShowArena()) << "cooling down";
    EXPECT_FALSE(manager().canStartArenaCooldown(tournamentArena.get(), citizen.get(), foe.get()));
    clock_->advance(600);
    EXPECT_TRUE(tournamentArena->canShowArena());
    clock_->advance(-300);
    tournamentArena->setFlags(CellBase::kFertilized);
    EXPECT_TRUE(tournamentArena->canShowArena()) << "finished early";
    Ref<Cell> other = cast<Cell>(manager().cellWithX(0, 0, 6001, 0));
    EXPECT_FALSE(other->canShowArena()) << "not an arena";
}

TEST_F(CombatTest, BattleTypesNameTheirUltimateAttackCost) {
    Ref<Board> board = load(5, R"("ultimateAttackCosts": {"tutorial": {"food": 2}, "normal": {"cash": 5}, "tournament": {"favor": 7}})");
    ASSERT_TRUE(board);
    Ref<Citizen> foe = enemy(*board);
    EXPECT_EQ(manager().battleType(foe.get()).str(), "tutorial") << "the first map level";
    player()->savedState()->setInt(3, "currentLevel");
    EXPECT_EQ(manager().battleType(foe.get()).str(), "normal");
    foe->setTournamentId(4);
    foe->setTournamentRound(1);
    EXPECT_EQ(manager().battleType(foe.get()).str(), "tournament");
    for (const auto& [type, currency, amount] : {std::tuple{"tutorial", "food", 2}, {"normal", "cash", 5}, {"tournament", "favor", 7}}) {
        EXPECT_EQ(manager().ultimateAttackCostType(type).str(), currency);
        EXPECT_EQ(manager().ultimateAttackCostAmount(type), amount);
    }
    EXPECT_TRUE(manager().ultimateAttackCostType("other").isNil());
    EXPECT_EQ(manager().ultimateAttackCostAmount("other"), 0);
}

TEST_F(CombatTest, PartialCollectionMovesTheAccrualStartByTheTimeTheIncomeTook) {
    const int32_t start = static_cast<int32_t>(kTime) - 2000;
    struct Case {
        const char* what;
        int32_t habitat;
        int32_t income;
        int32_t storedTime;
        int32_t now;
        bool citizensHome;
        int32_t expected;
    };
    const Case cases[] = {
        {"two citizens of 1 per 100 s: 10 took 500 s", 4003, 10, start, start + 1000, true, start + 500},
        {"never past now", 4003, 10, start, start + 300, true, start + 300},
        {"not favor producing", 4004, 10, start, start + 1000, true, start + 1000},
        {"storage not above the income", 4003, 100, start, start + 1000, true, start + 1000},
        {"no booking yet", 4003, 10, 0, start + 1000, true, start + 1000},
        {"nobody at home", 4003, 10, start, start + 1000, false, start + 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Board> board = load(5, R"("favorProducingColor": "gold", "defaultMaturityTime": 60, "citizenIncomeSchedules": {"1": {"1": 1.0}})");
        ASSERT_TRUE(board);
        Ref<CreatureCell> habitat = cast<CreatureCell>(manager().cellWithX(0, 0, c.habitat, 0));
        habitat->setStoredIncome(Dictionary::mutableWith({{"amount", 0}, {"time", c.storedTime}}));
        habitat->setCitizens(Array::mutableWith({21, 22}));
        for (int32_t id : {21, 22}) {
            Ref<Citizen> citizen = Citizen::citizenWithDictionary(
                Dictionary::with({{"id", id}, {"itemId", 2003}, {"experience", 4}, {"location", c.citizensHome ? 4003 : 6001}}).get());
            board->addCitizen(citizen);
        }
        EXPECT_EQ(manager().partialCollectStartTimeFromCell(*habitat, c.income, c.now), c.expected);
    }
}

TEST_F(CombatTest, ThePermitLimitFollowsThePermitsOfTheNextExpansion) {
    Ref<Board> board = load(5, R"("expansionPermitId": 6001)");
    ASSERT_TRUE(board);
    Ref<ItemBase> permit = ItemBase::loadById(6001);
    GameContext::instance().setExpansionCostsMap(Dictionary::mutableWith(
        {{"1", Value(Dictionary::with({{"1", Value(make<ExpansionCost>())}}))}}));
    EXPECT_EQ(manager().getMaterialLimit(permit.get()), 0);
    Ref<ExpansionCost> first = make<ExpansionCost>();
    first->setNumPermits(6);
    GameContext::instance().setExpansionCostsMap(Dictionary::mutableWith({{"1", Value(Dictionary::with({{"1", Value(first)}}))}}));
    EXPECT_EQ(manager().getMaterialLimit(permit.get()), 6);
    GameContext::instance().setExpansionCostsMap(Dictionary::mutableWith({{"2", Value(Dictionary::with({{"1", Value(first)}}))}}));
    EXPECT_EQ(manager().getMaterialLimit(permit.get()), manager().CreatureBoardManager::getMaterialLimit(permit.get()))
        << "no entry for this world: the genre's limit";
}

TEST_F(CombatTest, AMetamorphosisFinishedEarlyChargesThePriceItChecked) {
    struct Case {
        const char* what;
        int32_t creature;
        int32_t elapsed;
        int64_t favor;
        bool finished;
        int64_t cost;
    };
    const Case cases[] = {
        {"300 of 600 s gone: half the price", 2004, 300, 100, true, 30},
        {"just started: the whole price", 2004, 0, 100, true, 60},
        {"zero morphing maturity", 2005, 0, 100, false, 0},
        {"ready to collect", 2004, 600, 100, false, 0},
        {"not enough favor", 2004, 0, 59, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Board> board = load(5, R"("isProratedFertilizeCost": true, "proratedTimeInterval": 60)");
        ASSERT_TRUE(board);
        player()->setFavorAmount(c.favor);
        Ref<CreatureCell> cave = cast<CreatureCell>(manager().cellWithX(0, 0, 3007, static_cast<int32_t>(kTime) - c.elapsed));
        cave->setSecondaryItemId(c.creature);
        cave->setCitizens(Array::mutableWith({3}));
        const int32_t now = static_cast<int32_t>(kTime);
        EXPECT_EQ(manager().canFertilizeMetamorphosis(cave.get(), now), c.finished);
        EXPECT_EQ(manager().fertilizeMetamorphosis(cave.get()), c.finished);
        auto recorded = events<FertilizeMetamorphosisChangeEvent>();
        EXPECT_EQ(recorded.size(), c.finished ? 1u : 0u);
        EXPECT_EQ(cave->isFertilized(), c.finished);
        EXPECT_EQ(player()->favorAmount(), c.favor - c.cost);
        if (c.finished) {
            EXPECT_EQ(recorded[0]->fertilizeCost, c.cost);
            EXPECT_EQ(cave->fertilizedTime(), now);
            EXPECT_TRUE(cave->canCollectMetamorphosis(now));
        }
    }
}

TEST_F(CombatTest, OnlyATournamentArenaCoolingDownCanBeFinishedEarly) {
    Ref<Board> board = load(5, R"("turnTournamentOn": true, "tournamentEndTime": 1500000000, "liveTournamentId": 4,
        "arenaCooldownTime": 600, "arenaFertilizeCooldownCost": 12, "tournamentData": [{"itemId": 2002}])");
    ASSERT_TRUE(board);
    const int32_t now = static_cast<int32_t>(kTime);
    Ref<CreatureCell> campaignArena = cast<CreatureCell>(manager().cellWithX(600, 600, 5002, now));
    EXPECT_FALSE(manager().canFertilizeArena(campaignArena.get(), now)) << "a campaign arena never cools down";
    Ref<Cell> tournamentArena = arena(*board);
    tournamentArena->setStartTime(now - 100);
    EXPECT_TRUE(manager().canFertilizeArena(tournamentArena.get(), now));
    ASSERT_TRUE(manager().fertilizeArena(tournamentArena.get()));
    EXPECT_EQ(player()->favorAmount(), 88);
    EXPECT_EQ(events<FertilizeArenaChangeEvent>().at(0)->csv().str(), "57,1400000000,fa,240,360,5001,12");
    EXPECT_TRUE(tournamentArena->canShowArena());
    EXPECT_FALSE(manager().fertilizeArena(tournamentArena.get())) << "open again";
}

TEST_F(CombatTest, SuperFoodIsAPrizeOnceUnlockedOrOnceACreatureNeedsIt) {
    const std::string prize = script(100, 0) + R"(, "turnTournamentOn": true, "tournamentEndTime": 1500000000,
        "liveTournamentId": 4, "tournamentData": [{"itemId": 2002, "prizes": [{"itemId": 903, "quantity": 1}]}])";
    struct Case {
        const char* what;
        bool unlocked;
        int32_t requiredLevel;
        bool granted;
    };
    const Case cases[] = {{"locked, no creature needs it", false, 99, false},
                          {"unlocked before", true, 99, true},
                          {"a creature of level 2 needs it: unlocked now", false, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Board> board = load(5, prize);
        ASSERT_TRUE(board);
        cast<AppConstants>(GameContext::instance().appConstants())->setSuperFoodRequiredCitizenLevel(c.requiredLevel);
        if (c.unlocked) player()->unlockSuperFood();
        EXPECT_EQ(manager().userIsEligibleToBuildSuperFoodCrops(), c.granted);
        enemy(*board)->setTournamentRound(1);
        Ref<Dictionary> result = manager().attackWithCitizen(3, enemy(*board).get(), arena(*board).get(), 1);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->dictionaryForKey("rewards")->containsKey("903"), c.granted);
        EXPECT_EQ(player()->isSuperFoodUnlocked(), c.granted);
    }
    Ref<UserItem> stored = make<UserItem>();
    stored->setItemId(903);
    stored->setCount(4);
    GameContext::instance().storedItems()->setObject(Value(stored), Value("903"));
    EXPECT_EQ(manager().getSuperFoodCount(), 4);
}

// The game's board services with the sounds they are asked to play.
class SoundRecorder : public LumoraBoardServices {
public:
    std::vector<std::string> sounds;
    void playSound(const String& name) override { sounds.push_back(name.str()); }
};

TEST_F(CombatTest, ACreaturesSoundNamesItsAgeAndTheAction) {
    Ref<SoundRecorder> recorder = make<SoundRecorder>();
    SingletonSlot<BoardServices>::install(recorder);
    Ref<Board> board = load(5, R"("adultMinLevel": 5)");
    ASSERT_TRUE(board);
    Ref<Citizen> young = Citizen::citizenWithDictionary(Dictionary::with({{"itemId", 2002}, {"experience", 8}}).get());
    Ref<Citizen> grown = Citizen::citizenWithDictionary(Dictionary::with({{"itemId", 2002}, {"experience", 20}}).get());
    Ref<Citizen> silent = Citizen::citizenWithDictionary(Dictionary::with({{"itemId", 2001}, {"experience", 20}}).get());
    cast<CreatureItem>(ItemBase::loadById(2002))->setCreature(Value(Dictionary::with({{"animalSoundFileName", "wave"}})));
    manager().playCreatureSound(young.get(), "");
    manager().playCreatureSound(grown.get(), "eat");
    manager().playCreatureSound(silent.get(), "eat");
    manager().playCreatureSound(nullptr, "eat");
    EXPECT_EQ(recorder->sounds, (std::vector<std::string>{"wave_baby_roar", "wave_adult_eat"}));
    SingletonSlot<BoardServices>::reset();
}

}  // namespace
