// The quest manager's life cycle and task services against the game's own context.

#include "tests/vannic/lumora/Quests/QuestsFixture.h"

#include "base/PAL/NotificationCenterPal.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/ServiceStandIn.h"
#include "vannic/framework/Shell/ClassFactory.h"

// Hears the quest manager; each notification as "name:id,id" (quest ids, or quest.task).
class QuestNotificationRecorder : public Object {
    DECLARE_CLASS(QuestNotificationRecorder, Object)
public:
    std::vector<std::string> heard;
    void questManagerNotification(NotificationObject* note) {
        const Notification& notification = note->notification();
        std::string line = notification.name().str() + ":";
        const Array* list = notification.userInfo()->objectForKey(notification.name()).ptr<Array>();
        std::vector<std::string> ids;
        for (const Value& element : *list) {
            if (const QuestBase* quest = element.ptr<QuestBase>()) ids.push_back(std::to_string(quest->questId()));
            if (const QuestTaskBase* task = element.ptr<QuestTaskBase>())
                ids.push_back(std::to_string(task->questId()) + "." + std::to_string(task->taskIndex()));
        }
        std::sort(ids.begin(), ids.end());
        for (size_t i = 0; i < ids.size(); ++i) line += (i ? "," : "") + ids[i];
        heard.push_back(line);
    }
};
BEGIN_METHODS(QuestNotificationRecorder)
METHOD("questManagerNotification:", &QuestNotificationRecorder::questManagerNotification)
END_METHODS

// The stage-event service as the quest rules see it.
class QuestStageEvents : public Object {
    DECLARE_CLASS(QuestStageEvents, Object)
public:
    int32_t questId = 0;
    int completed = 0;
    int32_t currentStageEventQuestId() { return questId; }
    void completeChallenge() { ++completed; }
};
BEGIN_METHODS(QuestStageEvents)
METHOD("currentStageEventQuestId", &QuestStageEvents::currentStageEventQuestId)
METHOD("completeChallenge", &QuestStageEvents::completeChallenge)
END_METHODS

namespace {

using Events = std::vector<std::string>;

class QuestManagerTest : public QuestsTest {
protected:
    void SetUp() override {
        QuestsTest::SetUp();
        registerClass<QuestNotificationRecorder>();
        registerClass<QuestStageEvents>();
    }
    void TearDown() override {
        manager().removeObserver(recorder_.get());
        QuestsTest::TearDown();
    }
    void listen() {
        manager().addObserver(recorder_.get());
        manager().setBlockNotifications(false);
    }
    bool current(int id) { return manager().isCurrentQuest(*quest(id)); }

