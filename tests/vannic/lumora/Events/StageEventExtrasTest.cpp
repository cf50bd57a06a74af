// What stands around the rules: boosts on the board, the reminders for the scheduler, the
// notices and the HUD button.

#include "base/PAL/StringFormats.h"
#include "tests/test_support/FakeGameControllerServices.h"
#include "tests/vannic/lumora/Events/StageEventsFixture.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/LocalNotifications/LocalNotificationScheduler.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/UIToolkit/ButtonHolder.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/lumora/Items/Item.h"

namespace {

// The game's items are never boosts; here item 700 is one, as another game's item layer
// would answer.
class BoostTestController : public StageEventBoostController {
public:
    bool isBoostItem(const ItemBase& item) const override { return item.id() == 700; }
};

class StageEventBoostsTest : public StageEventsTest {
protected:
    void SetUp() override {
        StageEventsTest::SetUp();
        loadEvent(stageEventJson(2, 2), runJson(0, 0, kStart));
        at(kStart + 100);
        stage().setBoostController(make<BoostTestController>());
        Ref<Item> boost = make<Item>();
        boost->setId(700);
        boost->setMaturity(600);
        boost->setFavorCost(8);
        Ref<Dictionary> items = context().items()->mutableCopy();
        items->setObject(Value(boost), Value("700"));
        context().setItems(items);
    }
    Ref<CellBase> cell(int32_t flags, int32_t startTime = 0) { return CellBase::cellWithX(3, 4, 700, startTime, flags); }
    StageEventBoostController& boosts() { return *stage().boostController(); }
};

TEST_F(StageEventBoostsTest, UnlockingChargesOnceAndMakesTheFirstRewardReadyAtOnce) {
    Ref<CellBase> locked = cell(CellBase::kLocked);
    EXPECT_FALSE(boosts().canCollectReward(locked.get()));
    EXPECT_FALSE(boosts().isWorking(locked.get()));
    boosts().unlockBoost(locked.get());
    EXPECT_FALSE(locked->isLocked());
    EXPECT_EQ(locked->startTime(), kStart + 100 - 600);
    EXPECT_EQ(boosts().secondsToMaturity(*locked), 0);
    EXPECT_EQ(context().userInfo()->favorAmount(), 42);
    EXPECT_EQ(context().userInfo()->totalSpentFavorPoints(), 0) << "a boost is no spending of the event's own";
    EXPECT_EQ(events(), std::vector<std::string>{"seucdce,3,4,700,501"});
    boosts().unlockBoost(locked.get());
    EXPECT_EQ(context().userInfo()->favorAmount(), 42);

    dropEvents();
    EXPECT_TRUE(boosts().canCollectReward(locked.get()));
    EXPECT_FALSE(boosts().isWorking(locked.get()));
    boosts().collectReward(locked.get());
    EXPECT_EQ(events(), std::vector<std::string>{"sebtcrce,3,4,700,501"});
    EXPECT_EQ(locked->startTime(), kStart + 100);
    EXPECT_TRUE(boosts().isWorking(locked.get()));
    boosts().collectReward(locked.get());
    EXPECT_EQ(events().size(), 1u) << "nothing to collect until it matures";
}

TEST_F(StageEventBoostsTest, AFertilizedBoostLosesTheBitAndAnswersNoOnce) {
    Ref<CellBase> fertilized = cell(CellBase::kFertilized, kStart - 1000);
    EXPECT_FALSE(boosts().canCollectReward(fertilized.get()));
    EXPECT_FALSE(fertilized->isFertilized());
    EXPECT_TRUE(boosts().canCollectReward(fertilized.get()));
}

TEST_F(StageEventBoostsTest, WithoutARunNothingIsDone) {
    context().setUserStageEventActivated(nullptr);
    Ref<CellBase> locked = cell(CellBase::kLocked);
    EXPECT_FALSE(boosts().isValidCell(locked.get()));
    EXPECT_FALSE(boosts().canUnlockBoost(locked.get()));
    boosts().unlockBoost(locked.get());
    EXPECT_TRUE(locked->isLocked());
    Ref<CellBase> open = cell(0, kStart - 1000);
    EXPECT_FALSE(boosts().canCollectReward(open.get()));
    EXPECT_FALSE(boosts().isWorking(open.get()));
    boosts().collectReward(open.get());
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(context().userInfo()->favorAmount(), 50);
    EXPECT_FALSE(boosts().isValidCell(nullptr));
}

// ---- reminders ----

std::string config(const LocalNotificationConfig& c) {
    return c.name.str() + "@" + std::to_string(c.timeInSeconds) + ":" + c.alertBody.str();
}

// A lead time as the reminders write it: the amount and the unit of the shared time texts.
std::string lead(int64_t seconds) {
    const Ref<Array> texts = StringFormats::maturityStrings(seconds);
    return texts->objectAtIndex(0).string().str() + " " + texts->objectAtIndex(1).string().str();
}

class StageEventRemindersTest : public StageEventsTest {
protected:
    std::vector<std::string> planned() {
        std::vector<std::string> out;
        for (const Ref<LocalNotificationConfig>& c : provider_->generateNotificationConfig()) out.push_back(config(*c));
        return out;
    }
    void loadWith(const std::string& run, const std::string& settings) {
        loadEvent(stageEventJson(3, 1, "\"activationEndTime\": " + std::to_string(kStart + 2 * kDay)), run, kDay, "\"favorAmount\": 50",
                  "\"stageEventLocalNotificationInfo\": {" + settings + "}");
    }
    Ref<StageEventLocalNotificationProvider> provider_ = make<StageEventLocalNotificationProvider>();
};

TEST_F(StageEventRemindersTest, EachKindIsPlannedFromItsSettingsWithTheSharedFields) {
    const std::string settings =
        R"json("remindActivateStageEvent": {"message": "Join within %@ %@ (100%)", "secsAhead": [3600, 300000]},
           "autoActivateStageEvent": {"message": "Starting soon"},
           "nextStageIsAvailable": {"message": "Next chapter"},
           "stageEventIsEnd": {"message": "Ends in %@ %@"})json";
    loadWith("", settings);
    at(kStart);
    EXPECT_EQ(planned(), (std::vector<std::string>{"remindActivateStageEvent@169200:Join within " + lead(3600) + " (100%)",
                                                   "autoActivateStageEvent@172800:Starting soon"}))
        << "a lead time beyond the window plans nothing; only %@ is filled";
    const std::vector<Ref<LocalNotificationConfig>> made = provider_->generateNotificationConfig();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made[0]->priority, 100.0f);
    EXPECT_EQ(made[0]->badgeNumber, 1);
    EXPECT_EQ(made[0]->alertAction, String(""));
    EXPECT_EQ(made[0]->provider, provider_.get());
    EXPECT_EQ(made[0]->userInfo->stringForKey("name"), String("remindActivateStageEvent"));
    EXPECT_EQ(made[0]->userInfo->count(), 1u);

    loadWith(runJson(0, 0, kStart), settings);
    at(kStart + 100);
    EXPECT_EQ(planned(), (std::vector<std::string>{"nextStageIsAvailable@86300:Next chapter", "stageEventIsEnd@259100:Ends in " + lead(0) + " "}))
        << "no lead times: one at the end; a missing argument fills the empty text";

    loadWith(runJson(1, 0, kStart), settings);
    at(kStart + 100);
    EXPECT_EQ(planned()[0], "nextStageIsAvailable@86300:Next chapter") << "a locked day reminds at its opening";
    loadWith(runJson(2, 0, kStart), settings);
    at(kStart + 2 * kDay + 100);
    EXPECT_EQ(planned(), std::vector<std::string>{"stageEventIsEnd@86300:Ends in " + lead(0) + " "}) << "the last day has no next";
    loadWith(runJson(2, 0, kStart), "");
    EXPECT_TRUE(planned().empty()) << "no settings, no reminders";
}

