// The creature cell's rules for its kinds of buildings, the creature records, the special-cell
// finders, the creature board's next expansions and expand button, and habitat harvests, over
// the game's real object graph.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support/FakeCampaignServices.h"
#include "tests/test_support/FakeCreatureBoardServices.h"
#include "tests/test_support/FakeGameControllerServices.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Board/CreatureBoardFixture.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/lumora/Citizens/CreatureRecords.h"
#include "vannic/lumora/Citizens/Trade.h"
#include "vannic/lumora/Shell/UserInfo.h"

namespace {

class CreatureRulesTest : public CreatureBoardFixture {
protected:
    void SetUp() override {
        CreatureBoardFixture::SetUp();
        services = make<FakeCreatureBoardServices>();
        SingletonSlot<CreatureBoardServices>::install(services);
    }
    void TearDown() override {
        SingletonSlot<GameControllerServices>::reset();
        SingletonSlot<ConfigManager>::reset();
        Bundle::setMainBundlePath("");
        CreatureBoardFixture::TearDown();
    }

    static Ref<Cell> cell(int32_t itemId, int32_t startTime, int32_t flags = 0, int32_t secondaryItemId = 0) {
        return cast<Cell>(CellBase::cellWithX(0, 0, itemId, secondaryItemId, 0, startTime, flags));
    }