    Ref<QuestNotificationRecorder> recorder_ = make<QuestNotificationRecorder>();
};

const std::string kTwoTasks = questJson(1, "", taskJson(1, 1, 5, 2) + "," + taskJson(1, 2, 5, 1));

TEST_F(QuestManagerTest, ProgressOnAnUnstartedQuestStartsItWithoutAStartEvent) {
    load(kTwoTasks);
    logIn();
    ASSERT_TRUE(current(1));
    EXPECT_TRUE(manager().setProgress(2, *task(1, 1)));
    EXPECT_TRUE(manager().isQuestStarted(*quest(1)));
    EXPECT_EQ(manager().progressForTask(*task(1, 1)), 2);
    nextUpdate();
    EXPECT_EQ(events(), Events{}) << "no start, no task event (mode 3), no completion with a task open";
    EXPECT_TRUE(manager().setProgress(1, *task(1, 2)));
    EXPECT_EQ(events(), Events{}) << "the completion waits for the next update";
    nextUpdate();
    EXPECT_EQ(events(), Events{"qc,1"});
    EXPECT_TRUE(manager().isCompletedQuest(*quest(1)));
    EXPECT_TRUE(context().userInfo()->completedQuestIds()->containsObject(Value(1)));
    EXPECT_FALSE(manager().setProgress(3, *task(1, 1))) << "a completed quest takes no progress";
}

TEST_F(QuestManagerTest, WriteModesQueueTaskEventsAlwaysOnlyAtTheTargetOrNever) {
    struct Row {
        int mode;
        Events below, reached;
    } rows[] = {{1, {"qt,5,1,1,1"}, {"qt,5,2,1,1"}}, {2, {}, {"qt,5,2,1,1"}}, {3, {}, {}}, {0, {}, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        load(kTwoTasks);
        logIn();
        dropEvents();
        manager().setProgress(1, *task(1, 1), true, row.mode);
        EXPECT_EQ(events(), row.below);
        dropEvents();
        manager().setProgress(2, *task(1, 1), true, row.mode);
        EXPECT_EQ(events(), row.reached);
    }
}

TEST_F(QuestManagerTest, TwoTasksDoneByOneActionCompleteTheQuestOnceInTheNextUpdate) {
    load(kTwoTasks);
    logIn();
    Ref<Array> open = manager().incompleteTasksForType(5);
    for (const Value& each : *open) manager().setProgress(2, *each.ptr<QuestTaskBase>());
    manager().tryToCompleteQuestsOfType(5);
    EXPECT_EQ(events(), Events{});
    nextUpdate();
    nextUpdate();
    EXPECT_EQ(events(), Events{"qc,1"});
}

TEST_F(QuestManagerTest, CompletionsWhileBlockedArriveAsOneNotificationHoldingBoth) {
    load(questJson(1, "", taskJson(1, 1, 5, 1)) + "," + questJson(2, "", taskJson(2, 1, 5, 1)));
    logIn();
    manager().addObserver(recorder_.get());
    for (int id : {1, 2}) manager().setProgress(1, *task(id, 1));
    nextUpdate();
    EXPECT_EQ(recorder_->heard, Events{}) << "blocked from creation";
    manager().setBlockNotifications(false);
    EXPECT_NE(std::find(recorder_->heard.begin(), recorder_->heard.end(), "completedQuests:1,2"), recorder_->heard.end());
    EXPECT_EQ(std::count_if(recorder_->heard.begin(), recorder_->heard.end(),
                            [](const std::string& line) { return line.rfind("completedQuests:", 0) == 0; }),
              1);
    EXPECT_FALSE(manager().queuedNotification());
}

TEST_F(QuestManagerTest, AQuestThatIsNoLongerHiddenIsAnnouncedAgain) {
    load(questJson(1) + "," + questJson(2), "", R"("hiddenQuestIds": [1])");
    logIn();
    listen();
    EXPECT_EQ(recorder_->heard, (Events{"unstartedQuests:1,2", "hiddenQuests:1"})) << "the log-in's announcements, kept";
    recorder_->heard.clear();
    manager().updateCurrentQuests();
    EXPECT_EQ(recorder_->heard, Events{}) << "root quests are announced when they first become current";
    load(questJson(1) + "," + questJson(2), "", R"("hiddenQuestIds": [])");
    manager().updateCurrentQuests();
    EXPECT_EQ(recorder_->heard, Events{"unstartedQuests:1"});
}

TEST_F(QuestManagerTest, TutorialModeKeepsOnlyTutorialAndGuidedRootsAndNoSubQuests) {
    load(questJson(1) + "," + questJson(2, R"("customType": 2)") + "," + questJson(3, R"("customType": 3)") + "," +
         questJson(4, R"("flags": 1, "parentIds": [1])"));
    logIn();
    manager().startQuest(*quest(4), false);
    manager().updateCurrentQuests();
    EXPECT_TRUE(current(4)) << "a started sub-quest";
    manager_->tutorial = true;
    manager().updateCurrentQuests();
    EXPECT_FALSE(current(1));
    EXPECT_TRUE(current(2));
    EXPECT_TRUE(current(3));
    EXPECT_FALSE(current(4));
}

TEST_F(QuestManagerTest, AStageEventQuestIsCurrentOnlyAsTheEventsCurrentQuest) {
    load(questJson(12, R"("customType": 12, "minLevel": 99)", taskJson(12, 1, 5, 1)) + "," + questJson(13, R"("customType": 12)"));
    logIn();
    EXPECT_FALSE(current(12)) << "no stage-event service: no current stage-event quest";
    Ref<QuestStageEvents> events = make<QuestStageEvents>();
    events->questId = 12;
    registerServiceStandIn(events, "StageEventProtocol", "LumoraStageEventManager");
    manager().updateCurrentQuests();
    EXPECT_TRUE(current(12)) << "even below its level";
    EXPECT_FALSE(current(13));
    EXPECT_EQ(this->events(), Events{"sq,12"}) << "it starts by itself";
    manager().setProgress(1, *task(12, 1));
    nextUpdate();
    EXPECT_EQ(events->completed, 1);
}

TEST_F(QuestManagerTest, ClosingExpiredQuestsCostlessQuietlyAndDeclinedChainsWithTheirRest) {
    const std::string past = std::to_string(context().now() - 1);
    load(questJson(1, R"("expirationTime": )" + past) + "," +
         questJson(2, R"("chainName": "c", "childIds": [3], "expirationRewardFavorCost": 50, "expirationTime": )" + past) + "," +
         questJson(3, R"("chainName": "c", "parentIds": [2], "childIds": [4])") + "," +
         questJson(4, R"("chainName": "c", "parentIds": [3], "expirationRewardFavorCost": 50, "rewardCash": 5)"));
    logIn();
    listen();
    recorder_->heard.clear();
    manager().completeExpiredQuest(*quest(1), true);
    EXPECT_EQ(events(), Events{});
    EXPECT_FALSE(manager().isCompletedQuest(*quest(1)));
    EXPECT_TRUE(current(1));
    EXPECT_EQ(recorder_->heard, Events{"expiredQuests:1"});
    manager().completeExpiredQuest(*quest(2), true);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].rfind("ca", 0), 0u) << events()[0] << ": the chain's price of 50 is not affordable, nothing else changes";
    dropEvents();
    manager().completeExpiredQuest(*quest(2), false);
    EXPECT_EQ(events(), Events{"feqc,2,0"});
    for (int id : {2, 3, 4}) EXPECT_TRUE(manager().isCompletedQuest(*quest(id))) << id;
    EXPECT_FALSE(context().userInfo()->completedQuestIds()->containsObject(Value(2))) << "the player record stays";
}

