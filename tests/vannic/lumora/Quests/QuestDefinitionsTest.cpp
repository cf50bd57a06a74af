// Quest definitions: the chain walks, expiry, criteria matching, icons and the ordering.

#include "tests/vannic/lumora/Quests/QuestsFixture.h"

#include "tests/test_support/LogCapture.h"
#include "vannic/framework/Items/ItemBase.h"

namespace {

class QuestDefinitionsTest : public QuestsTest {};

bool loggedLine(const LogCapture& log, const char* text) {
    for (const std::string& line : log.lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

const std::string kChain = questJson(1, R"("chainName": "c", "childIds": [2])") + "," +
                           questJson(2, R"("chainName": "c", "parentIds": [1], "childIds": [9, 3])") + "," +
                           questJson(3, R"("chainName": "c", "parentIds": [2])") + "," +
                           questJson(9, R"("chainName": "other", "parentIds": [2])");

TEST_F(QuestDefinitionsTest, AChainOfThreeCountsItsPartsAndEndsAtItsLastQuest) {
    load(kChain);
    EXPECT_EQ(quest(1)->chainPart(), 0);
    EXPECT_EQ(quest(2)->chainPart(), 1);
    EXPECT_EQ(quest(3)->chainPart(), 2);
    EXPECT_EQ(quest(2)->chainLength(), 3);
    EXPECT_EQ(quest(1)->finalChainQuest()->questId(), 3);
    EXPECT_EQ(quest(2)->finalChainQuest()->questId(), 3) << "the child of another chain is passed over";
    EXPECT_EQ(quest(3)->finalChainQuest()->questId(), 3);
    EXPECT_TRUE(quest(1)->isChain());
    EXPECT_FALSE(quest(9)->isChain()) << "alone in its chain";
    EXPECT_EQ(quest(9)->chainPart(), 0);
}

TEST_F(QuestDefinitionsTest, ACycleInTheChainDataEndsEveryWalk) {
    load(questJson(1, R"("chainName": "c", "parentIds": [3], "childIds": [2])") + "," +
         questJson(2, R"("chainName": "c", "parentIds": [1], "childIds": [3])") + "," +
         questJson(3, R"("chainName": "c", "parentIds": [2], "childIds": [1])"));
    LogCapture log;
    EXPECT_EQ(quest(1)->chainPart(), 2);
    EXPECT_EQ(quest(1)->finalChainQuest()->questId(), 3);
    EXPECT_LE(quest(2)->chainLength(), 5) << "each walk stops before it comes back";
    EXPECT_TRUE(loggedLine(log, "form a cycle"));
}

TEST_F(QuestDefinitionsTest, TimeLimitsCountFromTheStartAndAnExpirationTimeWins) {
    const int now = context().now();
    load(questJson(1, R"("timeLimit": 3600)") + "," +
         questJson(2, R"("timeLimit": 3600, "expirationTime": )" + std::to_string(now + 10)) + "," +
         questJson(3, R"("expirationTime": )" + std::to_string(now + 100) + R"(, "expirationRewardFavorCost": 50)"));
    logIn();
    EXPECT_EQ(quest(1)->timeRemaining(), 3600);
    clock_->advance(100000);
    EXPECT_EQ(quest(1)->timeRemaining(), 3600) << "not started: the whole limit, whatever the clock";
    EXPECT_FALSE(quest(1)->isExpired());
    const int started = context().now();
    manager().startQuest(*quest(1), false);
    clock_->advance(3599);
    EXPECT_FALSE(quest(1)->isExpired());
    clock_->advance(1);
    EXPECT_TRUE(quest(1)->isExpired());
    EXPECT_EQ(manager().startTimeForQuest(*quest(1)), started);
    EXPECT_LT(quest(2)->timeRemaining(), 0) << "the expiration time, not the limit";
    EXPECT_TRUE(quest(3)->isExpired());
    EXPECT_FALSE(quest(3)->isCostlessExpiredQuest());
    quest(3)->setExpirationRewardFavorCost(0);
    EXPECT_TRUE(quest(3)->isCostlessExpiredQuest());
}

TEST_F(QuestDefinitionsTest, AnExpirationTimeFarInThePastDoesNotWrapAroundToTheFuture) {
    ASSERT_GT(context().now(), 0);
    load(questJson(1, R"("expirationTime": -2147483648)"));
    logIn();
    EXPECT_EQ(quest(1)->timeRemaining(), INT32_MIN);
    EXPECT_TRUE(quest(1)->isExpired());
}

TEST_F(QuestDefinitionsTest, ExactCriteriaDecideWhetherUpgradesCount) {
    load(questJson(1, "", taskJson(1, 1, 1, 1, R"("criteria": [{"itemId": 100, "exact": "1"}])") + "," +
                              taskJson(1, 2, 1, 1, R"("criteria": [{"itemId": 100, "exact": "2"}])") + "," +
                              taskJson(1, 3, 1, 1, R"("criteria": [{"category": 4}])") + "," +
                              taskJson(1, 4, 1, 1, R"("criteria": [{"category": 4, "subcategory": 2}])") + "," +
                              taskJson(1, 5, 1, 1, R"("criteria": [{"itemId": 100}])")),
         "", "",
         R"("100": {"type": "Item", "id": 100, "category": 4}, "101": {"type": "Item", "id": 101, "requirementItemId": 100, "category": 5})");
    Ref<ItemBase> base = ItemBase::loadById(100), upgrade = ItemBase::loadById(101);
    ASSERT_TRUE(base && upgrade);
    struct Row {
        int task;
        const ItemBase* item;
        bool upgrades, matches;
    } rows[] = {
        {1, upgrade.get(), true, false},  {1, base.get(), false, true},    {2, upgrade.get(), false, true},
        {3, base.get(), false, true},     {3, upgrade.get(), true, false}, {4, base.get(), false, false},
        {5, upgrade.get(), true, true},   {5, upgrade.get(), false, false}, {5, nullptr, true, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(task(1, row.task)->criteriaMatchesItem(row.item, row.upgrades), row.matches)
            << "task " << row.task << " item " << (row.item ? row.item->id() : 0) << " upgrades " << row.upgrades;
}

TEST_F(QuestDefinitionsTest, WrongTypedTasksAndCriteriaAreSkippedNotCast) {
    load(questJson(1, R"("parentIds": ["x", {"a": 1}])", taskJson(1, 1, 1, 1, R"("criteria": ["itemId", 5, {"rating": 3}])") +
                                                            R"(, "2": 17, "3": "text")"));
    LogCapture log;
    EXPECT_EQ(quest(1)->taskList().size(), 1u);
    EXPECT_TRUE(task(1, 1)->isAtLeastRating(3));
    EXPECT_FALSE(task(1, 1)->isAtLeastRating(2));
    EXPECT_FALSE(quest(1)->taskAtIndex(2));
    EXPECT_TRUE(loggedLine(log, "not a quest task"));
    EXPECT_TRUE(loggedLine(log, "not a dictionary"));
}

TEST_F(QuestDefinitionsTest, TheDefaultIconSticksOnceComputed) {
    load(questJson(1) + "," + questJson(2, R"("detailsView": {"image": "hall.png"})"));
    EXPECT_EQ(quest(1)->icon(), "guide_01_thumb.png");
    quest(1)->setDetailsView(Dictionary::with({{"image", "late.png"}}));
    EXPECT_EQ(quest(1)->icon(), "guide_01_thumb.png");
    EXPECT_EQ(quest(2)->icon(), "hall.png");
}

TEST_F(QuestDefinitionsTest, GuidedQuestsComeFirstThenPriorityThenId) {
    load(questJson(1, R"("displayPriority": 5)") + "," + questJson(2, R"("displayPriority": 1)") + "," +
         questJson(3, R"("displayPriority": 9, "customType": 3)") + "," + questJson(4, R"("displayPriority": 1)"));
    EXPECT_LT(quest(3)->compareByDisplayPriority(*quest(2)), 0);
    EXPECT_LT(quest(2)->compareByDisplayPriority(*quest(1)), 0);
    EXPECT_LT(quest(2)->compareByDisplayPriority(*quest(4)), 0);
    EXPECT_EQ(quest(4)->compareByDisplayPriority(*quest(4)), 0);
    EXPECT_TRUE(quest(1)->isEqual(QuestBase::loadById(1).get()));
    Ref<Quest> twin = make<Quest>();
    twin->setQuestId(1);
    EXPECT_TRUE(quest(1)->isEqual(twin.get())) << "equal by id";
    EXPECT_EQ(quest(1)->hash(), twin->hash());
}

}  // namespace
