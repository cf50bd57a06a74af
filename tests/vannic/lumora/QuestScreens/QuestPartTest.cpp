// The quest part page: starting a quest on opening, leaving a completed one, scrolling,
// the progress text, skipping through the spending check, the go button's way, the rewards
// caption and leaving after a completion.

#include <gtest/gtest.h>

#include "base/platform/app/Application.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {

class QuestPartTest : public QuestScreensTest {
protected:
    Ref<QuestPartViewController> open(int questId) {
        Ref<QuestPartViewController> page = partPage();
        page->setQuest(quest(questId));
        page->willJumpIntoPage();
        page->didJumpIntoPage();
        return page;
    }
    static int count(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
};

TEST_F(QuestPartTest, OpeningANewQuestStartsItOnceButNeverTheTutorialQuest) {
    load(questJson(601, "\"title\": \"Fresh\"", taskJson(601, 1, 5, 3)) + "," + questJson(602, "", taskJson(602, 1, 5, 3)));
    startGame();
    dropEvents();
    Ref<QuestPartViewController> page = open(601);
    EXPECT_EQ(page->questTitleLabel()->text(), "Fresh");
    page->didJumpOutOfPage();
    page->willJumpIntoPage();
    EXPECT_EQ(count(events(), "sq,601"), 1);

    context().setTutorialQuest(quest(602));
    open(602);
    EXPECT_EQ(count(events(), "sq,602"), 0);
}

TEST_F(QuestPartTest, AQuestCompletedBeforeEntryLeavesAtOnce) {
    load(questJson(611, "", taskJson(611, 1, 5, 1)) + "," + questJson(612, "\"customType\": 3", taskJson(612, 1, 5, 1)));
    startGame();
    for (int id : {611, 612}) manager().setProgress(1, *task(id, 1));
    manager().tryToCompleteQuestsOfType(5);
    nextUpdate();
    ASSERT_TRUE(manager().isCompletedQuest(*quest(611)));
    open(611);
    EXPECT_EQ(root_->jumps, std::vector<std::string>{"QuestMenuViewController 6"});
    root_->jumps.clear();
    open(612);
    EXPECT_EQ(root_->jumps, std::vector<std::string>{"GameViewController 2"}) << "a guided quest closes to the game";
}

TEST_F(QuestPartTest, TheTableScrollsOnlyWithMoreTasksThanFit) {
    auto tasks = [](int id, int n) {
        std::string list;
        for (int i = 1; i <= n; ++i) list += (i > 1 ? "," : "") + taskJson(id, i, 5, 3);
        return list;
    };
    const std::string hidden = R"("detailsView": {"text": "{hidden}"})";
    load(questJson(621, hidden, tasks(621, 3)) + "," + questJson(622, hidden, tasks(622, 4)) + "," + questJson(623, "", tasks(623, 2)) +
         "," + questJson(624, "", tasks(624, 3)));
    startGame();
    const std::pair<int, bool> cases[] = {{621, false}, {622, true}, {623, false}, {624, true}};
    for (const auto& [id, scrolls] : cases) {
        Ref<QuestPartViewController> page = open(id);
        EXPECT_EQ(page->questPartTableView()->isScrollEnabled(), scrolls) << id;
        EXPECT_EQ(page->tableTopView()->isHidden(), id > 622) << id;
        EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->questPartTableView(), 1), id == 622 ? 4 : id == 623 ? 2 : 3);
        page->didJumpOutOfPage();
    }
}

TEST_F(QuestPartTest, ProgressTextsFallBackToAPercentageWhenLong) {
    struct Case {
        int64_t progress;
        int32_t target;
        const char* text;
    } cases[] = {{3, 10, "3 / 10"},   {12, 10, "10 / 10"},      {0, 0, "0 / 1"},   {10, 100, "10%"},
                 {9996, 10000, "99%"}, {25, 1000, " 3%"}, {5, 100, "5 / 100"}, {0, 1, "0 / 1"}};
    for (const Case& c : cases) EXPECT_EQ(questProgressString(c.progress, c.target), c.text) << c.progress << "/" << c.target;
}