    Ref<FakeCreatureBoardServices> services;
};

TEST_F(CreatureRulesTest, AGemTreeLivesItsLifeSpanEvenWhileItsWorldEventRuns) {
    ASSERT_TRUE(load("", ""));
    Ref<Cell> tree = cell(3050, kNow);
    ASSERT_EQ(tree->creationTime(), kNow);
    for (int32_t age : {99, 100, 250}) {
        tree->setStartTime(kNow + age);
        EXPECT_EQ(tree->isDead(), age >= 100) << age;
    }
}

TEST_F(CreatureRulesTest, RoostsCavesAndTradingPostsTellWhatIsReadyAndWhatFinishingCosts) {
    ASSERT_TRUE(load("", "", R"("trades": {"4": {"type": "Trade", "id": 4, "maturity": 60, "fertilizeCost": 12}})"));
    ItemBase::loadById(2001)->setBuildMaturity(50);

    Ref<Cell> nursing = cell(3006, kNow - 10, 0, 2001);
    EXPECT_TRUE(nursing->isRoostNursing());
    EXPECT_FALSE(nursing->canHatchEgg());
    EXPECT_FALSE(nursing->canCollect());
    EXPECT_EQ(nursing->getMaturityTime(), 50);
    Ref<Cell> finished = cell(3006, kNow, CellBase::kFertilized, 2001);
    EXPECT_TRUE(finished->canHatchEgg()) << "finished early hatches at once";
    EXPECT_TRUE(finished->canCollect());
    Ref<Cell> empty = cell(3006, 0);
    EXPECT_TRUE(empty->canAddEgg());
    EXPECT_TRUE(empty->canFertilizeContract());
    EXPECT_EQ(empty->fertilizeContractCost(kNow), 0);

    Ref<Cell> post = cell(3030, kNow);
    EXPECT_TRUE(post->canAddToTradingPost());
    post->setTradeId(4);
    EXPECT_FALSE(post->canAddToTradingPost());
    EXPECT_EQ(post->getMaturityTime(), 60);
    EXPECT_FALSE(post->canCollectTrade(kNow + 59));
    EXPECT_TRUE(post->canCollectTrade(kNow + 60));
    EXPECT_EQ(post->fertilizeTradeCost(kNow), 12);
    post->setTradeId(5);
    EXPECT_EQ(post->fertilizeTradeCost(kNow), 0) << "no such trade";

    Ref<Cell> morphing = cell(3007, kNow, 0, 2001);
    Ref<Cell> nextStage = cell(3008, 0);
    EXPECT_EQ(morphing->morphingMaturity(), 150);
    EXPECT_EQ(morphing->fertilizeMetamorphosisCost(kNow), 30) << "20 x the cave's 1.5";
    EXPECT_FALSE(morphing->canCollectMetamorphosis(kNow + 150)) << "nobody in it";
    morphing->addCitizen(5);
    EXPECT_TRUE(morphing->canCollectMetamorphosis(kNow + 150));
    EXPECT_TRUE(nextStage->canAddToNextStageMetamorphosisCave(morphing.get()));
    EXPECT_FALSE(morphing->canAddToNextStageMetamorphosisCave(nextStage.get()));

    Ref<Cell> hospital = cell(3020, 0);
    EXPECT_TRUE(hospital->canAddToHospital());
    hospital->setSecondaryItemId(2001);
    EXPECT_TRUE(hospital->isInHospital());
    EXPECT_FALSE(hospital->canAddToHospital());
}

TEST_F(CreatureRulesTest, ArenasShowWhileNoTournamentRunsAndGlowWithEnoughEnergy) {
    ASSERT_TRUE(load(R"("arenaEnergyCost": 3, "arenaFertilizeCooldownCost": 40, "arenaCooldownTime": 100)", ""));
    Ref<Cell> tournament = cell(3040, kNow);
    for (int32_t time : {0, kNow, kNow + 1000000}) EXPECT_TRUE(tournament->canShowArena(time)) << time;
    EXPECT_EQ(tournament->fertilizeArenaCost(kNow), 40);
    EXPECT_EQ(cell(3041, kNow)->fertilizeArenaCost(kNow), 0);
    EXPECT_EQ(cell(3041, kNow)->getMaturityTime(), 100);
    EXPECT_FALSE(cell(3020, kNow)->canShowArena(kNow)) << "not an arena";
    Ref<Cell> arena = cell(3041, 0);
    // The player stands at campaign level 4; once the map has no level left, nothing glows.
    Ref<FakeCampaignServices> campaign = make<FakeCampaignServices>();
    campaign->addLevel(4, 2001, Dictionary::mutableDictionary());
    SingletonSlot<CampaignServices>::install(campaign);
    cast<UserInfo>(GameContext::instance().userInfo())->setCurrentMapLevel(4);
    GameContext::instance().userInfo()->setEnergy(2);
    EXPECT_FALSE(arena->canShowArenaParticle());
    GameContext::instance().userInfo()->setEnergy(3);
    EXPECT_TRUE(arena->canShowArenaParticle());
    campaign->levels.clear();
    EXPECT_FALSE(arena->canShowArenaParticle()) << "every battle fought";
    SingletonSlot<CampaignServices>::reset();
}

TEST_F(CreatureRulesTest, AnArenaShowsItsProgressOnlyWhileATournamentRuns) {
    ASSERT_TRUE(load(R"("turnTournamentOn": true, "tournamentEndTime": 100100)", ""));
    ItemBase::loadById(3041)->setMaturity(100);
    Ref<Array> textures = Array::mutableArray();
    for (int i = 0; i < 5; ++i) textures->addObject("t.png");
    ItemBase::loadById(3041)->setItemView(Dictionary::mutableWith({{"textures", textures}}));
    Ref<Cell> arena = cell(3041, kNow - 50);
    EXPECT_EQ(arena->frameId(), 2) << "half-way through its four steps";
    Clock::setCurrent(make<ManualClock>(kNow + 100));
    EXPECT_EQ(arena->frameId(), 0) << "the tournament is over: the arena rests";
}

TEST_F(CreatureRulesTest, CollectingFromACellThatIsNoHabitatPaysItsOwnIncome) {
    ASSERT_TRUE(load("", ""));
    Ref<Cell> tree = cell(3010, kNow - 150);
    EXPECT_EQ(manager().collectIncomeFromCell(tree.get(), (kNow + 0LL) * 1000), 2) << "two cycles of 60 s";
}

TEST_F(CreatureRulesTest, HabitatRoomCountsResidentsByTheCitizenMode) {
    for (bool perCitizenCells : {true, false}) {
        SCOPED_TRACE(perCitizenCells);
        ASSERT_TRUE(load(std::string(R"("userCitizenEnabled": )") + (perCitizenCells ? "true" : "false"), ""));
        Ref<Cell> habitat = cell(4001, 0);
        for (int32_t id : {1, 2, 3, 4}) habitat->addCitizen(id);
        EXPECT_FALSE(habitat->canMoveToHabitat());
        habitat->removeCitizen(4, false);
        EXPECT_EQ(habitat->citizens()->count(), perCitizenCells ? 3u : 4u) << "without the mode a resident stays listed";
        EXPECT_FALSE(habitat->canMoveToHabitat()) << "still four residents";
        habitat->removeCitizen(4, true);
        EXPECT_TRUE(habitat->canMoveToHabitat());
    }
}

TEST_F(CreatureRulesTest, CreatureTypesUnlockAndAreFoundByTheNamesFirstKnown) {
    ASSERT_TRUE(load("", "", R"("creatureTypes": {
        "1": {"type": "CreatureType", "subcategoryType": 1, "name": "fire", "flags": 2},
        "2": {"type": "CreatureType", "subcategoryType": 2, "name": "ice", "flags": 1}})"));
    Ref<CreatureType> fire = CreatureType::loadByType(1);
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->unlockId().str(), "type1");
    Ref<CreatureType> seventh = make<CreatureType>();
    seventh->setSubcategoryType(7);
    EXPECT_EQ(seventh->unlockId().str(), "type7");
    EXPECT_FALSE(fire->isUnlocked());
    fire->unlock();
    EXPECT_TRUE(fire->isUnlocked());
    EXPECT_TRUE(CreatureType::loadByType(2)->isUnlocked()) << "not locked";
    EXPECT_FALSE(CreatureType::loadByType(3));