TEST_F(QuestManagerTest, ARestartKeepsUnansweredStartsAndALogInTakesTheServersRecord) {
    load(questJson(5, R"("customType": 10)", taskJson(5, 1, 5, 3)) + "," + questJson(6, "", taskJson(6, 1, 5, 3)) + "," +
             questJson(7, "", taskJson(7, 1, 5, 3)),
         R"("questProgressMap": {"6": {"startTime": 100}})");
    logIn();
    manager().startQuest(*quest(7), true);
    EXPECT_EQ(events(), (Events{"sq,5", "sq,7"}));
    manager().gameDataDidUpdate("appConstants");
    EXPECT_EQ(events(), (Events{"sq,5", "sq,7"})) << "the server has not sent the starts back yet";
    EXPECT_TRUE(manager().isQuestStarted(*quest(7)));
    logIn();
    EXPECT_EQ(events(), (Events{"sq,5", "sq,7", "sq,5"})) << "the record lacks the auto-start: its start is sent again";
    EXPECT_FALSE(manager().isQuestStarted(*quest(7))) << "a start the record lacks is not kept";
    EXPECT_TRUE(manager().isQuestStarted(*quest(6)));
}

TEST_F(QuestManagerTest, TheInstalledListCompletesItsTasksOnceAndSkipsWrongTypes) {
    load(questJson(1, "", taskJson(1, 1, 150, 777)) + "," + questJson(2, "", taskJson(2, 1, 5, 9)));
    logIn();
    listen();
    LogCapture log;
    manager().didReceiveInstalledBinaryList(
        Dictionary::with({{"ids", Array::with({5, 777})}, {"retention", Dictionary::with({{"2", Dictionary::with({{"progress", Dictionary::with({{"1", 4}})}})}, {"3", 1}, {"1", "x"}})}}));
    EXPECT_EQ(events(), Events{"qt,150,777,1,1"});
    EXPECT_EQ(manager().progressForTask(*task(2, 1)), 4) << "retention progress";
    EXPECT_NE(std::find(recorder_->heard.begin(), recorder_->heard.end(), "progressedQuestTasks:1.1"), recorder_->heard.end());
    EXPECT_EQ(log.count(), 1u) << "one line for the wrong-typed retention entries";
    manager().didReceiveInstalledBinaryList(Dictionary::with({{"ids", Array::with({5, 777})}}));
    manager().didReceiveInstalledBinaryList(Dictionary::with({{"ids", Dictionary::with({{"a", 1}})}, {"retention", "x"}}));
    EXPECT_EQ(events(), Events{"qt,150,777,1,1"}) << "the same ids again, and wrong-typed members, change nothing";
}