TEST_F(StageEventRemindersTest, TheEndReminderFillsOneTextAndTiesGoToTheLowerPriority) {
    loadWith(runJson(0, 0, kStart), R"("stageEventIsEnd": {"message": "%@ left", "secsAhead": [7200, 259200, 300000], "priority": 2},
                                       "nextStageIsAvailable": {"message": "Next", "priority": 1})");
    at(kStart);
    EXPECT_EQ(planned(), (std::vector<std::string>{"nextStageIsAvailable@86400:Next", "stageEventIsEnd@252000:" + lead(7200) + " left"}))
        << "kind 4 needs a delay above 0";

    Ref<LocalNotificationConfig> end = provider_->configWithName("stageEventIsEnd", "a", 10);
    Ref<LocalNotificationConfig> next = provider_->configWithName("nextStageIsAvailable", "b", 10);
    Ref<LocalNotificationConfig> other = provider_->configWithName("stageEventIsEnd", "c", 10);
    EXPECT_EQ(provider_->selectLocalNotificationConfigOnSamePriority(end, next), next);
    EXPECT_EQ(provider_->selectLocalNotificationConfigOnSamePriority(next, end), next);
    EXPECT_EQ(provider_->selectLocalNotificationConfigOnSamePriority(end, other), end) << "the first on a tie";

    // The scheduler asks the provider when two fall in the same hour.
    Ref<LocalNotificationScheduler> scheduler = make<LocalNotificationScheduler>();
    scheduler->registerNotificationProvider(provider_);
    loadWith(runJson(0, 0, kStart), R"("stageEventIsEnd": {"message": "end", "secsAhead": [172800], "priority": 2},
                                       "nextStageIsAvailable": {"message": "next", "priority": 1})");
    at(kStart);
    const std::vector<Ref<LocalNotificationConfig>> kept = scheduler->generateNotificationConfig();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->name, String("nextStageIsAvailable"));
}