    EXPECT_EQ(CreatureType::loadByName("ice"), CreatureType::loadByType(2));
    EXPECT_FALSE(CreatureType::loadByName("rock"));
    Ref<CreatureType> rock = make<CreatureType>();
    rock->setName("rock");
    GameContext::instance().creatureTypes()->setObject(Value(rock), Value("3"));
    EXPECT_FALSE(CreatureType::loadByName("rock")) << "known only from the first look";

    Ref<Creature> creature = make<Creature>();
    creature->setIncomeScheduleId(4);
    EXPECT_EQ(creature->incomeScheduleIdString().str(), "4");
    creature->setIncomeScheduleId(5);
    EXPECT_EQ(creature->incomeScheduleIdString().str(), "4") << "made once";
}

TEST_F(CreatureRulesTest, HabitatFindersPreferAMatchingHabitatOrTheStorageCaveAsTheirRulesSay) {
    const std::string building = std::to_string(kNow + 500);
    Ref<Board> loaded = load("", "\"serializedCells\": \"0,0,3011,0;480,0,4002,0;960,0,4001,0;1440,0,4001," + building +
                                     ";1920,0,3007,0;2160,0,3007,0,0,2001,0\", \"serializedStoredCitizens\": \"[{'id':8}]\"");
    ASSERT_TRUE(loaded);
    Ref<CreatureCell> storage = cellAt(*loaded, 0), habitat = cellAt(*loaded, 2), unfinished = cellAt(*loaded, 3);
    Ref<Array> fire = Array::with({Value(1)}), unknown = Array::with({Value(9)});

    EXPECT_EQ(manager().firstUnfullHabitatCellAmongTypes(fire.get()), habitat) << "a matching habitat wins";
    EXPECT_FALSE(manager().firstUnfullHabitatCellAmongTypes(unknown.get()));
    services->previous = habitat;
    EXPECT_EQ(manager().firstUnfullHabitatCellAmongTypes(unknown.get()), storage) << "coming from a habitat";

    EXPECT_EQ(manager().firstUnfullHabitatCellAmongTypes(fire.get(), 5), storage) << "the first one reached";
    EXPECT_EQ(manager().firstUnfullHabitatCellAmongTypes(fire.get(), 8), habitat) << "a stored citizen is not stored again";
    habitat->addCitizen(8);
    EXPECT_FALSE(manager().firstUnfullHabitatCellAmongTypes(fire.get(), 8));

    EXPECT_EQ(manager().firstUnfullHabitatCellBeingBuiltAmongTypes(fire.get()), unfinished);
    EXPECT_EQ(manager().firstHabitatIsBeingBuiltCellAmongTypes(fire.get(), 8), unfinished);
    EXPECT_EQ(manager().firstBeingBuiltCell("isHabitat"), unfinished);
    EXPECT_FALSE(manager().firstBeingBuiltCell("isNoSuchThing"));

    EXPECT_FALSE(manager().hasAvailableMetamorphosisCell()) << "one cave still holds a creature";
    cellAt(*loaded, 5)->setSecondaryItemId(0);
    EXPECT_TRUE(manager().hasAvailableMetamorphosisCell());
}

