// Rewards: when completed quests pay and what, coins and stored items toward a task, the
// skip reward, expired quests' rewards, clearing quests and the game's achievement count.

#include "tests/vannic/lumora/Quests/QuestActionsFixture.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/lumora/Quests/LumoraQuestServices.h"

namespace {

using RewardLines = std::vector<std::string>;

class QuestRewardsTest : public QuestActionsTest {
protected:
    // Runs the pending game-loop timers of that operation, as the next update does.
    void fire(const char* selector) {
        GameControllerBase& controller = GameControllerBase::instance();
        std::vector<Ref<GameLoopTimerSelector>> due;
        for (const GameLoopTimerTable::Entry& entry : controller.timedSelectors().entries())
            if (entry.timer->isValid() && entry.timer->selector() == String(selector)) due.push_back(entry.timer);
        for (const Ref<GameLoopTimerSelector>& timer : due) timer->fireIfReadyAtTime(clock_->now() + 1);
    }
    void store(int32_t itemId, int64_t count) {
        context().setStoredItems(Dictionary::mutableDictionary());
        if (count > 0) boards_->storeItem(itemId, count, false, true);
        boards_->calls.clear();
    }
    int64_t stored(int32_t itemId) { return boards_->numberOfItemsInStorage(itemId); }

    const std::string constants_ = R"("achievementQuestTaskTypes": [500])";
    const std::string items_ = itemJson(200, R"("category": 3)") + "," + itemJson(250, R"("rewardType": 17, "rewardValue": 10)");
};

TEST_F(QuestRewardsTest, AnAchievementQuestPaysAtCompletionAndItsStoredItemCountsInTheNextUpdate) {
    load(questJson(1, R"("rewardItemId": 200, "rewardItemQuantity": 0, "rewardCash": 50)", taskJson(1, 1, 500, 1)) + "," +
             questJson(2, R"("rewardItemId": 200, "rewardItemQuantity": 2)", taskJson(2, 1, 500, 1)) + "," +
             questJson(3, "", taskJson(3, 1, 10, 9, R"("criteria": [{"itemId": 200}])")),
         R"("cash": 100)", constants_, items_);
    begin();
    manager().startQuest(*quest(3), false);
    manager().setProgress(1, *task(1, 1));
    manager().setProgress(1, *task(2, 1));
    nextUpdate();
    EXPECT_TRUE(manager().isCompletedQuest(*quest(1)));
    EXPECT_EQ(boards_->calls, (RewardLines{"store 200 1", "store 200 2"})) << "a quantity of 0 stores one";
    EXPECT_EQ(context().userInfo()->cash(), 150);
    EXPECT_EQ(progress(3, 1), 0) << "counted only in the next update";
    fire("gainItem:");
    EXPECT_EQ(progress(3, 1), 3) << "each reward is reported, the first is not dropped for the second";
    // Paid at completion: the dismissed dialog pays nothing more.
    manager_->delayedRewardForCompletingQuest(*quest(1));
    EXPECT_EQ(context().userInfo()->cash(), 150);
    EXPECT_EQ(boards_->calls.size(), 2u);
}

TEST_F(QuestRewardsTest, ARegularQuestPaysWhenItsDialogIsDismissed) {
    load(questJson(1, R"("rewardCash": 50, "rewardExperience": 7, "rewardItemId": 250, "rewardItemQuantity": 3)", taskJson(1, 1, 5, 1)),
         R"("cash": 100)", constants_, items_);
    begin();
    manager().setProgress(1, *task(1, 1));
    nextUpdate();
    ASSERT_TRUE(manager().isCompletedQuest(*quest(1)));
    EXPECT_EQ(context().userInfo()->cash(), 100) << "unpaid until the dialog closes";
    Ref<UserInfoBase> player = context().userInfo();
    const int64_t energy = player->addToEnergy(0, false, false);
    manager_->delayedRewardForCompletingQuest(*quest(1));
    EXPECT_EQ(player->cash(), 150);
    EXPECT_EQ(player->experience(), 7);
    EXPECT_EQ(player->addToEnergy(0, true, false), energy + 30) << "energy worth 10 a unit, three units, over the maximum";
    EXPECT_GT(player->addToEnergy(0, true, false), player->maxEnergyAtLevel(player->level()));
    EXPECT_EQ(boards_->calls, RewardLines{});
}

TEST_F(QuestRewardsTest, CoinsTowardATaskPayOnlyWhatIsLeft) {
    load(questJson(1, "", taskJson(1, 1, 66, 300) + "," + taskJson(1, 2, 101, 300)), R"("cash": 1000)");
    begin();
    manager().setProgress(120, *task(1, 2));
    dropEvents();
    posts_.clear();
    // As the dialog action "spendCash:500:1:2" sends it.
    make<LumoraQuestServices>()->spendCash(500, 1, 2);
    EXPECT_EQ(progress(1, 2), 300);
    EXPECT_EQ(context().userInfo()->cash(), 820);
    EXPECT_EQ(events(), RewardLines{"qt,101,300,1,2"});
    EXPECT_EQ(posts_.back(), "1.2");
    quests().spendCash(-50, 1, 2);
    quests().spendCash(10, 1, 9);
    quests().spendCash(10, 77, 1);
    EXPECT_EQ(context().userInfo()->cash(), 820) << "negative coins and missing tasks do nothing";
    EXPECT_EQ(progress(1, 2), 300);
}

TEST_F(QuestRewardsTest, UnaffordableCoinsChangeNothing) {
    load(questJson(1, "", taskJson(1, 1, 101, 300)), R"("cash": 10)");
    begin();
    quests().spendCash(100, 1, 1);
    EXPECT_EQ(progress(1, 1), 0);
    EXPECT_EQ(context().userInfo()->cash(), 10);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].rfind("cao,27,", 0), 0u) << events()[0];
}