TEST(StageEventTexts, OnlyPlaceholdersOfObjectsAreFilled) {
    struct Row {
        const char* text;
        std::initializer_list<String> arguments;
        const char* filled;
    } rows[] = {{"%@ and %@", {"a", "b"}, "a and b"},
                {"%d%s%n %@", {"x"}, "%d%s%n x"},
                {"%@%@%@", {"a"}, "a"},
                {"100%", {"a"}, "100%"},
                {"%%@", {"a"}, "%a"}};
    for (const Row& row : rows)
        EXPECT_EQ(StageEventLocalNotificationProvider::fillPlaceholders(row.text, row.arguments), String(row.filled)) << row.text;
}

// ---- notices and the HUD button ----

class StageEventNoticesTest : public StageEventsTest {
protected:
    void SetUp() override {
        StageEventsTest::SetUp();
        screenServices_->supportsNotices = true;
        SingletonSlot<GameControllerServices>::install(screenServices_);
        item_->setActionButton(make<Q7Button>());
        item_->setHeaderLabel(make<Q7Label>());
        notice_->setIconImage("notice.png");
    }
    String title() { return item_->actionButton()->titleForState(UIControl::StateNormal); }
    String image() { return item_->actionButton()->backgroundHolderForState(UIControl::StateNormal)->fullURL(); }
    void show() {
        item_->setHidden(true);
        item_->headerLabel()->setHidden(false);
        performSelector(&stage(), "handleNotice:forActiveNoticeItemView:", {Value(notice_), Value(item_)});
        EXPECT_TRUE(item_->headerLabel()->isHidden());
    }

    Ref<FakeGameControllerServices> screenServices_ = make<FakeGameControllerServices>();
    Ref<ActiveNoticeItemView> item_ = make<ActiveNoticeItemView>();
    Ref<StageEventNotice> notice_ = make<StageEventNotice>();
};