// Expansions 1..6 of world 1; the player owns the ones the test gives.
std::string expansionRecords() {
    return R"("expansions": {
        "1": {"type": "Expansion", "id": 1, "boardVersion": 1, "x": 0, "z": 2400, "width": 1200, "height": 1200,
              "neighborExpansions": [5, 3, 9, 6]},
        "2": {"type": "Expansion", "id": 2, "boardVersion": 1, "x": 2400, "z": 0, "width": 1200, "height": 1200},
        "3": {"type": "Expansion", "id": 3, "boardVersion": 1, "x": 0, "z": 3600, "width": 1200, "height": 1200},
        "5": {"type": "Expansion", "id": 5, "boardVersion": 1, "x": 4800, "z": 0, "width": 1200, "height": 1200,
              "flags": 64},
        "6": {"type": "Expansion", "id": 6, "boardVersion": 1, "x": 2520, "z": 120, "width": 120, "height": 120,
              "minLevel": 50, "requirement": {"disableFlexCost": 1}}})";
}

TEST_F(CreatureRulesTest, NextExpansionsWaitForTheFirstOnesBeforeFlexiblyPricedBlocks) {
    const std::string constants = R"("isFlexBlockExpansionCostEnabled": true,
        "initialBoardNeighborExpansionsMap": {"1": [1, 2]}, "initialExpansionsRequirementMap": {"1": 3})";
    auto ids = [](const Array& list) {
        std::vector<int> found;
        for (const Value& value : list) found.push_back(value.intValue());
        return found;
    };
    Ref<Board> loaded = load(constants, R"("serializedUserExpansions": "1,0")", expansionRecords());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ids(*loaded->calculateNextExpansions()), (std::vector<int>{2, 3, 6})) << "5 waits, 6 is priced as a whole; 9 has no record";
    Ref<Array> next = loaded->nextExpansions();
    ASSERT_EQ(next->count(), 2u) << "6 is above the player's level";
    EXPECT_EQ(manager().firstAvailableNeighborExpansions()->id(), 2);
    Vertex nearSix;
    nearSix.x = 21;
    nearSix.z = 1;
    EXPECT_EQ(manager().nearestAvailableNeighborExpansions(nearSix)->id(), 2) << "6 is nearer but out of reach";
    EXPECT_TRUE(loaded->isAdjacentExpansion(next->objectAtIndex(0).as<Expansion>().get()));

    loaded = load(constants, R"("serializedUserExpansions": "1,0;2,0;3,0")", expansionRecords());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ids(*loaded->calculateNextExpansions()), (std::vector<int>{5, 6})) << "three owned: all offered";
}

TEST_F(CreatureRulesTest, ABoughtExpansionUnlocksTheKindItRewardsAndCountsTowardsAchievementsOnce) {
    Ref<Board> loaded = load(R"("initialBoardNeighborExpansionsMap": {"1": [1, 2]})", R"("serializedUserExpansions": "1,0")",
                             expansionRecords() + R"(, "creatureTypes": {
        "1": {"type": "CreatureType", "subcategoryType": 1, "name": "fire", "flags": 2}})");
    ASSERT_TRUE(loaded);
    Ref<Expansion> rewarding = loaded->getExpansion(2);
    ASSERT_TRUE(rewarding);
    rewarding->setReward(Dictionary::with({{"type", 1}}));
    ASSERT_FALSE(CreatureType::loadByType(1)->isUnlocked());
    auto bought = [] {
        Ref<Dictionary> stats = GameContext::instance().userInfo()->savedState()->dictionaryForKey("stats");
        Ref<Dictionary> counts = stats ? stats->dictionaryForKey("802") : Ref<Dictionary>();
        return counts ? counts->intForKey("2") : 0;
    };
    ASSERT_TRUE(manager().addExpansion(2, false));
    EXPECT_EQ(bought(), 1);
    EXPECT_TRUE(CreatureType::loadByType(1)->isUnlocked());
    EXPECT_FALSE(manager().addExpansion(2, false)) << "owned already";
    EXPECT_EQ(bought(), 1);
}