TEST_F(QuestRewardsTest, StoredItemsAreHandedInUpToTheTasksValue) {
    load(questJson(1, "", taskJson(1, 1, 5, 5)), "", "", items_);
    struct Row {
        int64_t held, progressBefore, progressAfter, left;
    } rows[] = {{7, 2, 5, 4}, {2, 2, 4, 0}, {3, 5, 5, 3}, {0, 1, 1, 0}};
    Ref<ItemBase> item = ItemBase::loadById(200);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.held * 10 + row.progressBefore);
        freshManager();
        load(questJson(1, "", taskJson(1, 1, 5, 5) + "," + taskJson(1, 2, 5, 5)), "", "", items_);
        begin();
        store(200, row.held);
        manager().setProgress(row.progressBefore, *task(1, 1));
        dropEvents();
        quests().spendItem(item, 1, 1);
        EXPECT_EQ(progress(1, 1), row.progressAfter);
        EXPECT_EQ(stored(200), row.left);
        const bool handedIn = row.progressAfter != row.progressBefore;
        EXPECT_EQ(events(), handedIn ? RewardLines{"qt,5," + std::to_string(row.progressAfter) + ",1,1"} : RewardLines{});
    }
}

TEST_F(QuestRewardsTest, TheDialogActionsReachTheManagerByName) {
    load(questJson(1, "", taskJson(1, 1, 101, 300) + "," + taskJson(1, 2, 5, 5)), R"("cash": 1000)", "", items_);
    begin();
    store(200, 7);
    performSelector(manager_.get(), "spendCash:questId:taskIndex:", {Value(100), Value(1), Value(1)});
    performSelector(manager_.get(), "spendItem:questId:taskIndex:", {Value(ItemBase::loadById(200)), Value(1), Value(2)});
    EXPECT_EQ(progress(1, 1), 100);
    EXPECT_EQ(progress(1, 2), 5);
    EXPECT_TRUE(respondsToSelector(manager_.get(), "gainItem:"));
}

TEST_F(QuestRewardsTest, ASkipTopsStorageUpToTheSkipReward) {
    struct Row {
        int64_t held, favor;
        RewardLines stores;
    } rows[] = {{2, 100, {"store 200 3"}}, {6, 100, {}}, {2, 0, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.held * 1000 + row.favor);
        freshManager();
        load(questJson(1, "", taskJson(1, 1, 5, 5, R"("skipCost": 10, "skipRewardItemId": 200, "skipRewardItemQuantity": 5)") + "," + taskJson(1, 2, 5, 5)),
             R"("favorAmount": )" + std::to_string(row.favor), "", items_);
        begin();
        store(200, row.held);
        quests().skipTask(*task(1, 1));
        EXPECT_EQ(boards_->calls, row.stores) << (row.favor ? "" : "a refused skip earns nothing");
    }
}

TEST_F(QuestRewardsTest, ExpiredQuestsSellOnlyTheRewardsTheirChainEndsWith) {
    const std::string past = std::to_string(context().now() - 1);
    load(questJson(1, R"("chainName": "a", "childIds": [2], "expirationTime": )" + past) + "," +
             questJson(2, R"("chainName": "a", "parentIds": [1])") + "," +
             questJson(3, R"("chainName": "b", "rewardCash": 5, "expirationView": {"skipReward": true})") + "," +
             questJson(4, R"("chainName": "c", "rewardFood": 5, "expirationRewardFavorCost": 30)"),
         R"("favorAmount": 100)");
    begin();
    EXPECT_FALSE(quests().canBuyRewardsForExpiredQuest(*quest(1))) << "the chain's last quest rewards nothing";
    EXPECT_FALSE(quests().canBuyRewardsForExpiredQuest(*quest(3))) << "its expiration view skips the reward";
    EXPECT_TRUE(quests().canBuyRewardsForExpiredQuest(*quest(4)));
    EXPECT_TRUE(quests().buyQuestReward(*quest(4)));
    EXPECT_EQ(context().userInfo()->favorAmount(), 70);
}

