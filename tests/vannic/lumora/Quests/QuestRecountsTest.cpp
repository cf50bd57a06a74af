// The recounts: "have" tasks set from what the player owns and is.

#include "tests/vannic/lumora/Quests/QuestActionsFixture.h"
#include "vannic/framework/Quests/QuestItemCounts.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/ShellScreens/LumoraRootControllerServices.h"
#include "vannic/lumora/Shell/UserInfo.h"

namespace {

using RecountLines = std::vector<std::string>;

class QuestRecountsTest : public QuestActionsTest {
protected:
    const std::string items_ = itemJson(200, R"("category": 3)") + "," + itemJson(201, R"("group": 200, "category": 3)") + "," +
                               itemJson(210, R"("category": 3)") + "," + itemJson(220, R"("category": 4, "requirementItemId": 210)") + "," +
                               itemJson(300, R"("category": 4)");
};

TEST_F(QuestRecountsTest, KindTasksCountKindsAndItemTasksCountItems) {
    load(questJson(1, "", taskJson(1, 1, 17, 9, R"("criteria": [{"category": 3}])") + "," + taskJson(1, 2, 11, 9, R"("criteria": [{"category": 3}])")),
         "", "", items_);
    begin();
    manager().startQuest(*quest(1), false);
    boards_->owned = Dictionary::mutableWith({{"200", 5}, {"210", 1}, {"300", 4}});
    quests().updateHaveItem();
    EXPECT_EQ(progress(1, 1), 2);
    EXPECT_EQ(progress(1, 2), 6);
}

// The root controller hands each log-in's daily-bonus count to the daily-bonus tasks.
TEST_F(QuestRecountsTest, TheLogInsDailyBonusCountReachesItsTasks) {
    load(questJson(1, "", taskJson(1, 1, 130, 7)), R"("dailyBonusCount": 2)");
    begin();
    manager().startQuest(*quest(1), false);
    EXPECT_EQ(progress(1, 1), 2) << "the count when the quest starts";
    context().userInfo()->setDailyBonusCount(5);
    make<LumoraRootControllerServices>()->updateDailyBonusCount();
    EXPECT_EQ(progress(1, 1), 5);
}

TEST_F(QuestRecountsTest, AReachedType19StaysWhileAType11FollowsWhatIsLeft) {
    load(questJson(1, "", taskJson(1, 1, 19, 5, R"("criteria": [{"itemId": 200}])") + "," + taskJson(1, 2, 11, 9, R"("criteria": [{"itemId": 200}])")) +
             "," + questJson(2, R"("customType": 8)", taskJson(2, 1, 11, 9, R"("criteria": [{"itemId": 200}])")),
         "", "", items_);
    boards_->owned = Dictionary::mutableWith({{"200", 5}});
    begin();
    manager().startQuest(*quest(1), false);
    manager().startQuest(*quest(2), false);
    EXPECT_EQ(progress(1, 1), 5);
    EXPECT_EQ(progress(1, 2), 5);
    posts_.clear();
    boards_->owned = Dictionary::mutableWith({{"200", 2}});
    quests().haveItem(ItemBase::loadById(201).get());
    EXPECT_EQ(progress(1, 1), 5) << "reached once, never rewritten";
    EXPECT_EQ(progress(1, 2), 2);
    EXPECT_EQ(progress(2, 1), 2);
    EXPECT_EQ(posts_, RecountLines{"2.1"}) << "only the catalogue quest's task reports a drop";
}

TEST_F(QuestRecountsTest, BreedingTasksCompleteOnceEnoughOfTheirItemIsOwned) {
    const std::string criteria = R"("criteria": [{"itemId": 200}])";
    load(questJson(1, "", taskJson(1, 1, 141, 9, criteria)) + "," + questJson(2, "", taskJson(2, 1, 143, 9, criteria)) + "," +
             questJson(3, "", taskJson(3, 1, 11, 99, criteria)),
         "", "", items_);
    boards_->owned = Dictionary::mutableWith({{"200", 2}});
    begin();
    for (int id : {1, 2}) manager().startQuest(*quest(id), false);
    EXPECT_EQ(progress(1, 1), 0) << "two are not more than three";
    EXPECT_EQ(progress(2, 1), 9) << "crossbreeding needs more than one";
    boards_->owned = Dictionary::mutableWith({{"200", 4}});
    quests().updateHaveItem();
    EXPECT_EQ(progress(1, 1), 9);
}

TEST_F(QuestRecountsTest, TheCountIndexFindsWhatTheCriteriaMatchOneByOne) {
    const char* criteria[] = {
        "[]",
        R"([{"itemId": 200}])",
        R"([{"itemId": 210}])",
        R"([{"itemId": 210, "exact": "1"}])",
        R"([{"itemId": 220, "exact": "2"}])",
        R"([{"category": 3}])",
        R"([{"category": 4}, {"itemId": 200}])",
        R"([{"category": 3, "subcategory": 2}])",
        R"([{"itemId": 999}])",
    };
    std::string tasks;
    for (size_t index = 0; index < std::size(criteria); ++index)
        tasks += (index ? "," : "") + taskJson(1, static_cast<int>(index + 1), 11, 9, std::string(R"("criteria": )") + criteria[index]);
    load(questJson(1, "", tasks), "", "", items_);
    Ref<Dictionary> owned = Dictionary::mutableWith({{"200", 1}, {"201", 1}, {"210", 1}, {"220", 1}, {"300", 1}, {"999", 1}});
    const QuestItemCounts counts(owned.get());
    for (size_t index = 0; index < std::size(criteria); ++index)
        for (bool upgrades : {false, true}) {
            std::vector<uint32_t> oneByOne;
            for (uint32_t entry = 0; entry < counts.entries().size(); ++entry)
                if (task(1, static_cast<int>(index + 1))->criteriaMatchesItem(counts.entries()[entry].item.get(), upgrades)) oneByOne.push_back(entry);
            EXPECT_EQ(task(1, static_cast<int>(index + 1))->matchingEntries(counts, upgrades), oneByOne) << criteria[index] << " " << upgrades;
        }
}

TEST_F(QuestRecountsTest, CitizenTypeCountsSetTheAlreadyOnBoardTasksUpAndDown) {
    load(questJson(1, "", taskJson(1, 1, 191, 1, R"("criteria": [{"itemId": 21}])") + "," + taskJson(1, 2, 142, 1, R"("criteria": [{"itemId": 21}])")));
    begin();
    manager().startQuest(*quest(1), false);
    manager().setProgress(1, *task(1, 2), false, 3);
    boards_->citizenTypes = Dictionary::mutableWith({{"21", 2}});
    quests().updateCitizensAlreadyOnBoard();
    EXPECT_EQ(progress(1, 1), 1);
    EXPECT_EQ(progress(1, 2), 0);
}

TEST_F(QuestRecountsTest, CitizensCountOnePerCreatureOrOnePerKind) {
    load(questJson(1, "", taskJson(1, 1, 193, 9, R"("criteria": [{"category": 9}])") + "," + taskJson(1, 2, 198, 9, R"("criteria": [{"category": 9}])")),
         "", "", itemJson(21, R"("category": 9)") + "," + itemJson(22, R"("category": 9)") + "," + itemJson(23, R"("category": 2)"));
    Ref<Board> board = useBoard(1);
    int32_t id = 0;
    for (int32_t kind : {21, 21, 21, 22, 23}) {
        Ref<Citizen> citizen = make<Citizen>();
        citizen->setCitizenId(++id);
        citizen->setItemId(kind);
        board->addCitizen(citizen);
    }
    begin();
    manager().startQuest(*quest(1), false);
    EXPECT_EQ(progress(1, 1), 4);
    EXPECT_EQ(progress(1, 2), 2);
}

TEST_F(QuestRecountsTest, TheBoardSizeCompletesTasksWhoseSizeItFits) {
    load(questJson(1, "",
                   taskJson(1, 1, 80, 1, R"("criteria": [{"itemId": 400}])") + "," + taskJson(1, 2, 80, 1, R"("criteria": [{"itemId": 401}])") +
                       "," + taskJson(1, 3, 80, 1)),
         "", "", itemJson(400, R"("rewardType": 1, "rewardValue": 30, "rewardValue2": 20)") + "," + itemJson(401, R"("rewardType": 1, "rewardValue": 30, "rewardValue2": 26)"));
    Ref<Board> board = useBoard(1);
    board->setWidth(30);
    board->setHeight(24);
    context().setBoardType(1);
    begin();
    manager().startQuest(*quest(1), false);
    dropEvents();
    quests().haveExpansion();
    EXPECT_EQ(progress(1, 1), 0) << "only on the home board";
    context().setBoardType(0);
    quests().haveExpansion();
    EXPECT_EQ(progress(1, 1), 1);
    EXPECT_EQ(progress(1, 2), 0);
    EXPECT_EQ(progress(1, 3), 0) << "no criteria, no size";
    EXPECT_EQ(events(), RecountLines{"qt,80,1,1,1"});
}

TEST_F(QuestRecountsTest, PlayerRecountsWriteAndReportByTheirOwnRules) {
    load(questJson(1, "", taskJson(1, 1, 110, 9) + "," + taskJson(1, 2, 70, 90) + "," + taskJson(1, 3, 70, 90)), R"("groupSize": 1)");
    begin();
    manager().startQuest(*quest(1), false);
    manager().setProgress(3, *task(1, 1), false, 3);
    manager().setProgress(10, *task(1, 3), false, 3);
    posts_.clear();
    dropEvents();
    quests().haveNeighbors();
    EXPECT_EQ(progress(1, 1), 0);
    EXPECT_EQ(events(), RecountLines{"qt,110,0,1,1"});
    context().userInfo()->setTrophies(40);
    quests().haveTrophies();
    EXPECT_EQ(progress(1, 2), 40);
    EXPECT_EQ(progress(1, 3), 40);
    EXPECT_EQ(posts_, RecountLines{"1.3"}) << "a rise from 0 is written, not reported";
}

TEST_F(QuestRecountsTest, TheBattleLevelFollowsTheMapAndRecordsOnlyCompletions) {
    load(questJson(1, "", taskJson(1, 1, 850, 0) + "," + taskJson(1, 2, 850, 5) + "," + taskJson(1, 3, 5, 5)));
    begin();
    manager().startQuest(*quest(1), false);
    manager().setProgress(3, *task(1, 2), false, 3);
    dropEvents();
    posts_.clear();
    auto* player = dynamic_cast<UserInfo*>(context().userInfo().get());
    ASSERT_TRUE(player);
    player->setCurrentMapLevel(1);
    manager_->updateBattleLevel();
    EXPECT_EQ(progress(1, 2), 0);
    EXPECT_EQ(events(), RecountLines{"qt,850,0,1,1"});
    EXPECT_EQ(posts_, RecountLines{});
}

TEST_F(QuestRecountsTest, AStoredItemsUpdateRecountsTheOwnedItems) {
    load(questJson(1, "", taskJson(1, 1, 11, 9, R"("criteria": [{"itemId": 200}])")), "", "", items_);
    begin();
    manager().startQuest(*quest(1), false);
    boards_->owned = Dictionary::mutableWith({{"200", 3}});
    quests().gameDataDidUpdate("storedItems");
    EXPECT_EQ(progress(1, 1), 3);
}

}  // namespace