TEST_F(QuestPartTest, SkippingAsksTheSpendingCheckAndAShortPurseSkipsNothing) {
    load(questJson(631, "", taskJson(631, 1, 5, 4, "\"skipCost\": 8") + "," + taskJson(631, 2, 5, 4)), "\"favorAmount\": 5");
    startGame();
    Ref<QuestPartViewController> page = open(631);
    Ref<QuestPartRowView> row = make<QuestPartRowView>();
    row->init();
    row->setupWithQuestTask(task(631, 1));
    EXPECT_FALSE(row->inProgressSkipButton()->isHidden());
    EXPECT_EQ(row->inProgressSkipCostLabel()->text(), "8");
    dropEvents();
    row->skipTask(nullptr);
    EXPECT_FALSE(manager().isSkippedTask(*task(631, 1))) << "5 gems do not pay 8";
    for (const std::string& e : events()) EXPECT_EQ(e.find("sqt"), std::string::npos) << e;

    context().userInfo()->setFavorAmount(20);
    row->skipTask(nullptr);
    EXPECT_TRUE(manager().isSkippedTask(*task(631, 1)));
    EXPECT_EQ(count(events(), "sqt,631,1,8"), 1) << ::testing::PrintToString(events());

    // Without a skip cost the go button takes the skip button's place.
    Ref<QuestPartRowView> free = make<QuestPartRowView>();
    free->init();
    free->setupWithQuestTask(task(631, 2));
    EXPECT_TRUE(free->inProgressSkipButton()->isHidden());
    EXPECT_EQ(free->inProgressGoButton()->frame(), free->inProgressSkipButton()->frame());
}

TEST_F(QuestPartTest, GoOpensAnAppOnlyWhenThePlatformCanAndElseHandsTheActionOn) {
    load(questJson(641, "", taskJson(641, 1, 5, 4, R"("action": "", "appHandler": "other://open", "actionButtonText": "Try")")));
    startGame();
    Ref<QuestPartRowView> row = make<QuestPartRowView>();
    row->init();
    row->setupWithQuestTask(task(641, 1));
    EXPECT_TRUE(row->inProgressGoButton()->isHidden()) << "no action, no go button";
    row->questAction();
    EXPECT_TRUE(Application::sharedApplication().openedURLs().empty()) << "this platform opens nothing by default";
    Application::sharedApplication().setCanOpenURLs(true);
    row->questAction();
    EXPECT_EQ(Application::sharedApplication().openedURLs(), std::vector<String>{"other://open"});
}

TEST_F(QuestPartTest, EngagementPingsGoOverHttpOrHttpsOnly) {
    const std::pair<const char*, bool> cases[] = {{"http://127.0.0.1:9/ping", true}, {"https://127.0.0.1:9/ping", true},
                                                  {"file:///etc/passwd", false},    {"gopher://127.0.0.1/", false},
                                                  {"", false},                       {"HTTP://127.0.0.1:9/", false}};
    for (const auto& [url, sent] : cases) EXPECT_EQ(sendEngagementRequest(url, 0.1), sent) << url;
}

TEST_F(QuestPartTest, TheRewardsCaptionHiddenForAnExpansionQuestShowsForTheNext) {
    load(questJson(651, "\"rewardUnlockExpansionId\": 3", taskJson(651, 1, 5, 3)) + "," + questJson(652, "", taskJson(652, 1, 5, 3)));
    startGame();
    Ref<QuestPartViewController> page = open(651);
    EXPECT_TRUE(page->questRewardLabel()->isHidden());
    EXPECT_TRUE(page->backButton()->isHidden()) << "an expansion quest has no way back";
    page->didJumpOutOfPage();
    page = open(652);
    EXPECT_FALSE(page->questRewardLabel()->isHidden());
    EXPECT_FALSE(page->backButton()->isHidden());
}

TEST_F(QuestPartTest, ThePageTestsTheSecondaryCurrencyBeforeFood) {
    load(questJson(671, R"("rewardFood": 7, "rewardSecondary": 9, "rewardFavorPoints": 2)", taskJson(671, 1, 5, 3)));
    startGame();
    const std::pair<bool, const char*> cases[] = {{false, "+2"}, {true, "+9"}};
    for (const auto& [twoCurrencies, cash] : cases) {
        ConfigManager::instance().setC_SHOW_QUEST_TWO_CURRENCY(twoCurrencies);
        Ref<QuestPartViewController> page = open(671);
        EXPECT_EQ(page->questPartCashLabel()->text(), cash) << twoCurrencies;
        EXPECT_EQ(page->questPartGemLabel()->isHidden(), !twoCurrencies) << twoCurrencies;
        page->didJumpOutOfPage();
    }
}

TEST_F(QuestPartTest, TheShownQuestsCompletionLeavesASecondLater) {
    load(questJson(661, "", taskJson(661, 1, 5, 1)) + "," + questJson(662, "", taskJson(662, 1, 5, 1)));
    startGame();
    Ref<QuestPartViewController> page = open(661);
    manager().postNotificationWithCompletedQuests(Array::with({Value(quest(662))}).get());
    clock_->advance(1.5);
    RunLoop::main().runOnce();
    EXPECT_TRUE(root_->jumps.empty()) << "another quest's completion keeps the page";
    manager().postNotificationWithCompletedQuests(Array::with({Value(quest(661))}).get());
    clock_->advance(0.5);
    RunLoop::main().runOnce();
    EXPECT_TRUE(root_->jumps.empty());
    clock_->advance(0.6);
    RunLoop::main().runOnce();
    EXPECT_EQ(root_->jumps, std::vector<std::string>{"QuestMenuViewController 6"}) << "quest 662 is still listed";
}

}  // namespace