TEST_F(CreatureRulesTest, ABlockFinishedEarlyGlistensAndOneThatCannotBeFinishedIsSilent) {
    Ref<Board> loaded = load(R"("initialBoardNeighborExpansionsMap": {"1": [1, 2]})", R"("serializedUserExpansions": "1,0")", expansionRecords());
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(manager().fertilizeExpansion(2)) << "not under way";
    EXPECT_EQ(services->sounds, std::vector<std::string>{});
    // Under way for another hour, its finish paid in gems.
    loaded->getExpansion(2)->setMaturity(3600);
    loaded->getExpansion(2)->setFertilizeCost(5);
    loaded->addUserExpansion(UserExpansion::userExpansionWithId(2, GameContext::instance().now() + 3600));
    GameContext::instance().userInfo()->setFavorAmount(1000, true);
    ASSERT_TRUE(manager().fertilizeExpansion(2));
    EXPECT_EQ(services->sounds, std::vector<std::string>{"glistening_gemstone"});
}

TEST_F(CreatureRulesTest, TheBoardExtentCoversExpansionsInsideTheBoundsOnly) {
    ASSERT_TRUE(load("", "", expansionRecords()));
    const Rect own = manager().allowedBoundingBox();
    EXPECT_EQ(own, makeRect(0, 0, 2400, 2400)) << "without block expansions";
    ConfigManager::instance().setC_USE_BLOCK_EXPANSION(true);
    EXPECT_EQ(manager().allowedBoundingBox(), makeRect(0, 0, 3600, 4800)) << "5 lies outside the bounds";
}

TEST_F(CreatureRulesTest, TheMinimumLevelMessageFillsOnlyItsOneNumber) {
    TempDirectory resources;
    ASSERT_TRUE(Files::createDirectories(resources / "Base.lproj"));
    const std::string strings = "\"EXPANSION_MIN_LEVEL_NOT_REACH\" = \"Reach level %d (%@ %s %d 100%%)\";\n"
                                "\"S_HEADER_FAILURE\" = \"Oops\";\n";
    ASSERT_TRUE(Files::writeFileAtomically(resources / "Base.lproj/Localizable.strings", strings.data(), strings.size()));
    Bundle::setMainBundlePath(resources.path());
    Ref<FakeGameControllerServices> controller = make<FakeGameControllerServices>();
    SingletonSlot<GameControllerServices>::install(controller);
    Ref<Board> loaded = load(R"("minExpandLevel": 5)", "");
    ASSERT_TRUE(loaded);
    loaded->completeOrExpandOnBoardExpansions();
    EXPECT_EQ(controller->callsStartingWith("showMessageDialog"),
              std::vector<std::string>{"showMessageDialog:Reach level 5 (%@ %s %d 100%)"});
}

TEST_F(CreatureRulesTest, HarvestingAHabitatPaysItsIncomeAndRecordsTheTimeInSecondsAndMilliseconds) {
    Ref<Board> loaded = load(R"("userCitizenEnabled": true)",
                             R"("serializedCells": "1#0,0,4001,0,0,0,0,{'storedIncome':{'amount':5,'time':99880}}",
                                "serializedCitizens": "[{'id':3,'itemId':2001,'currentCellId':1,'homeCellId':1,'experience':1}]")");
    ASSERT_TRUE(loaded);
    loaded->reconstructScene();
    Ref<CreatureCell> habitat = loaded->cellById(1);
    ASSERT_EQ(manager().incomeFromCell(habitat.get()), 25);
    const int64_t cash = GameContext::instance().userInfo()->cash();
    ASSERT_TRUE(manager().harvestHabitatCell(habitat.get()));
    EXPECT_EQ(habitat->storedIncome()->intForKey("amount"), 0);
    EXPECT_EQ(habitat->storedIncome()->intForKey("time"), kNow);
    EXPECT_EQ(GameContext::instance().userInfo()->cash(), cash + 25);
    Ref<Array> events = GameContext::instance().changeEvents();
    ASSERT_TRUE(events);
    ASSERT_EQ(events->count(), 1u);
    auto harvest = events->objectAtIndex(0).as<HarvestHabitatCellChangeEvent>();
    ASSERT_TRUE(harvest);
    EXPECT_EQ(harvest->time, kNow);
    EXPECT_EQ(harvest->nowInMilliseconds, static_cast<uint64_t>(kNow) * 1000);
    EXPECT_EQ(services->sounds, std::vector<std::string>{"coins_dropping"});
}

}  // namespace

