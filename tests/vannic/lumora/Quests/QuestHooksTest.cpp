// The progress hooks: which tasks each action moves, by how much, whether it starts their
// quest, which change events it records, what it posts and what it tells the game screen.

#include <functional>

#include "tests/vannic/lumora/Quests/QuestActionsFixture.h"

namespace {

using HookEvents = std::vector<std::string>;
using HookLines = std::vector<std::string>;

class QuestHooksTest : public QuestActionsTest {
protected:
    // Quest 1, unstarted, with two tasks of the type: task 1 names item 200 (or that id),
    // task 2 names 300.
    void loadTwoTasks(int32_t type, const std::string& first = R"("criteria": [{"itemId": 200}])",
                      const std::string& quest = "") {
        freshManager();
        load(questJson(1, quest, taskJson(1, 1, type, 1000, first) + "," + taskJson(1, 2, type, 1000, R"("criteria": [{"itemId": 300}])")),
             "", "", itemJson(200, R"("category": 3)") + "," + itemJson(201, R"("group": 200, "category": 3)") + "," + itemJson(300));
    }
    bool reported(const std::string& line) const {
        return std::find(screen_->increments.begin(), screen_->increments.end(), line) != screen_->increments.end();
    }
};

using ItemHook = std::function<void(VannicQuestManager&, const ItemBase*)>;

struct ItemHookRow {
    const char* name;
    int32_t type;
    ItemHook hook;
    int64_t amount;
    bool filters;     // the item picks the task; otherwise every task moves
    bool nilIgnored;  // a nil item does nothing
};

const ItemHookRow kItemHooks[] = {
    {"gainItem", 10, [](VannicQuestManager& m, const ItemBase* i) { m.gainItem(i, 4); }, 4, true, false},
    {"placeItem", 12, [](VannicQuestManager& m, const ItemBase* i) { m.placeItem(i); }, 1, true, false},
    {"upgradeItem", 13, [](VannicQuestManager& m, const ItemBase* i) { m.upgradeItem(i); }, 1, true, false},
    {"tendItem", 15, [](VannicQuestManager& m, const ItemBase* i) { m.tendItem(i); }, 1, true, false},
    {"removeItem", 16, [](VannicQuestManager& m, const ItemBase* i) { m.removeItem(i); }, 1, true, false},
    {"startContract", 20, [](VannicQuestManager& m, const ItemBase* i) { m.startContract(i); }, 1, true, false},
    {"harvestContract", 21, [](VannicQuestManager& m, const ItemBase* i) { m.harvestContract(i); }, 1, true, false},
    {"waterNeighborItem", 30, [](VannicQuestManager& m, const ItemBase* i) { m.waterNeighborItem(i); }, 1, true, false},
    {"waterItem", 31, [](VannicQuestManager& m, const ItemBase* i) { m.waterItem(i); }, 1, true, false},
    {"visitCommunity", 41, [](VannicQuestManager& m, const ItemBase*) { m.visitCommunity(); }, 1, false, false},
    {"sendItem", 50, [](VannicQuestManager& m, const ItemBase* i) { m.sendItem(i, 3); }, 3, true, true},
    {"receiveItem", 51, [](VannicQuestManager& m, const ItemBase* i) { m.receiveItem(i); }, 1, true, true},
    {"requestItem", 52, [](VannicQuestManager& m, const ItemBase* i) { m.requestItem(i); }, 1, true, true},
    {"fertilizeItem", 90, [](VannicQuestManager& m, const ItemBase* i) { m.fertilizeItem(i); }, 1, true, true},
    {"repowerItem", 91, [](VannicQuestManager& m, const ItemBase* i) { m.repowerItem(i); }, 1, true, true},
    {"spendCashOnItem", 101, [](VannicQuestManager& m, const ItemBase* i) { m.spendCashOnItem(70, i); }, 70, true, true},
    {"changeAvatarItem", 120, [](VannicQuestManager& m, const ItemBase* i) { m.changeAvatarItem(i); }, 1, true, true},
    {"feedAnimal", 140, [](VannicQuestManager& m, const ItemBase* i) { m.feedAnimal(i); }, 1, true, false},
    {"startBreeding", 141, [](VannicQuestManager& m, const ItemBase* i) { m.startBreeding(i); }, 1, true, true},
    {"finishBreeding", 142, [](VannicQuestManager& m, const ItemBase* i) { m.finishBreeding(i); }, 1, true, true},
    {"startCrossbreeding", 143, [](VannicQuestManager& m, const ItemBase* i) { m.startCrossbreeding(i); }, 1, true, true},
    {"finishCrossbreeding", 144, [](VannicQuestManager& m, const ItemBase* i) { m.finishCrossbreeding(i); }, 1, true, true},
    {"crossBreed", 145, [](VannicQuestManager& m, const ItemBase* i) { m.crossBreed(i, i); }, 2, true, false},
    {"donateFood", 171, [](VannicQuestManager& m, const ItemBase*) { m.donateFood(6); }, 6, false, false},
    {"collectMicroTappable", 190, [](VannicQuestManager& m, const ItemBase*) { m.collectMicroTappable(); }, 1, false, false},
    {"collectGroupMicroTappables", 190, [](VannicQuestManager& m, const ItemBase*) { m.collectGroupMicroTappables(5); }, 5, false, false},
    {"gainCitizen", 191, [](VannicQuestManager& m, const ItemBase* i) { m.gainCitizen(i); }, 1, true, false},
    {"movedCitizenTo", 192, [](VannicQuestManager& m, const ItemBase* i) { m.movedCitizenTo(i); }, 1, true, false},
    {"clearFoliage", 194, [](VannicQuestManager& m, const ItemBase* i) { m.clearFoliage(i); }, 1, true, false},
    {"movedSpecificCitizenToFunRoom", 200, [](VannicQuestManager& m, const ItemBase* i) { m.movedSpecificCitizenToFunRoom(i); }, 1, true, false},
    {"consumeFood (201)", 201, [](VannicQuestManager& m, const ItemBase* i) { m.consumeFoodForCitizenItem(6, i); }, 6, true, false},
    {"consumeFood (202)", 202, [](VannicQuestManager& m, const ItemBase* i) { m.consumeFoodForCitizenItem(6, i); }, 6, true, false},
    {"usePowerup", 315, [](VannicQuestManager& m, const ItemBase* i) { m.usePowerup(i, 2); }, 2, true, false},
    {"sellItem", 420, [](VannicQuestManager& m, const ItemBase* i) { m.sellItem(i, 5); }, 5, true, false},
    {"buyItem", 421, [](VannicQuestManager& m, const ItemBase* i) { m.buyItem(i, 5); }, 5, true, false},
    {"discardOrder", 425, [](VannicQuestManager& m, const ItemBase*) { m.discardOrder(); }, 1, false, false},
    {"buySkin", 428, [](VannicQuestManager& m, const ItemBase* i) { m.buySkin(i); }, 1, true, false},
    {"gainCash", 442, [](VannicQuestManager& m, const ItemBase*) { m.gainCash(40); }, 40, false, false},
    {"storeItem", 449, [](VannicQuestManager& m, const ItemBase* i) { m.storeItem(i); }, 1, true, false},
    {"moveItem", 450, [](VannicQuestManager& m, const ItemBase* i) { m.moveItem(i); }, 1, true, false},
    {"chopItem", 530, [](VannicQuestManager& m, const ItemBase* i) { m.chopItem(i); }, 1, true, false},
};

TEST_F(QuestHooksTest, ItemHooksMoveTheirTypesTasksForTheUnrotatedItemQuietlyAndTellTheGameScreen) {
    for (const ItemHookRow& row : kItemHooks) {
        SCOPED_TRACE(row.name);
        loadTwoTasks(row.type);
        // Type 51 is also recounted from what the player owns, after the write starts its quest.
        boards_->owned = Dictionary::mutableWith({{"200", 1}});
        begin();
        // The rotated variant 201 counts for 200.
        row.hook(quests(), ItemBase::loadById(201).get());
        EXPECT_EQ(progress(1, 1), row.amount);
        EXPECT_EQ(progress(1, 2), row.filters ? 0 : row.amount);
        EXPECT_TRUE(started(1)) << "the first write starts the quest";
        EXPECT_EQ(events(), HookEvents{}) << "neither the start nor the progress is recorded";
        ASSERT_FALSE(posts_.empty());
        EXPECT_EQ(posts_.front(), row.filters ? "1.1" : "1.1,1.2");
        const std::string item = row.filters ? "200" : "0";
        EXPECT_TRUE(reported(std::to_string(row.type) + " " + item + " " + std::to_string(row.filters && row.type == 145 ? 1 : row.amount)))
            << ::testing::PrintToString(screen_->increments);
    }
}

TEST_F(QuestHooksTest, ANilItemMovesEveryTaskOfTheTypeUnlessTheHookIgnoresIt) {
    for (const ItemHookRow& row : kItemHooks) {
        if (!row.filters) continue;
        SCOPED_TRACE(row.name);
        loadTwoTasks(row.type);
        begin();
        row.hook(quests(), nullptr);
        const int64_t moved = row.nilIgnored ? 0 : row.amount;
        EXPECT_EQ(progress(1, 1), moved);
        EXPECT_EQ(progress(1, 2), moved);
        if (row.nilIgnored) {
            EXPECT_EQ(posts_, HookLines{});
            EXPECT_EQ(screen_->increments, HookLines{});
        }
    }
}

struct IdHookRow {
    int32_t type;
    std::function<void(VannicQuestManager&)> hook;
    int64_t amount;
};

const IdHookRow kIdHooks[] = {
    {81, [](VannicQuestManager& m) { m.expandBlock(200); }, 1},
    {82, [](VannicQuestManager& m) { m.haveExpansion(int64_t{200}); }, 1},
    {180, [](VannicQuestManager& m) { m.startMission(200); }, 1},
    {181, [](VannicQuestManager& m) { m.finishMission(200); }, 1},
    {210, [](VannicQuestManager& m) { m.startJob(200); }, 1},
    {211, [](VannicQuestManager& m) { m.completeJob(200); }, 1},
    {240, [](VannicQuestManager& m) { m.startCraft(200); }, 1},
    {241, [](VannicQuestManager& m) { m.harvestCraft(200, 3); }, 3},
    {250, [](VannicQuestManager& m) { m.removeMonster(200); }, 1},
    {260, [](VannicQuestManager& m) { m.tapOnItem(201); }, 1},
    {301, [](VannicQuestManager& m) { m.interact(200, 4); }, 4},
    {310, [](VannicQuestManager& m) { m.completeScene(200); }, 1},
    {422, [](VannicQuestManager& m) { m.addCraftSlot(200); }, 1},
    {427, [](VannicQuestManager& m) { m.swapSkin(200); }, 1},
    {455, [](VannicQuestManager& m) { m.turnInCollection(200); }, 1},
    {456, [](VannicQuestManager& m) { m.collectMicroTappableCollectible(200); }, 1},
    {490, [](VannicQuestManager& m) { m.completeDragonCombat(200); }, 1},
    {491, [](VannicQuestManager& m) { m.winDragonCombat(200); }, 1},
    {492, [](VannicQuestManager& m) { m.collectFromHospital(200); }, 1},
    {493, [](VannicQuestManager& m) { m.completeDragonTournament(200); }, 1},
};

TEST_F(QuestHooksTest, IdHooksMoveTheTasksNamingTheIdAndReportItsItem) {
    for (const IdHookRow& row : kIdHooks) {
        SCOPED_TRACE(row.type);
        loadTwoTasks(row.type);
        begin();
        row.hook(quests());
        EXPECT_EQ(progress(1, 1), row.amount);
        EXPECT_EQ(progress(1, 2), 0);
        EXPECT_EQ(events(), HookEvents{});
        ASSERT_FALSE(posts_.empty());
        EXPECT_EQ(posts_.front(), "1.1");
        EXPECT_TRUE(reported(std::to_string(row.type) + " 200 " + std::to_string(row.amount))) << ::testing::PrintToString(screen_->increments);
    }
}

TEST_F(QuestHooksTest, AnIdHookOnATaskWithoutCriteriaMovesItForAnyId) {
    loadTwoTasks(180, R"("criteria": [])");
    begin();
    quests().startMission(987654);
    EXPECT_EQ(progress(1, 1), 1);
    EXPECT_EQ(progress(1, 2), 0);
    EXPECT_EQ(screen_->increments, HookLines{"180 0 1"}) << "no item has that id";
}

struct StepHookRow {
    int32_t type;
    std::function<void(VannicQuestManager&)> hook;
    bool startsQuest;
    bool recordsEvent;
};

const StepHookRow kStepHooks[] = {
    {111, [](VannicQuestManager& m) { m.inviteNeighbor(); }, false, true},
    {424, [](VannicQuestManager& m) { m.submitOrder(); }, true, false},
    {429, [](VannicQuestManager& m) { m.startTrufflHunting(); }, true, false},
    {430, [](VannicQuestManager& m) { m.dartMinigameTilePopped(); }, true, false},
    {431, [](VannicQuestManager& m) { m.completeTrade(); }, true, false},
    {454, [](VannicQuestManager& m) { m.startMining(); }, true, false},
    {477, [](VannicQuestManager& m) { m.haveRequestedTroops(); }, false, true},
};

TEST_F(QuestHooksTest, OneStepHooksStartOrSkipUnstartedQuestsAndRecordByTheirMode) {
    for (const StepHookRow& row : kStepHooks) {
        SCOPED_TRACE(row.type);
        freshManager();
        load(questJson(1, "", taskJson(1, 1, row.type, 9)));
        begin();
        row.hook(quests());
        const std::string event = "qt," + std::to_string(row.type) + ",1,1,1";
        EXPECT_EQ(started(1), row.startsQuest);
        EXPECT_EQ(progress(1, 1), row.startsQuest ? 1 : 0);
        EXPECT_EQ(events(), row.startsQuest && row.recordsEvent ? HookEvents{event} : HookEvents{});
        manager().startQuest(*quest(1), false);
        dropEvents();
        posts_.clear();
        row.hook(quests());
        EXPECT_EQ(progress(1, 1), row.startsQuest ? 2 : 1);
        EXPECT_EQ(events(), row.recordsEvent ? HookEvents{"qt," + std::to_string(row.type) + "," + (row.startsQuest ? "2" : "1") + ",1,1"}
                                             : HookEvents{});
        EXPECT_EQ(posts_, HookLines{"1.1"});
        EXPECT_EQ(screen_->increments, HookLines{}) << "one-step hooks tell the game screen nothing";
    }
}

struct OwnRuleRow {
    int32_t type;
    const char* criteria;
    std::function<void(VannicQuestManager&)> hook;
    int64_t progress;
    bool startsQuest;
    bool recordsEvent;
    bool posts;
};

const OwnRuleRow kOwnRuleHooks[] = {
    {23, R"([{"itemId": 200}])", [](VannicQuestManager& m) { m.harvestContractUnique(ItemBase::loadById(200).get()); }, 1, true, false, true},
    {40, "[]", [](VannicQuestManager& m) { m.visitNeighbor("57/abc"); }, 1, true, false, true},
    {71, R"([{"category": 1}])", [](VannicQuestManager& m) { m.updateBoardRating(Array::with({3, 4}).get()); }, 4, true, false, false},
    {160, "[]", [](VannicQuestManager& m) { m.fightVictory(12); }, 1, true, false, true},
    {161, "[]", [](VannicQuestManager& m) { m.fightRob(12); }, 1, true, false, true},
    {195, R"([{"itemId": 200}])", [](VannicQuestManager& m) { m.completeEvolution(ItemBase::loadById(201).get(), 5); }, 1, true, false, true},
    {197, "[]", [](VannicQuestManager& m) { m.haveHappiness(40); }, 40, true, true, true},
    {251, R"([{"itemId": 200}])", [](VannicQuestManager& m) { m.spawnMonster(200); }, 1, true, false, true},
    {251, R"([{"itemId": 200}])", [](VannicQuestManager& m) { m.spawnMonster(200, true); }, 1, true, true, true},
    {302, R"([{"itemId": 200, "level": 2}])", [](VannicQuestManager& m) { m.haveSkill(200, "level", 3); }, 1, false, false, true},
    {311, R"([{"itemId": 200}])", [](VannicQuestManager& m) { m.haveSceneMastery(200, 7); }, 7, false, false, true},
    {312, R"([{"itemId": 200}])", [](VannicQuestManager& m) { m.haveChapterMastery(200, 7); }, 7, false, false, true},
    {314, R"([{"itemId": 200}])", [](VannicQuestManager& m) { m.earnSceneScore(200, 7); }, 7, false, false, true},
    {316, R"([{"itemId": 200}])", [](VannicQuestManager& m) { m.unlockScene(200); }, 1, true, true, true},
    {432, R"([{"itemId": 200}])", [](VannicQuestManager& m) { m.gachaMachineSpun(200); }, 1, true, false, true},
    {451, R"([{"itemId": 200, "exact": 0.5}])", [](VannicQuestManager& m) { m.submitTrainOrder(200, 0.5); }, 1, true, false, true},
    {453, R"([{"itemId": 0}])", [](VannicQuestManager& m) { m.startTrainOrder(200); }, 1, true, false, true},
    {482, R"([{"itemId": 200}])", [](VannicQuestManager& m) { m.haveDonatedTroops(201, 4); }, 4, false, true, true},
    {850, "[]", [](VannicQuestManager& m) { m.completeBattleLevel(6); }, 6, false, false, true},
};

TEST_F(QuestHooksTest, HooksWithOwnRulesWriteTheirValueWithTheirFlagAndMode) {
    for (const OwnRuleRow& row : kOwnRuleHooks) {
        SCOPED_TRACE(std::to_string(row.type) + " " + row.criteria);
        freshManager();
        load(questJson(1, "", taskJson(1, 1, row.type, 1000, std::string(R"("criteria": )") + row.criteria)), "", "",
             itemJson(200, R"("category": 3)") + "," + itemJson(201, R"("group": 200, "category": 3)"));
        begin();
        row.hook(quests());
        EXPECT_EQ(started(1), row.startsQuest);
        EXPECT_EQ(progress(1, 1), row.startsQuest ? row.progress : 0);
        const HookEvents recorded{"qt," + std::to_string(row.type) + "," + std::to_string(row.progress) + ",1,1"};
        EXPECT_EQ(events(), row.startsQuest && row.recordsEvent ? recorded : HookEvents{});
        if (row.startsQuest) continue;
        manager().startQuest(*quest(1), false);
        dropEvents();
        posts_.clear();
        row.hook(quests());
        EXPECT_EQ(progress(1, 1), row.progress);
        EXPECT_EQ(events(), row.recordsEvent ? recorded : HookEvents{});
        EXPECT_EQ(posts_, row.posts ? HookLines{"1.1"} : HookLines{});
    }
}

TEST_F(QuestHooksTest, HarvestingTwiceCountsTwiceAndOnceForUniqueHarvests) {
    load(questJson(1, "", taskJson(1, 1, 21, 9) + "," + taskJson(1, 2, 23, 9)), "", "", itemJson(200));
    begin();
    Ref<ItemBase> crop = ItemBase::loadById(200);
    quests().harvestContract(crop.get());
    quests().harvestContract(crop.get());
    EXPECT_EQ(progress(1, 1), 2);
    EXPECT_EQ(progress(1, 2), 1);
    EXPECT_EQ(manager().trackingForTask(*task(1, 2)).string(), ";200");
}

TEST_F(QuestHooksTest, ANeighbourCountsOnceWhateverFollowsTheSlash) {
    load(questJson(1, "", taskJson(1, 1, 40, 9)));
    begin();
    quests().visitNeighbor("57/abc");
    quests().visitNeighbor("57/xyz");
    quests().visitNeighbor("");
    EXPECT_EQ(progress(1, 1), 1);
    EXPECT_EQ(manager().trackingForTask(*task(1, 1)).string(), ";57");
    quests().visitNeighbor("5");
    EXPECT_EQ(progress(1, 1), 2) << "5 is not 57";
    EXPECT_EQ(posts_, (HookLines{"1.1", "1.1"}));
}

TEST_F(QuestHooksTest, AVictimCountsWhenItsLevelReachesThePlayersPlusTheTasksDelta) {
    load(questJson(1, "", taskJson(1, 1, 160, 9, R"("delta": 2)") + "," + taskJson(1, 2, 160, 9, R"("delta": 3)")));
    begin();
    // Level 10: past the ninth step of the schedule.
    context().setLevelSchedule(Array::with({10, 20, 30, 40, 50, 60, 70, 80, 90}));
    context().userInfo()->setExperience(95);
    ASSERT_EQ(context().userInfo()->level(), 10);
    quests().fightVictory(12);
    EXPECT_EQ(progress(1, 1), 1);
    EXPECT_EQ(progress(1, 2), 0);
}

TEST_F(QuestHooksTest, RatingTasksFollowTheirCategoryAndReadZeroBeyondTheArray) {
    load(questJson(1, "",
                   taskJson(1, 1, 71, 9, R"("criteria": [{"category": 5}])") + "," + taskJson(1, 2, 71, 9, R"("criteria": [{"category": -1}])") +
                       "," + taskJson(1, 3, 71, 9, R"("criteria": [])") + "," + taskJson(1, 4, 71, 9, R"("criteria": [{"category": 1}])")));
    begin();
    manager().startQuest(*quest(1), false);
    manager().setProgress(3, *task(1, 1));
    quests().updateBoardRating(Array::with({2, 6}).get());
    EXPECT_EQ(progress(1, 1), 0) << "written down, unconditionally";
    EXPECT_EQ(progress(1, 2), 0) << "a negative category names no element";
    EXPECT_EQ(progress(1, 3), 2) << "without criteria: the overall star";
    EXPECT_EQ(progress(1, 4), 6);
    EXPECT_EQ(posts_, HookLines{});
}

TEST_F(QuestHooksTest, AQuestOfAnotherBoardVersionNeverMoves) {
    load(questJson(1, R"("boardVersion": 2)", taskJson(1, 1, 12, 9)) + "," + questJson(2, "", taskJson(2, 1, 12, 9)));
    begin();
    useBoard(3);
    quests().placeItem(nullptr);
    EXPECT_EQ(progress(1, 1), 0);
    EXPECT_FALSE(started(1));
    EXPECT_EQ(progress(2, 1), 1) << "a quest of no version moves on any board";
    EXPECT_FALSE(quests().setProgress(5, *task(1, 1), true, 1, false));
    EXPECT_EQ(events(), HookEvents{});
    useBoard(2);
    quests().placeItem(nullptr);
    EXPECT_EQ(progress(1, 1), 1);
    context().setBoard(nullptr);
    quests().placeItem(nullptr);
    EXPECT_EQ(progress(1, 1), 2) << "without a board (version 0) every quest moves";
}

TEST_F(QuestHooksTest, TrainOrdersPassByIdAndByTheCompletionTheyAskFor) {
    load(questJson(1, "",
                   taskJson(1, 1, 451, 9, R"("criteria": [{"itemId": 200, "exact": 0.5}])") + "," +
                       taskJson(1, 2, 451, 9, R"("criteria": [{"itemId": 200, "exact": 0.75}])") + "," +
                       taskJson(1, 3, 451, 9, R"("criteria": [{"itemId": 300}])") + "," + taskJson(1, 4, 451, 9)));
    begin();
    quests().submitTrainOrder(200, 0.5);
    EXPECT_EQ(progress(1, 1), 1);
    EXPECT_EQ(progress(1, 2), 0);
    EXPECT_EQ(progress(1, 3), 0);
    EXPECT_EQ(progress(1, 4), 1) << "no criteria: every order";
}

TEST_F(QuestHooksTest, NoDonatedTroopsPostNothing) {
    load(questJson(1, "", taskJson(1, 1, 482, 9)), "", "", itemJson(200));
    begin();
    manager().startQuest(*quest(1), false);
    posts_.clear();
    quests().haveDonatedTroops(200, 0);
    EXPECT_EQ(progress(1, 1), 0);
    EXPECT_EQ(posts_, HookLines{});
}

TEST_F(QuestHooksTest, VisitsAndWateringCountOnlyOnAVisitedBoardOfTheFirstVersion) {
    load(questJson(1, "", taskJson(1, 1, 40, 9) + "," + taskJson(1, 2, 41, 9) + "," + taskJson(1, 3, 30, 9) + "," + taskJson(1, 4, 31, 9)),
         "", "", itemJson(200));
    begin();
    context().setGroupMembers(Array::with({Value(Dictionary::with({{"accountId", 5}}))}));
    Ref<Dictionary> neighbour = Dictionary::with({{"accountId", 5}, {"profileId", "57/abc"}});
    Ref<Dictionary> stranger = Dictionary::with({{"accountId", 6}, {"profileId", "58/abc"}});
    quests().visitProfile(neighbour.get());
    EXPECT_EQ(progress(1, 1), 0) << "no visited board";
    Ref<Board> visited = make<Board>();
    visited->setBoardVersion(2);
    context().setForeignBoard(visited);
    quests().visitProfile(neighbour.get());
    EXPECT_EQ(progress(1, 1), 0) << "a visited board of the second version";
    visited->setBoardVersion(1);
    quests().visitProfile(neighbour.get());
    quests().visitProfile(stranger.get());
    EXPECT_EQ(progress(1, 1), 1);
    EXPECT_EQ(progress(1, 2), 1);

    Ref<ItemBase> habitat = ItemBase::loadById(200);
    quests().waterItemForProfile(habitat.get(), nullptr);
    EXPECT_EQ(progress(1, 4), 0) << "watering at home counts nothing";
    quests().waterItemForProfile(habitat.get(), neighbour.get());
    quests().waterItemForProfile(habitat.get(), stranger.get());
    EXPECT_EQ(progress(1, 3), 1);
    EXPECT_EQ(progress(1, 4), 2);
}

TEST_F(QuestHooksTest, ActionsReachNoBareBaseManager) {
    load(questJson(1, "", taskJson(1, 1, 12, 9)));
    begin();
    SingletonSlot<QuestManagerBase>::install(make<QuestManagerBase>());
    VannicQuestManager::shared().placeItem(nullptr);
    EXPECT_NE(static_cast<QuestManagerBase*>(&VannicQuestManager::shared()), &QuestManagerBase::instance());
    SingletonSlot<QuestManagerBase>::install(manager_);
    EXPECT_EQ(progress(1, 1), 0);
    EXPECT_EQ(&VannicQuestManager::shared(), manager_.get());
}

}  // namespace