TEST_F(StageEventNoticesTest, TheHudButtonInvitesCountsDownAndOffersTheFinalOffer) {
    loadEvent(stageEventJson(2, 2), "");
    at(kStart);
    show();
    EXPECT_FALSE(item_->isHidden());
    EXPECT_EQ(item_->activeNotice().get(), notice_.get());
    EXPECT_EQ(image(), ImageUtil::hudImageUrlWithFileName("activate.png"));
    EXPECT_EQ(title(), String("Join"));

    ASSERT_TRUE(stage().handleActivateStageEventAction());
    show();
    EXPECT_EQ(image(), ImageUtil::hudImageUrlWithFileName("notice.png"));
    EXPECT_EQ(title(), StringFormats::stringWithTimeFormat(stage().eventEndTime() - kStart));

    at(stage().eventEndTime() + 5);
    show();
    EXPECT_EQ(image(), ImageUtil::hudImageUrlWithFileName("upsell.png"));
    EXPECT_EQ(title(), String("Last chance"));

    ASSERT_TRUE(stage().passUpsell());
    show();
    EXPECT_TRUE(item_->isHidden()) << "a finished run hides the button";
    EXPECT_FALSE(notice_->readyToShow());

    // Other notices are left to the screen, their count in the header too.
    Ref<ActiveNotice> other = make<ActiveNotice>();
    item_->setHidden(false);
    item_->headerLabel()->setHidden(false);
    performSelector(&stage(), "handleNotice:forActiveNoticeItemView:", {Value(other), Value(item_)});
    EXPECT_FALSE(item_->isHidden());
    EXPECT_FALSE(item_->headerLabel()->isHidden());
}

// A run left from another event, whatever became of it, is no run of the offered one: the
// button invites, no act of the new event is current, and activating starts the new event once.
TEST_F(StageEventNoticesTest, ARunOfAnotherEventLeavesTheOfferedOneToBeStartedAfresh) {
    const struct {
        const char* what;
        int completeState;
        int64_t created;
    } rows[] = {{"unfinished, in its days", 0, kStart - kDay},
                {"finished", 1, kStart - kDay},
                {"long over", 0, kStart - 100 * kDay}};
    for (const auto& row : rows) {
        loadEvent(stageEventJson(2, 2), runJson(1, 1, static_cast<int>(row.created), "\"completeState\": " + std::to_string(row.completeState)));
        run()->setEventId(400);
        at(kStart);
        EXPECT_TRUE(stage().hasStageEvent()) << row.what;
        EXPECT_FALSE(stage().getUserStageEventActivated()) << row.what;
        EXPECT_EQ(stage().currentStageEventQuestId(), -1) << row.what << ": no act of the new event";
        EXPECT_EQ(stage().eventEndTime(), 0) << row.what;
        show();
        EXPECT_FALSE(item_->isHidden()) << row.what;
        EXPECT_EQ(image(), ImageUtil::hudImageUrlWithFileName("activate.png")) << row.what;
        EXPECT_EQ(title(), String("Join")) << row.what << ": no countdown of the other run";

        ASSERT_TRUE(stage().handleActivateStageEventAction()) << row.what;
        EXPECT_EQ(events(), std::vector<std::string>{"sea,501,51"}) << row.what;
        EXPECT_EQ(run()->eventId(), 501) << row.what;
        EXPECT_EQ(indexes(), "0,0") << row.what;
        EXPECT_EQ(run()->completeState(), 0) << row.what;
        EXPECT_EQ(stage().currentStageEventQuestId(), 9901) << row.what << ": the new event's first act";
        EXPECT_FALSE(stage().handleActivateStageEventAction()) << row.what << ": started once";
    }
}

TEST_F(StageEventNoticesTest, TheNoticeHidesWhileNothingIsOfferedAndTheAutoStartIsRecorded) {
    loadEvent(stageEventJson(2, 2), "");
    at(kStart);
    EXPECT_TRUE(notice_->readyToShow());
    context().setActiveStageEvent(nullptr);
    EXPECT_FALSE(notice_->readyToShow());
    show();
    EXPECT_TRUE(item_->isHidden());

    Ref<StageEventCompletionNotice> completion =
        StageEventCompletionNotice::initWithDictionary(Dictionary::with({{Value("dayIndex"), Value(2)}}));
    EXPECT_EQ(valueForKey(*completion, "params").ptr<Dictionary>()->intForKey("dayIndex"), 2);
    EXPECT_EQ(completion->minLevel(), 0) << "the parameters are no notice fields";
}

}  // namespace