namespace {

TEST_F(CreatureRulesTest, CellsAnswerTheGenresSmallerRules) {
    ASSERT_TRUE(load("", ""));
    ItemBase::loadById(4001)->setWidth(240);
    ItemBase::loadById(4001)->setHeight(240);
    Ref<Cell> habitat = cell(4001, 0);
    EXPECT_TRUE(habitat->canTransitionToItemId(4003)) << "the upgrade requires this habitat";
    EXPECT_FALSE(habitat->canTransitionToItemId(4001)) << "its own item";
    EXPECT_FALSE(habitat->canTransitionToItemId(4002));
    EXPECT_FALSE(habitat->canTransitionToItemId(12345)) << "no such item";
    EXPECT_EQ(habitat->harvestExperience(kNow), 0);
    EXPECT_FALSE(habitat->isWaterable()) << "nobody lives there";

    struct Case {
        const char* what;
        int32_t itemId, startTime, flags;
        bool canHarvest;
    };
    // A habitat with nobody and nothing stored, one watered, a gift tree half grown, grown
    // and finished early, foliage without a growing time unwatered and watered.
    for (const Case& c : {Case{"empty habitat", 4001, 0, 0, false}, Case{"watered habitat", 4001, 0, 1, true},
                          Case{"growing tree", 3010, kNow - 30, 0, false}, Case{"grown tree", 3010, kNow - 60, 0, true},
                          Case{"tree finished early", 3010, kNow, 2, true}, Case{"dry decoration", 501, 0, 0, false},
                          Case{"watered decoration", 501, 0, 1, true}})
        EXPECT_EQ(cell(c.itemId, c.startTime, c.flags)->canHarvest(), c.canHarvest) << c.what;
    habitat->storedIncome()->setObject(Value(1), Value("amount"));
    EXPECT_TRUE(habitat->canHarvest()) << "income stored";

    Ref<CellBase> arena = manager().cellWithX(0, 0, 3041, kNow);
    EXPECT_EQ(arena->startTime(), 0) << "an arena is never shown as being built";
    EXPECT_EQ(manager().cellWithX(0, 0, 3020, kNow)->startTime(), kNow);
}

TEST_F(CreatureRulesTest, TheBoardsIndexesFollowItsCellsAndCitizens) {
    Ref<Board> loaded = load(R"("userCitizenEnabled": true)",
                             R"("serializedCells": "1#0,0,4001,0;2#240,0,600,0;3#240,240,600,0,0,0,0,{'pathInUse':true};)"
                             R"(4#2400,0,4001,0;5#720,0,3007,0;6#960,0,600,0",
                                "serializedCitizens": "[{'id':5,'itemId':2001,'currentCellId':5,'homeCellId':1},)"
                             R"({'id':6,'itemId':2001,'currentCellId':1,'homeCellId':1,'boardVersion':2}]",
                                "serializedStoredCitizens": "[{'id':7,'itemId':2001}]")");
    ASSERT_TRUE(loaded);
    ItemBase::loadById(4001)->setWidth(240);
    ItemBase::loadById(4001)->setHeight(240);
    loaded->reconstructScene();

    Ref<Array> roads = loaded->validPathsAroundCell(loaded->cellById(1).get());
    ASSERT_EQ(roads->count(), 1u) << "the free road along its side; one in use, one apart";
    EXPECT_EQ(roads->objectAtIndex(0).as<CreatureCell>(), loaded->cellById(2));

    EXPECT_FALSE(loaded->foliageOrHabitatNotOnBoard(loaded->cellById(1).get()));
    EXPECT_TRUE(loaded->foliageOrHabitatNotOnBoard(loaded->cellById(4).get()));
    EXPECT_FALSE(loaded->foliageOrHabitatNotOnBoard(loaded->cellById(2).get())) << "a road";
    manager().refreshOutsideBoardCells();
    ASSERT_EQ(loaded->outsideBoardCells()->count(), 1u);
    EXPECT_EQ(loaded->outsideBoardCells()->objectAtIndex(0).as<CreatureCell>(), loaded->cellById(4));

    EXPECT_EQ(loaded->allCitizensFromCurrentBoard()->count(), 2u) << "citizen 6 belongs to the other world";
    cast<CreatureItem>(ItemBase::loadById(2001))->setBoardVersion(1);
    loaded->refreshBoardItemCount();
    ASSERT_TRUE(loaded->boardItemCounts()->arrayForKey("2001"));
    EXPECT_EQ(loaded->boardItemCounts()->arrayForKey("2001")->count(), 3u) << "placed and stored";

    Ref<CreatureCitizen> morphing = cast<CreatureCitizen>(loaded->findCitizen(5));
    morphing->setLocation(0);
    cast<CreatureCitizen>(loaded->findCitizen(6))->setLocation(0);
    manager().updateCitizenLocations();
    EXPECT_EQ(morphing->location(), 3007);
    EXPECT_EQ(cast<CreatureCitizen>(loaded->findCitizen(6))->location(), 4001) << "nowhere becomes its habitat";
    morphing->setLocation(4001);
    manager().updateCitizenLocations();
    EXPECT_EQ(morphing->location(), 3007) << "a stale place is corrected";
}

TEST_F(CreatureRulesTest, ACraftedEggGoesToARoostAndAMorphedCitizenWithoutAHomeLeaves) {
    Ref<Board> loaded = load(R"("userCitizenEnabled": true)",
                             R"("serializedCells": "1#0,0,3060,0,0,2001,0;2#480,0,3006,0,0,0,0,{'poweredCount':3};)"
                             R"(3#960,0,3007,0,0,2001,0",
                                "serializedCitizens": "[{'id':5,'itemId':2001,'currentCellId':3,'homeCellId':0}]")");
    ASSERT_TRUE(loaded);
    loaded->reconstructScene();
    Ref<CreatureCell> shop = loaded->cellById(1), roost = loaded->cellById(2), cave = loaded->cellById(3);
    manager().moveCitizenFromCraftToRoost(2001, shop.get(), roost.get());
    EXPECT_EQ(roost->secondaryItemId(), 2001);
    EXPECT_EQ(roost->poweredCount(), 0);
    EXPECT_EQ(shop->secondaryItemId(), 0) << "the craft was collected";
    EXPECT_EQ(services->sounds, std::vector<std::string>{"warm_melody"});

    Ref<CreatureCitizen> homeless = cast<CreatureCitizen>(loaded->findCitizen(5));
    homeless->setLocation(3007);
    ASSERT_TRUE(manager().canDeleteCitizenFromMetamorphosisCave(homeless.get(), cave.get()));
    manager().deleteCitizenFromMetamorphosisCave(homeless.get(), cave.get());
    EXPECT_TRUE(homeless->justMorphed());
    EXPECT_EQ(homeless->location(), 0);
    EXPECT_EQ(homeless->currentCellId(), 0);
    EXPECT_EQ(cave->secondaryItemId(), 0);
    Ref<Array> events = GameContext::instance().changeEvents();
    ASSERT_EQ(events->count(), 2u);
    auto removal = events->objectAtIndex(1).as<MoveCitizenFromCellToCellChangeEvent>();
    EXPECT_EQ(removal->citizenId, 5);
    EXPECT_EQ(removal->newItemId, 0);
}

TEST_F(CreatureRulesTest, ACollectionQuestPartIsAnItemItsLastQuestAsksFor) {
    ASSERT_TRUE(load(R"("collectionQuests": [3, 8], "storageTypeMap": {"900": 2})", "",
                     R"("quests": {"8": {"tasks": {"1": {"criteria": [{"itemId": 901}, {"itemId": 900}]}}},
                                    "3": {"tasks": {"1": {"criteria": [{"itemId": 501}]}}}})"));
    EXPECT_TRUE(manager().isCollectionQuestPart(ItemBase::loadById(900).get()));
    EXPECT_FALSE(manager().isCollectionQuestPart(ItemBase::loadById(501).get())) << "only the last quest counts";
    EXPECT_EQ(manager().getStorageType(900), 2);
    EXPECT_EQ(manager().getStorageType(901), 0);
}

}  // namespace