TEST_F(QuestRewardsTest, ABoughtExpiredRewardPaysThroughTheCompletionDialog) {
    const std::string past = std::to_string(context().now() - 1);
    const std::string expired = R"("rewardCash": 40, "expirationRewardFavorCost": 30, "expirationTime": )" + past;
    load(questJson(1, R"("chainName": "a", )" + expired, taskJson(1, 1, 5, 1)) + "," +
             questJson(2, R"("chainName": "b", )" + expired, taskJson(2, 1, 500, 1)),
         R"("favorAmount": 100, "cash": 10)", constants_);
    begin();
    ASSERT_TRUE(quest(1)->isExpired());
    manager().completeExpiredQuest(*quest(1), true);
    EXPECT_EQ(context().userInfo()->favorAmount(), 70);
    Ref<Array> notices = context().mandatoryNotices();
    ASSERT_TRUE(notices && notices->count() == 1) << "the completion dialog follows the purchase";
    const QuestCompletionNotice* notice = notices->objectAtIndex(0).ptr<QuestCompletionNotice>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->quest().get(), quest(1).get());
    EXPECT_EQ(context().userInfo()->cash(), 10) << "paid when its dialog closes, as a completed quest is";
    manager_->delayedRewardForCompletingQuest(*quest(1));
    EXPECT_EQ(context().userInfo()->cash(), 50);

    // An achievement quest pays with the purchase; its dialog pays nothing more.
    manager().completeExpiredQuest(*quest(2), true);
    EXPECT_EQ(context().userInfo()->cash(), 90);
    EXPECT_EQ(notices->count(), 2u);
    manager_->delayedRewardForCompletingQuest(*quest(2));
    EXPECT_EQ(context().userInfo()->cash(), 90);
}

TEST_F(QuestRewardsTest, WipingAStageEventQuestCanOfferItAgain) {
    load(questJson(1, R"("customType": 12)"), R"("completedQuestIds": [1])");
    begin();
    ASSERT_TRUE(manager().isCompletedQuest(*quest(1)));
    quests().wipeQuestProgress(1, false);
    EXPECT_FALSE(manager().isCompletedQuest(*quest(1)));
    EXPECT_EQ(context().userInfo()->completedQuestIds()->count(), 0u);
}

TEST_F(QuestRewardsTest, AchievementQuestsAreCountedOnceEach) {
    load(questJson(1, "", taskJson(1, 1, 500, 1) + "," + taskJson(1, 2, 500, 2)) + "," + questJson(2, "", taskJson(2, 1, 5, 1)) + "," +
             questJson(3, "", taskJson(3, 1, 500, 1)),
         "", constants_);
    EXPECT_EQ(manager_->totalAchievementQuests(), 2);
    load(questJson(4, "", taskJson(4, 1, 500, 1)), "", constants_);
    EXPECT_EQ(manager_->totalAchievementQuests(), 2) << "kept once counted";
}

TEST_F(QuestRewardsTest, AnIllustratedQuestShowsItsIllustrationWhenItCompletes) {
    load(questJson(1, R"("customType": 5, "illustrationViews": [{"image": "a.png"}])", taskJson(1, 1, 5, 1)) + "," +
         questJson(2, R"("illustrationViews": [{"image": "a.png"}])", taskJson(2, 1, 5, 1)));
    begin();
    manager().setProgress(1, *task(1, 1));
    manager().setProgress(1, *task(2, 1));
    nextUpdate();
    EXPECT_EQ(screen_->illustrated, std::vector<int32_t>{1});
}

TEST_F(QuestRewardsTest, AnOpenTutorialQuestKeepsTheGameInTutorialMode) {
    load(questJson(1, R"("customType": 2)", taskJson(1, 1, 5, 1)));
    begin();
    EXPECT_TRUE(manager_->VannicQuestManager::isTutorialMode());
    load(questJson(1, R"("customType": 2)", taskJson(1, 1, 5, 1)), R"("completedQuestIds": [1])");
    begin();
    EXPECT_FALSE(manager_->VannicQuestManager::isTutorialMode());
}

}  // namespace
