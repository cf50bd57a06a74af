// The world-event rules: settling the two prize ladders once each, counting task
// increments, buying missing resources, the community refresh, the event queries and the
// menu's price and progress.

#include <numbers>

#include "base/platform/foundation/Bundle.h"
#include "tests/vannic/lumora/Events/WorldEventsFixture.h"
#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"
#include "vannic/lumora/Events/WorldEventPrizeItemViews.h"

namespace {

std::vector<std::string> prizeEvents(const std::vector<std::string>& all) {
    std::vector<std::string> prizes;
    for (const std::string& event : all)
        if (event.rfind("receiveWorldEventPrize,", 0) == 0) prizes.push_back(event);
    return prizes;
}

TEST_F(WorldEventsTest, APersonalLadderPaysEachReachedTierOnceAndRecordsWhatItGave) {
    struct Row {
        const char* name;
        const char* ladder;    // members of the event
        const char* received;  // completedUserRewards
        std::vector<std::string> dialogs;
        std::vector<std::string> stored;
        std::string after;
    } rows[] = {
        {"two of three tiers reached", R"("userCount": 25, "userThresholds": [10, 20, 30], "userRewards": [{"610": 1}, {"620": 2}, {"630": 1}])",
         "{}", {"prize 620 x2 at 20", "prize 610 x1 at 10"}, {"store 620 2", "store 610 1"}, "610:1,620:2"},
        {"the received item is taken from the highest tier first",
         R"("userCount": 20, "userThresholds": [10, 20], "userRewards": [{"610": 1}, {"610": 1}])", R"({"610": 1})",
         {"prize 610 x1 at 10"}, {"store 610 1"}, "610:2"},
        {"a tier partly received pays the rest", R"("userCount": 10, "userThresholds": [10], "userRewards": [{"610": 3}])",
         R"({"610": 1})", {"prize 610 x2 at 10"}, {"store 610 2"}, "610:3"},
        {"an empty prize hides the tiers below it",
         R"("userCount": 25, "userThresholds": [10, 20, 30], "userRewards": [{"610": 1}, {}, {"630": 1}])", "{}", {}, {}, ""},
        {"an unknown item is recorded only", R"("userCount": 12, "userThresholds": [10], "userRewards": [{"999": 2}])", "{}", {}, {},
         "999:2"},
        {"unequal ladders are read to the shorter",
         R"("userCount": 99, "userThresholds": [10, 20, 30], "userRewards": [{"610": 1}, {"620": 1}])", "{}",
         {"prize 620 x1 at 20", "prize 610 x1 at 10"}, {"store 620 1", "store 610 1"}, "610:1,620:1"},
        {"numbers in text count, other values are 0",
         R"("userCount": 10, "userThresholds": ["10", {"x": 1}], "userRewards": [{"610": "2"}, {"620": 1}])", "{}",
         {"prize 620 x1 at 0", "prize 610 x2 at 10"}, {"store 620 1", "store 610 2"}, "610:2,620:1"},
        {"nothing reached", R"("userCount": 9, "userThresholds": [10], "userRewards": [{"610": 1}])", "{}", {}, {}, ""},
        {"no ladder", R"("userCount": 9)", "{}", {}, {}, ""},
    };
    for (const Row& row : rows) {
        loadWorld(worldEventJson(std::string(row.ladder) + R"(, "completedUserRewards": )" + row.received));
        worlds_->shown.clear();
        worlds().checkRewards();
        EXPECT_EQ(worlds_->shown, row.dialogs) << row.name;
        EXPECT_EQ(boards_->calls, row.stored) << row.name;
        EXPECT_EQ(prizeEvents(events()).size(), row.dialogs.size()) << row.name;
        EXPECT_EQ(received(active()->completedUserRewards().get()), row.after) << row.name;
        EXPECT_EQ(received(active()->completedCommunityRewards().get()), "") << row.name;

        worlds_->shown.clear();
        boards_->calls.clear();
        dropEvents();
        worlds().checkRewards();
        EXPECT_TRUE(worlds_->shown.empty() && boards_->calls.empty() && events().empty()) << row.name << ": paid twice";
    }
}

TEST_F(WorldEventsTest, APrizesChangeEventCarriesTheTierItsCountAndTheCommunityFlag) {
    loadWorld(worldEventJson(R"("userCount": 20, "userThresholds": [10, 20], "userRewards": [{"610": 1}, {"610": 1}],
                                "completedUserRewards": {"610": 1}, "communityThresholds": [100], "communityRewards": [{"620": 4}])"),
              "\"activeWorldEventCommunityCount\": " + communityJson(77, 150.9));
    worlds().checkRewards();
    EXPECT_EQ(prizeEvents(events()), (std::vector<std::string>{"receiveWorldEventPrize,77,10,20,610,0,1",
                                                               "receiveWorldEventPrize,77,100,20,620,1,4"}));
    EXPECT_EQ(worlds_->shown.back(), "prize 620 x4 at 100 community");
    EXPECT_EQ(received(active()->completedCommunityRewards().get()), "620:4");
    EXPECT_TRUE(api_->methods.empty()) << "the held count is of the active event";
}

TEST_F(WorldEventsTest, CommunityPrizesWaitForTheEntryCountAndTheHomeBoard) {
    loadWorld(worldEventJson(R"("userCount": 14, "communityThresholds": [100, 200], "communityRewards": [{"620": 1}, {"630": 1}])"),
              "\"activeWorldEventCommunityCount\": " + communityJson(77, 5000));
    worlds().checkRewards();
    EXPECT_TRUE(worlds_->shown.empty()) << "below the entry count of 15";

    active()->setUserCount(15);
    useBoard(2);
    worlds().checkRewards();
    EXPECT_TRUE(worlds_->shown.empty()) << "another board version settles nothing";

    useBoard(1);
    worlds().checkRewards();
    EXPECT_EQ(worlds_->shown, (std::vector<std::string>{"prize 630 x1 at 200 community", "prize 620 x1 at 100 community"}));
}

TEST_F(WorldEventsTest, APreviousEventIsSettledOnceItHasEndedAndAFutureEventNotYet) {
    const std::string previous =
        worldEventJson(R"("userCount": 30, "userThresholds": [10], "userRewards": [{"610": 2}])", 70, 1600000000, kWorldStart + 50);
    loadWorld(worldEventJson(R"("userCount": 10, "userThresholds": [10], "userRewards": [{"620": 1}])", 77, kWorldStart + 1000),
              "\"previousWorldEvent\": " + previous);
    worlds().checkRewards();
    EXPECT_EQ(worlds_->shown, std::vector<std::string>{"prize 610 x2 at 10"}) << "the active event has not started";
    EXPECT_EQ(prizeEvents(events()), std::vector<std::string>{"receiveWorldEventPrize,70,10,30,610,0,2"});
    worlds().checkRewards();
    EXPECT_EQ(worlds_->shown.size(), 1u);

    loadWorld(worldEventJson(), "\"previousWorldEvent\": " + previous);
    at(kWorldStart + 10);
    worlds().checkRewards();
    EXPECT_TRUE(worlds_->shown.size() == 1) << "a previous event still counting is not settled";
}

TEST_F(WorldEventsTest, OnlyTheEventsTaskTypeAndItemCountAndCrossingTheEntryCountTellsOnce) {
    loadWorld(worldEventJson(R"("userCount": 10)"));
    const Ref<ItemBase> resource = ItemBase::loadById(600), other = ItemBase::loadById(610);
    worlds().incrementTasksOfType(11, resource.get(), 3);
    worlds().incrementTasksOfType(10, other.get(), 3);
    worlds().incrementTasksOfType(10, nullptr, 3);
    EXPECT_EQ(active()->userCount(), 10);
    worlds().incrementTasksOfType(10, resource.get(), 4);
    EXPECT_EQ(active()->userCount(), 14);
    EXPECT_TRUE(worlds_->shown.empty());
    worlds().incrementTasksOfType(10, resource.get(), 2);
    worlds().incrementTasksOfType(10, resource.get(), 2);
    EXPECT_EQ(active()->userCount(), 18);
    EXPECT_EQ(worlds_->shown, std::vector<std::string>{"eligible 77"});

    loadWorld(worldEventJson(R"("itemId": 0, "userCount": 0)"));
    worlds().incrementTasksOfType(10, other.get(), 1);
    worlds().incrementTasksOfType(10, nullptr, 1);
    EXPECT_EQ(active()->userCount(), 2) << "an event of no item counts every item and none";

    active()->setMinLevel(2);
    worlds().incrementTasksOfType(10, other.get(), 1);
    EXPECT_EQ(active()->userCount(), 2) << "below the event's level the event is not running";
}

TEST_F(WorldEventsTest, ACountedIncrementSettlesAtOnceThroughTheGameScreensReport) {
    loadWorld(worldEventJson(R"("userCount": 9, "userThresholds": [10], "userRewards": [{"610": 1}])"));
    SingletonSlot<GameScreenServices>::install(make<LumoraGameScreenServices>());
    GameScreenServices::instance().questTaskIncremented(10, ItemBase::loadById(600).get(), 1);
    EXPECT_EQ(active()->userCount(), 10);
    EXPECT_EQ(worlds_->shown, std::vector<std::string>{"prize 610 x1 at 10"});
}

TEST_F(WorldEventsTest, BuyingStoresTheResourceOrCountsItAndPaysTheTierAtTheNextCheck) {
    loadWorld(worldEventJson(R"("userCount": 12, "userThresholds": [20], "userRewards": [{"610": 1}])"));
    ASSERT_TRUE(worlds().buyWorldEventResources(8, 6, 20));
    EXPECT_EQ(events(), std::vector<std::string>{"buyWorldEventResource,77,20,600,6,8"});
    EXPECT_EQ(context().userInfo()->favorAmount(), 44);
    EXPECT_EQ(boards_->calls, std::vector<std::string>{"store 600 8"});
    EXPECT_EQ(active()->userCount(), 12) << "a stored resource counts through the quest report";

    loadWorld(worldEventJson(R"("taskType": 12, "userCount": 12, "userThresholds": [20], "userRewards": [{"610": 1}])"));
    ASSERT_TRUE(worlds().buyWorldEventResources(8, 6, 20));
    EXPECT_EQ(events(), std::vector<std::string>{"buyWorldEventResource,77,20,-1,6,8"});
    EXPECT_EQ(active()->userCount(), 20);
    EXPECT_TRUE(boards_->calls.empty());
    EXPECT_TRUE(worlds_->shown.empty()) << "the purchase itself settles nothing";
    worlds().checkRewards();
    EXPECT_EQ(worlds_->shown, std::vector<std::string>{"prize 610 x1 at 20"});

    loadWorld(worldEventJson(R"("taskType": 12, "userCount": 12)"), "", "\"favorAmount\": 5");
    EXPECT_FALSE(worlds().buyWorldEventResources(8, 6, 20));
    EXPECT_EQ(active()->userCount(), 12);
    EXPECT_EQ(context().userInfo()->favorAmount(), 5);
    for (const std::string& event : events()) EXPECT_EQ(event.rfind("buyWorldEventResource", 0), std::string::npos) << event;
}

TEST_F(WorldEventsTest, ACountHeldForAnotherEventAsksTheServerOnceAndAnswersTheHeldCount) {
    loadWorld(worldEventJson(), "\"activeWorldEventCommunityCount\": " + communityJson(76, 321));
    EXPECT_EQ(worlds().getActiveWorldEventCommunityCount(), 321);
    EXPECT_EQ(worlds().getActiveWorldEventCommunityCount(), 321);
    worlds().checkRewards();
    EXPECT_EQ(api_->methods, std::vector<std::string>{"getActiveWorldEvent"});

    int refreshed = 0;
    ObserverToken heard = NotificationCenter::defaultCenter().observe("refreshWorldEvent", nullptr, [&](const Notification&) { ++refreshed; });
    worlds().updatedWorldEvent(Value());
    EXPECT_EQ(refreshed, 1);
    worlds().getActiveWorldEventCommunityCount();
    EXPECT_EQ(api_->methods.size(), 2u) << "the answer came: a stale count asks again";
}

TEST_F(WorldEventsTest, QueriesFollowTheClockTheLevelAndTheInfo) {
    loadWorld(worldEventJson(R"("userCount": 40, "userThresholds": [10, 40], "userRewards": [{"610": 1}, {"620": 1}],
                                "communityThresholds": [100], "communityRewards": [{"630": 1}])"),
              "\"activeWorldEventCommunityCount\": " + communityJson(77, 100));
    const Ref<WorldEvent> event = active();
    struct Row {
        int64_t time;
        int64_t level;
        bool active, ended;
    } rows[] = {{kWorldStart - 1, 10, false, false}, {kWorldStart, 10, true, false}, {kWorldEnd, 10, true, true},
                {kWorldEnd + 1, 10, false, true},     {kWorldEnd, 0, false, false}};
    for (const Row& row : rows) {
        EXPECT_EQ(event->isActiveAt(row.time, row.level), row.active) << row.time << " " << row.level;
        EXPECT_EQ(event->isEndedAt(row.time, row.level), row.ended) << row.time << " " << row.level;
    }
    EXPECT_TRUE(worlds().isActiveWorldEvent(77));
    EXPECT_FALSE(worlds().isActiveWorldEvent(0));
    EXPECT_TRUE(worlds().isItemForWorldEvent(600));
    EXPECT_TRUE(worlds().isItemForFinishedWorldEvent(600));
    event->setUserCount(39);
    EXPECT_FALSE(worlds().isItemForFinishedWorldEvent(600));
    event->setCommunityThresholds(Array::array());
    event->setUserCount(99);
    EXPECT_FALSE(event->isFinished()) << "an empty ladder is never finished";

    EXPECT_EQ(event->getWorldEventTitle().str(), "Harvest Moon");
    EXPECT_NE(event->getBackgroundImageUrl().str().find("worldevent"), std::string::npos);
    EXPECT_NE(event->getBackgroundImageUrl().str().find("moon.png"), std::string::npos);
    EXPECT_TRUE(event->getBackgroundImageUrl("prizeUnlockedBackgroundImageName").isNil());
    EXPECT_TRUE(event->getBackgroundImageUrl("missing").isNil());
    EXPECT_NE(event->getResourceIconUrl().str().find("acorn.png"), std::string::npos) << "the resource item's picture";
    event->setItemId(999);
    EXPECT_EQ(event->getResourceIconUrl().str(), "");
    EXPECT_TRUE(worlds().handleShowWorldEventAction());
    context().setActiveWorldEvent(nullptr);
    EXPECT_FALSE(worlds().handleShowWorldEventAction());
    EXPECT_EQ(worlds_->shown, std::vector<std::string>{"menu"});
}

TEST(WorldEventPrices, AMissingSegmentCostsItsShareOfTheScheduleRoundedUp) {
    struct Row {
        double schedule;
        int64_t threshold, previous, count, itemFavorCost;
        int64_t price, missing;
    } rows[] = {
        {10, 20, 10, 15, 0, 5, 5},   // half the segment: half the schedule
        {7, 30, 20, 21, 0, 7, 9},    // 6.3 rounds up
        {0, 20, 10, 15, 3, 15, 5},   // no schedule: the resource's price per unit
        {-4, 20, 10, 19, 3, 3, 1},
        {0, 20, 10, 15, 0, 0, 0},    // neither: no price
        {10, 10, 10, 5, 3, 0, 0},    // an empty segment
        {10, 20, 30, 5, 3, 0, 0},    // thresholds out of order
        {10, 20, 10, 20, 3, 0, 0},   // reached
    };
    for (const Row& row : rows) {
        int64_t missing = -1;
        EXPECT_EQ(WorldEventManagerBase::resourcePrice(row.schedule, row.threshold, row.previous, row.count, row.itemFavorCost, &missing),
                  row.price)
            << row.schedule << " " << row.threshold << " " << row.previous << " " << row.count;
        EXPECT_EQ(missing, row.missing) << row.schedule << " " << row.threshold;
    }
}

TEST(WorldEventPrices, TheOverallBarGivesTheFirstTierHalfACell) {
    Ref<Array> three = JsonParser::parseWithString("[10, 20, 30]").as<Array>();
    struct Row {
        int64_t count;
        float progress;
    } rows[] = {{0, 0}, {5, 0.1f}, {10, 0.2f}, {15, 0.4f}, {20, 0.6f}, {25, 0.8f}, {30, 1}, {99, 1}};
    for (const Row& row : rows)
        EXPECT_NEAR(WorldEventManagerBase::overallProgress(three.get(), 3, row.count), row.progress, 1e-6) << row.count;
    Ref<Array> flat = JsonParser::parseWithString("[10, 10, 30]").as<Array>();
    EXPECT_NEAR(WorldEventManagerBase::overallProgress(flat.get(), 3, 10), 0.6f, 1e-6) << "equal thresholds divide by nothing";
    EXPECT_EQ(WorldEventManagerBase::overallProgress(nullptr, 0, 10), 0);
}

TEST(WorldEventDialogTexts, ThePrizeTextFillsOnlyItsNameAndTheClockCountsWholeDays) {
    struct Row {
        const char* text;
        const char* shown;
    } rows[] = {{"You won a %@!", "You won a Lamp!"}, {"%d%% of %@ %s %@", "%d%% of Lamp %s %@"}, {"No name", "No name"}, {"%@", "Lamp"}};
    for (const Row& row : rows) EXPECT_EQ(WorldEventPrizeUnlockedDialogView::fillName(row.text, "Lamp").str(), row.shown) << row.text;

    // Without the application's texts the day words stay their keys.
    struct Clock {
        int64_t remaining;
        const char *days, *hours, *minutes, *seconds;
    } clocks[] = {{86400, "1 S_BASE_DAY", "00", "00", "00"}, {2 * 86400 + 3 * 3600 + 4 * 60 + 5, "2 S_BASE_DAYS", "03", "04", "05"},
                  {59, "0 S_BASE_DAYS", "00", "00", "59"}, {-5, "0 S_BASE_DAYS", "00", "00", "00"}};
    for (const Clock& row : clocks) {
        const WorldEventMenuDialogView::Clock clock = WorldEventMenuDialogView::clockFor(row.remaining);
        EXPECT_EQ(clock.days.str(), row.days) << row.remaining;
        EXPECT_EQ(clock.hours.str(), row.hours) << row.remaining;
        EXPECT_EQ(clock.minutes.str(), row.minutes) << row.remaining;
        EXPECT_EQ(clock.seconds.str(), row.seconds) << row.remaining;
    }
}

TEST_F(WorldEventsTest, AContestNoticeOpensItsDialogWithTheSidePictureAndSubtitle) {
    load("", "", "", kWorldItems,
         R"("mandatoryNotices": [{"type": "ContestNotice", "headerText": "Biggest harvest", "subTitle": "Ends Sunday", "sideImageUrl": "trophy.png"}])");
    const Ref<Array> notices = context().mandatoryNotices();
    ASSERT_TRUE(notices && notices->count() == 1);
    const Ref<DisplayNotice> notice = notices->objectAtIndex(0).as<DisplayNotice>();
    ASSERT_TRUE(dynamic_cast<ContestNotice*>(notice.get())) << "the server names the class";
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/framework/Notices/resources");  // the dynamic dialog's layout
    const Ref<DynamicDialogViewBase> dialog = DynamicDialogViewBase::dialogForNotice(notice);
    Bundle::setMainBundlePath("");
    auto* contest = dynamic_cast<ContestDialogView*>(dialog.get());
    ASSERT_TRUE(contest);
    contest->refresh();
    ASSERT_TRUE(contest->subTitle());
    EXPECT_EQ(contest->subTitle()->text().str(), "Ends Sunday");
    EXPECT_FALSE(contest->subTitle()->isHidden());
    ASSERT_TRUE(contest->sideImageView());
    EXPECT_FALSE(contest->sideImageView()->isHidden());
}

TEST_F(WorldEventsTest, TheEligibilityNoticeNamesTheEventAndItsButtonOpensTheMenu) {
    loadWorld(worldEventJson(R"("info": {"titleText": "Harvest Moon", "eligibleSubHeaderText": "You're in", "eligibleText": "The valley is open"})"));
    Bundle::setMainBundlePath(EVENT_RESOURCES);
    const Ref<WorldEventPrizeEligibilityNoticeDialogView> notice = WorldEventPrizeEligibilityNoticeDialogView::dialogWithWorldEvent(active());
    Bundle::setMainBundlePath("");
    ASSERT_TRUE(notice->titleLabel() && notice->subHeaderLabel() && notice->descriptionLabel());
    EXPECT_EQ(notice->titleLabel()->text().str(), "Harvest Moon");
    EXPECT_EQ(notice->subHeaderLabel()->text().str(), "You're in");
    EXPECT_EQ(notice->descriptionLabel()->text().str(), "The valley is open");
    notice->viewProgressButtonTapped(nullptr);
    EXPECT_EQ(worlds_->shown, std::vector<std::string>{"menu"}) << "the game opens the menu";
}

// A row's purchase, written down.
class RecordingRowDelegate : public WorldEventIndividualPrizeItemViewDelegate {
public:
    std::vector<std::string> bought;
    void buyWorldEventResources(int32_t count, int64_t favorCost, int32_t threshold) override {
        bought.push_back(std::to_string(count) + " for " + std::to_string(favorCost) + " at " + std::to_string(threshold));
    }
};

TEST_F(WorldEventsTest, APersonalRowPricesOnlyTheTierUnderWayAndBuysItsMissingResources) {
    struct Row {
        const char* name;
        const char* schedule;
        int resourceFavorCost;
        int tier;
        int missing;
        int price;  // 0: no buy button
    } rows[] = {
        {"the tier under way, at the schedule's price", "[0, 6, 0]", 3, 1, 13, 6},
        {"no schedule price: the span at the resource's favor cost", "[0, 0, 0]", 3, 1, 13, 39},
        {"no schedule price and a free resource: nothing to buy", "[0, 0, 0]", 0, 1, 0, 0},
        {"a complete tier", "[6, 6, 6]", 3, 0, 0, 0},
        {"a locked tier", "[6, 6, 6]", 3, 2, 0, 0},
    };
    for (const Row& row : rows) {
        loadWorld(worldEventJson(std::string(R"("userCount": 12, "userThresholds": [10, 25, 40], "userRewards": [{"610": 1}, {"620": 2}, {"630": 1}],)") +
                                 R"("instantCompleteFavorSchedule": )" + row.schedule));
        ItemBase::loadById(600)->setFavorCost(row.resourceFavorCost);
        Ref<WorldEventIndividualPrizeItemView> prize = make<WorldEventIndividualPrizeItemView>();
        RecordingRowDelegate delegate;
        prize->setDelegate(&delegate);
        prize->setEvent(active());
        prize->setIndex(row.tier);
        prize->refresh();
        EXPECT_EQ(prize->favorToCharge(), row.price) << row.name;
        EXPECT_EQ(prize->numResourcesToBuy(), row.missing) << row.name;
        if (row.price == 0) continue;
        prize->buyButtonPressed(nullptr);
        EXPECT_EQ(delegate.bought, std::vector<std::string>{std::to_string(row.missing) + " for " + std::to_string(row.price) + " at 25"})
            << row.name;
    }
}

TEST_F(WorldEventsTest, ACommunityRowStaysLockedUntilThePlayerJoinsAndRingsItsShareOfTheTier) {
    const std::string event = R"("communityThresholds": [100, 500], "communityRewards": [{"610": 1}, {"620": 1}], "userCount": )";
    struct Row {
        const char* name;
        int userCount;
        int tier;
        float progress;
    } rows[] = {
        {"below the entry count, past the tier", 12, 0, 0},
        {"joined, the first tier complete", 20, 0, 1},
        {"joined, half-way through the second", 20, 1, 0.5f},
    };
    for (const Row& row : rows) {
        loadWorld(worldEventJson(event + std::to_string(row.userCount)), "\"activeWorldEventCommunityCount\": " + communityJson(77, 300));
        Ref<WorldEventCommunityPrizeItemView> prize = make<WorldEventCommunityPrizeItemView>();
        prize->setProgressBarView(make<UIView>(Rect{{0, 0}, {60, 60}}));
        prize->setEvent(active());
        prize->setIndex(row.tier);
        prize->refresh();
        EXPECT_FLOAT_EQ(prize->progress(), row.progress) << row.name;
        ASSERT_TRUE(prize->shapeLayer()) << row.name;
        const WorldEventRingLayer& ring = *prize->shapeLayer();
        EXPECT_DOUBLE_EQ(ring.radius, 30 - prize->progressBarOffset()) << row.name;
        EXPECT_NEAR(ring.endAngle - ring.startAngle, 2 * std::numbers::pi * row.progress, 1e-6) << "the ring sweeps its share from the bottom";
        EXPECT_EQ(prize->progressBarView()->layer()->sublayers().size(), 1u) << "each refresh replaces the ring";
        prize->setProgress(0.25f);
        EXPECT_EQ(prize->progressBarView()->layer()->sublayers().size(), 1u);
    }
    EXPECT_EQ(make<WorldEventCommunityPrizeItemView>()->resourceTextFromCount(300, 100, 5000), "5,000") << "the game shows the next threshold";
    EXPECT_EQ(make<WorldEventCommunityPrizeItemViewBase>()->resourceTextFromCount(300, 100, 5000), "300/5,000");
}

}  // namespace
