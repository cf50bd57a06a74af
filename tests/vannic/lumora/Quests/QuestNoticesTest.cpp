// When the queued quest dialogs may show, and which queued notices count as the same.

#include <gtest/gtest.h>

#include "tests/test_support/FakeGameControllerServices.h"
#include "tests/vannic/lumora/Quests/QuestsFixture.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"

namespace questnotices_test {

class SwitchTutorial : public TutorialHelper {
public:
    bool inTutorial = false;
    bool isUserInTutorial() override { return inTutorial; }
};

class CompletionGateScreen : public RecordingQuestGameScreen {
public:
    bool allow = false;
    bool shouldShowQuestCompletionNotice(const Ref<Object>&) override { return allow; }
};

class QuestNoticesTest : public QuestsTest {
protected:
    void SetUp() override {
        QuestsTest::SetUp();
        screen_ = gate_;
        SingletonSlot<GameScreenServices>::install(gate_);
        game_->supportsNotices = true;
        SingletonSlot<GameControllerServices>::install(game_);
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        TavrelApi::instance().setIsOnline(true);
    }
    void TearDown() override {
        TavrelApi::instance().setIsOnline(true);
        QuestsTest::TearDown();
    }
    template <class Notice>
    Ref<Notice> noticeFor(int questId) {
        Ref<Notice> notice = make<Notice>();
        notice->initWithQuest(QuestBase::loadById(questId));
        return notice;
    }
    void advanceTo(int32_t serverTime) { clock_->set(clock_->now() + (serverTime - context().now())); }

    Ref<CompletionGateScreen> gate_ = make<CompletionGateScreen>();
    Ref<FakeGameControllerServices> game_ = make<FakeGameControllerServices>();
    Ref<SwitchTutorial> tutorial_ = make<SwitchTutorial>();
};

TEST_F(QuestNoticesTest, AnIntroWaitsItsDelayAndShowsOnlyAfterTheFollowingSecond) {
    load(questJson(1, R"("introView": {"delay": 5}, "boardVersion": 3)"), "", R"("questIntroDialogDelay": 40)");
    const int32_t made = context().now();
    Ref<QuestIntroNotice> notice = noticeFor<QuestIntroNotice>(1);
    EXPECT_EQ(notice->introViewDelay(), 5);
    EXPECT_EQ(notice->timeCreated(), made);
    EXPECT_EQ(notice->boardVersion(), 3);
    advanceTo(made + 5);
    EXPECT_FALSE(notice->readyToShow());
    advanceTo(made + 6);
    EXPECT_TRUE(notice->readyToShow());
}

TEST_F(QuestNoticesTest, AnIntroWithoutDelayWaitsTheConstantsDelay) {
    struct Row {
        const char* constants;
        int expectedDelay;
    } rows[] = {{R"("questIntroDialogDelay": 40)", 40}, {R"("questIntroDialogDelay": 0)", 0}};
    for (const Row& row : rows) {
        load(questJson(1, R"("introView": {"mandatory": true})"), "", row.constants);
        const int32_t made = context().now();
        Ref<QuestIntroNotice> notice = noticeFor<QuestIntroNotice>(1);
        EXPECT_EQ(notice->introViewDelay(), row.expectedDelay) << row.constants;
        EXPECT_FALSE(notice->readyToShow()) << row.constants;
        advanceTo(made + row.expectedDelay + 1);
        EXPECT_TRUE(notice->readyToShow()) << row.constants;
    }
}

TEST_F(QuestNoticesTest, AnIntroHeldBackWhileHiddenOrOfflineBecomesReadyUnchanged) {
    load(questJson(1, R"("introView": {"delay": 1})"), "", R"("hiddenQuestIds": [1])");
    Ref<QuestIntroNotice> notice = noticeFor<QuestIntroNotice>(1);
    advanceTo(notice->timeCreated() + 10);
    EXPECT_FALSE(notice->readyToShow());  // hidden
    load(questJson(1, R"("introView": {"delay": 1})"), "", R"("hiddenQuestIds": [])");
    TavrelApi::instance().setIsOnline(false);
    EXPECT_FALSE(notice->readyToShow());
    TavrelApi::instance().setIsOnline(true);
    EXPECT_TRUE(notice->readyToShow());
    tutorial_->inTutorial = true;
    EXPECT_FALSE(notice->readyToShow());
}

TEST_F(QuestNoticesTest, ACompletionAsksOnlyTheGameScreen) {
    load(questJson(1));
    Ref<QuestCompletionNotice> notice = noticeFor<QuestCompletionNotice>(1);
    tutorial_->inTutorial = true;
    game_->supportsNotices = false;
    EXPECT_FALSE(notice->readyToShow());
    gate_->allow = true;
    EXPECT_TRUE(notice->readyToShow());
}

TEST_F(QuestNoticesTest, DuplicatesAreNoticesOfTheSameKindForTheSameQuest) {
    load(questJson(1) + "," + questJson(2));
    Mutable<Array> queue = Array::mutableArray();
    queue->addObject(Value(noticeFor<QuestCompletionNotice>(1)));
    queue->addObject(Value(noticeFor<QuestIntroNotice>(2)));
    context().setMandatoryNotices(queue);
    EXPECT_FALSE(QuestNotice::isDuplicateQuestNotice(*noticeFor<QuestIntroNotice>(1)));
    EXPECT_TRUE(QuestNotice::isDuplicateQuestNotice(*noticeFor<QuestCompletionNotice>(1)));
    EXPECT_TRUE(QuestNotice::isDuplicateQuestNotice(*noticeFor<QuestIntroNotice>(2)));
    // A plain quest notice matches either kind.
    EXPECT_TRUE(QuestNotice::isDuplicateQuestNotice(*noticeFor<QuestNotice>(1)));
}

}  // namespace questnotices_test
