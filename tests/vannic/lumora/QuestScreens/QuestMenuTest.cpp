// The quest menu: which quests it lists and in what number, the tutorial's single row, the
// progress stamps, the rows' countdown and reward slots, and the chain progress bubbles.

#include <gtest/gtest.h>

#include "base/PAL/NotificationCenterPal.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UILabel.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/QuestScreens/QuestScreenSupport.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(QuestScreensRoot)
METHOD("jumpToPageNamed:withAnimation:", &QuestScreensRoot::jumpToPageNamed)
END_METHODS

namespace {

class QuestMenuBoardVersion : public DialogServices {
public:
    int version = 1;
    int boardVersion() override { return version; }
};

class QuestMenuTest : public QuestScreensTest {
protected:
    // n plain quests 101.. with external priorities 1..n (the sort keeps that order).
    void loadPlainQuests(int n, int limit) {
        std::string quests;
        for (int i = 1; i <= n; ++i)
            quests += (i > 1 ? "," : "") + questJson(100 + i, "\"externalPriority\": " + std::to_string(i), taskJson(100 + i, 1, 5, 3));
        load(quests, "", "\"questMenuItemLimit\": " + std::to_string(limit));
        startGame();
    }
    std::vector<int> listed() {
        std::vector<int> ids;
        for (const Value& v : *QuestMenuViewController::assistant()->currentlyDisplayedQuests()) ids.push_back(v.ptr<QuestBase>()->questId());
        return ids;
    }
    Ref<QuestMenuRowView> row(int questId, bool stamp = false) {
        Ref<QuestMenuRowView> view = make<QuestMenuRowView>();
        view->init();
        view->setQuest(quest(questId), stamp);
        return view;
    }
    static UIView* shownLayout(QuestMenuRowView& view) {
        return view.questViewContainer()->subviews().empty() ? nullptr : view.questViewContainer()->subviews().front().get();
    }
};

TEST_F(QuestMenuTest, TheLimitKeepsTheFirstSortedQuests) {
    struct Case {
        int quests, limit;
        std::vector<int> expected;
    } cases[] = {{8, 5, {101, 102, 103, 104, 105}},
                 {3, 5, {101, 102, 103}},
                 {8, 0, {101, 102, 103, 104, 105, 106, 107, 108}}};
    for (const Case& c : cases) {
        QuestMenuViewController::setAssistant(nullptr);
        loadPlainQuests(c.quests, c.limit);
        QuestMenuViewController::assistant()->updateCurrentlyDisplayedQuests();
        EXPECT_EQ(listed(), c.expected) << c.quests << " quests, limit " << c.limit;
    }
}

TEST_F(QuestMenuTest, BoardVersionHiddenAndCustomKindsDecideWhatIsListed) {
    Ref<QuestMenuBoardVersion> board = make<QuestMenuBoardVersion>();
    SingletonSlot<DialogServices>::install(board);
    load(questJson(201, "\"boardVersion\": 2", taskJson(201, 1, 5, 3)) + "," + questJson(202, "", taskJson(202, 1, 5, 3)) + "," +
             questJson(203, "\"customType\": 3", taskJson(203, 1, 5, 3)) + "," +
             questJson(204, "\"customType\": 7", taskJson(204, 1, 5, 3)) + "," + questJson(205, "", taskJson(205, 1, 5, 3)),
         "", "\"hiddenQuestIds\": [205]");
    startGame();
    Ref<QuestMenuAssistant> assistant = QuestMenuViewController::assistant();
    assistant->updateCurrentlyDisplayedQuests();
    EXPECT_EQ(listed(), (std::vector<int>{203, 202})) << "guided first; version 2 waits for its board; 7 is no menu kind";
    board->version = 2;
    assistant->updateCurrentlyDisplayedQuests();
    EXPECT_EQ(listed().size(), 3u);
    EXPECT_TRUE(QuestMenuViewController::isShownQuest(*quest(201)));
    SingletonSlot<DialogServices>::reset();
}

TEST_F(QuestMenuTest, InTheTutorialOnlyTheTutorialQuestShowsWithoutAStamp) {
    loadPlainQuests(3, 0);
    Ref<QuestMenuAssistant> assistant = QuestMenuViewController::assistant();
    manager().postNotificationWithProgressedQuestTasks(Array::with({Value(task(102, 1))}).get());
    context().setTutorialQuest(quest(102));
    tutorial_->inTutorial = true;
    Ref<UITableView> table = make<UITableView>(Rect{{0, 0}, {320, 300}}, UITableView::StylePlain);
    EXPECT_EQ(assistant->tableViewNumberOfRowsInSection(*table, 0), 1);
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(assistant->tableViewCellForRowAtIndexPath(*table, {0, 0}));
    auto* view = dynamic_cast<QuestMenuRowView*>(cell->xibView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getQuest()->questId(), 102);
    EXPECT_FALSE(view->progressStampShown());

    tutorial_->inTutorial = false;
    EXPECT_EQ(assistant->tableViewNumberOfRowsInSection(*table, 0), 3);
    cell = cast<XibViewTableCell>(assistant->tableViewCellForRowAtIndexPath(*table, {0, 1}));
    view = dynamic_cast<QuestMenuRowView*>(cell->xibView());
    EXPECT_EQ(view->getQuest()->questId(), 102);
    EXPECT_TRUE(view->progressStampShown()) << "outside the tutorial the progressed quest is stamped";
}

TEST_F(QuestMenuTest, StampsFollowTheLatestProgressNotification) {
    load(questJson(301, "", taskJson(301, 1, 5, 3) + "," + taskJson(301, 2, 5, 3)) + "," + questJson(302, "", taskJson(302, 1, 5, 3)));
    startGame();
    Ref<QuestMenuAssistant> assistant = QuestMenuViewController::assistant();
    auto stamped = [&] {
        std::vector<int> ids;
        for (const Value& v : *assistant->progressedQuests()) ids.push_back(v.ptr<QuestBase>()->questId());
        return ids;
    };
    manager().postNotificationWithProgressedQuestTasks(Array::with({Value(task(301, 1)), Value(task(301, 2))}).get());
    EXPECT_EQ(stamped(), std::vector<int>{301}) << "two tasks of one quest stamp it once";
    manager().postNotificationWithStartedQuests(Array::with({Value(quest(302))}).get());
    EXPECT_EQ(stamped(), std::vector<int>{301}) << "other notifications keep the stamps";
    manager().postNotificationWithProgressedQuestTasks(Array::with({Value(task(302, 1))}).get());
    EXPECT_EQ(stamped(), std::vector<int>{302});
}

TEST_F(QuestMenuTest, CountdownTextsRoundUpInTheirUnit) {
    struct Case {
        int32_t seconds;
        const char* number;
        const char* unit;
    } cases[] = {{1, "1", "sec"},     {59, "59", "secs"},     {60, "1", "mins"},    {61, "2", "mins"},  {3599, "60", "mins"},
                 {3600, "1", "hours"}, {86399, "24", "hours"}, {86400, "1", "days"}, {86401, "2", "days"}};
    for (const Case& c : cases) {
        const quest_screens::CountdownText text = quest_screens::countdownText(c.seconds);
        EXPECT_EQ(text.number, c.number) << c.seconds;
        EXPECT_EQ(text.unit, c.unit) << c.seconds;
    }
}

TEST_F(QuestMenuTest, ARowWhoseCountdownEndsSwitchesToTheExpiredLookOnce) {
    load(questJson(401, "\"title\": \"Soon gone\", \"expirationTime\": " + std::to_string(context().now() + 2), taskJson(401, 1, 5, 3)));
    startGame();
    Ref<QuestMenuRowView> view = row(401);
    EXPECT_EQ(shownLayout(*view), view->unstartedQuestView().get());
    EXPECT_EQ(view->unstartedQuestTimeLabel()->text(), "2");
    EXPECT_EQ(view->unstartedQuestTimeUnitLabel()->text(), "secs");
    EXPECT_TRUE(view->timer());
    clock_->advance(1);
    RunLoop::main().runOnce();
    EXPECT_EQ(view->unstartedQuestTimeUnitLabel()->text(), "sec");
    clock_->advance(1);
    RunLoop::main().runOnce();
    EXPECT_EQ(shownLayout(*view), view->expiredQuestView().get());
    EXPECT_TRUE(view->expired());
    view->expiredQuestNameLabel()->setText("marked");
    clock_->advance(1);
    RunLoop::main().runOnce();
    EXPECT_EQ(view->expiredQuestNameLabel()->text(), "marked") << "switched once, not set up again";
}

TEST_F(QuestMenuTest, ATimeLimitedQuestNotStartedShowsNoCountdown) {
    load(questJson(402, "\"timeLimit\": 600", taskJson(402, 1, 5, 3)));
    startGame();
    ASSERT_FALSE(manager().isQuestStarted(*quest(402)));
    Ref<QuestMenuRowView> view = row(402);
    EXPECT_TRUE(view->unstartedQuestTimeView()->isHidden());
    EXPECT_FALSE(view->timer());
}

TEST_F(QuestMenuTest, RewardSlotsFollowTheTwoCurrencyAndRewardItemFlags) {
    load(questJson(501, "\"rewardFavorPoints\": 3, \"rewardCash\": 120, \"rewardFood\": 7, \"rewardExperience\": 20",
                   taskJson(501, 1, 5, 3)) + "," +
         questJson(502, "\"rewardFood\": 7, \"rewardSecondary\": 9", taskJson(502, 1, 5, 3)));
    startGame();
    manager().startQuest(*quest(501), false);
    manager().startQuest(*quest(502), false);
    struct Case {
        int questId;
        bool twoCurrencies;
        const char* cash;
        bool gemShown;
        const char* xp;
    } cases[] = {{501, false, "+3", false, "+20"}, {501, true, "+120", true, "+20"}, {502, true, "+7", false, ""}};
    for (const Case& c : cases) {
        ConfigManager::instance().setC_SHOW_QUEST_TWO_CURRENCY(c.twoCurrencies);
        Ref<QuestMenuRowView> view = row(c.questId);
        ASSERT_EQ(shownLayout(*view), view->timedQuestView().get());
        EXPECT_EQ(view->timedQuestCashLabel()->text(), c.cash) << c.questId << " " << c.twoCurrencies;
        EXPECT_EQ(!view->timedQuestGemLabel()->isHidden(), c.gemShown) << c.questId << " " << c.twoCurrencies;
        if (c.gemShown) EXPECT_EQ(view->timedQuestGemLabel()->text(), "+3");
        EXPECT_EQ(view->timedQuestXPLabel()->isHidden(), std::string(c.xp).empty());
        if (*c.xp) EXPECT_EQ(view->timedQuestXPLabel()->text(), c.xp);
    }
}

TEST_F(QuestMenuTest, BubblesFillGlowAndMoveTheBar) {
    Ref<UIView> bar = make<UIView>();
    bar->setFrame({{0, 5}, {120, 6}});
    Ref<UIView> bubbles = make<UIView>();
    bubbles->setFrame({{0, 0}, {120, 16}});
    // Bubble kinds by width: the pictures are 20 (empty), 22 (fill) and 30 (glow) wide.
    auto kinds = [&] {
        std::string out;
        for (const Ref<UIView>& v : bubbles->subviews())
            out += v->frame().size.width == 10 ? 'e' : v->frame().size.width == 11 ? 'f' : v->frame().size.width == 15 ? 'g' : '?';
        return out;
    };
    QuestHelper::setBarProgress(4, 1, bar.get(), bubbles.get());
    EXPECT_EQ(kinds(), "fgeee") << "the glow lies under the current bubble";
    EXPECT_EQ(bubbles->subviews()[2]->center(), (Point{40, 8}));
    EXPECT_EQ(bubbles->subviews()[1]->center(), (Point{40, 8}));
    EXPECT_EQ(bar->frame().origin.x, 40 - 120);
    EXPECT_EQ(bar->frame().origin.y, 5);

    QuestHelper::setBarProgress(4, 4, bar.get(), bubbles.get());
    EXPECT_EQ(kinds(), "ffff");
    EXPECT_EQ(bar->frame().origin.x, 0) << "the fill ends at the last bubble";

    QuestHelper::setBarProgress(1, 0, bar.get(), bubbles.get());
    EXPECT_TRUE(bubbles->subviews().empty()) << "one part has no spacing to divide";
    EXPECT_EQ(bar->frame().origin.x, 0);
}

TEST_F(QuestMenuTest, AvatarPositionsReadPastThePrefixOnly) {
    const std::pair<const char*, int32_t> cases[] = {{"[avatar]", 0}, {"[avatar]:", 0}, {"[avatar]:3", 3}, {"[avatar]:12x", 12}, {"", 0}};
    for (const auto& [icon, position] : cases) EXPECT_EQ(quest_screens::avatarPosition(icon), position) << icon;
}

TEST_F(QuestMenuTest, ExpirationFormatsTakeAnIntegerThenAText) {
    const std::pair<const char*, bool> cases[] = {{"Buy for %d %@", true},  {"%d%% off: %@", true}, {"%ld %@", true},
                                                  {"%@ %d", false},         {"%d", false},          {"%d %@ %@", false},
                                                  {"%s %@", false},         {"plain", false},       {"%d %@ %", false}};
    for (const auto& [text, ok] : cases) EXPECT_EQ(quest_screens::isIntegerThenTextFormat(text), ok) << text;
}

TEST_F(QuestMenuTest, TheMenuPageListsItsRowsAndCountsThemInItsHeader) {
    loadPlainQuests(3, 0);
    Ref<QuestMenuViewController> page = menuPage();
    ASSERT_TRUE(page);
    page->view();
    ASSERT_TRUE(page->questTableView());
    EXPECT_EQ(QuestMenuViewController::assistant()->master(), page.get());
    page->didJumpIntoPage();
    EXPECT_EQ(page->questName()->text(), "Quests (3)");
    EXPECT_FALSE(page->closeButton()->isHidden());
    page->dismissed();
    EXPECT_EQ(root_->jumps, std::vector<std::string>{"GameViewController 2"});
}

}  // namespace