TEST_F(QuestManagerTest, SkipPricesProrateAndNeverDivideByZero) {
    struct Row {
        int skipCost, target, progress, delta, cost;
    } rows[] = {{10, 5, 2, 0, 6}, {10, 5, 2, 2, 10}, {10, 3, 2, 0, 4}, {10, 0, -1, 0, 10}, {0, 5, 2, 0, 0}, {10, 5, 5, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.skipCost << " " << row.target << " " << row.progress << " " << row.delta);
        load(questJson(1, "", taskJson(1, 1, 5, row.target, R"("skipCost": )" + std::to_string(row.skipCost) + R"(, "delta": )" +
                                                             std::to_string(row.delta))));
        logIn();
        manager().setProgress(row.progress, *task(1, 1));
        EXPECT_EQ(manager().skipCostForTask(*task(1, 1)), row.cost);
    }
}

TEST_F(QuestManagerTest, ASkippedTaskIsPaidRecordedAndCompletesItsQuest) {
    load(questJson(1, "", taskJson(1, 1, 5, 5, R"("skipCost": 10)")), R"("favorAmount": 20)");
    logIn();
    manager().setProgress(2, *task(1, 1));
    manager().skipTask(*task(1, 1));
    EXPECT_EQ(context().userInfo()->favorAmount(), 14);
    EXPECT_TRUE(manager().isCompleteTask(*task(1, 1)));
    nextUpdate();
    EXPECT_EQ(events(), (Events{"sqt,1,1,6", "qc,1"}));
}

TEST_F(QuestManagerTest, AGroupTaskTargetsTheGroupSizePlusItsDelta) {
    load(questJson(1, "", taskJson(1, 1, 110, 99, R"("delta": 3)")), R"("groupSize": 5)");
    logIn();
    manager().startQuest(*quest(1), false);
    EXPECT_EQ(manager().targetForTask(*task(1, 1)), 7);
    EXPECT_EQ(task(1, 1)->displayTarget(), 7);
}

TEST_F(QuestManagerTest, CompletingTheActiveGuidedQuestTakesTheHintDown) {
    load(questJson(1, R"("customType": 3)", taskJson(1, 1, 5, 1)));
    logIn();
    manager().setActiveGuidedQuest(quest(1));
    manager().setProgress(1, *task(1, 1));
    nextUpdate();
    EXPECT_EQ(screen_->hideHints, 1);
    EXPECT_FALSE(manager().activeGuidedQuest());
}

}  // namespace
