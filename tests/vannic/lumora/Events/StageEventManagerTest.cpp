// The stage-event rules: lookups of the records, activation and its date, the day clock,
// completing, skipping, unlocking, the final offer, prices, rewards and the notices queued.

#include "tests/vannic/lumora/Events/StageEventsFixture.h"

namespace {

TEST_F(StageEventsTest, LookupsAnswerMinusOneAndNilOutsideTheirListsAndPricesCountOnlyThePremiumItem) {
    loadEvent(stageEventJson(2, 2), runJson(0, 0, kStart));
    Ref<StageEvent> event = cast<StageEvent>(context().activeStageEvent());
    ASSERT_TRUE(event);
    EXPECT_EQ(event->numOfDays(), 2);
    for (int index : {-1, 2}) {
        EXPECT_EQ(event->dayId(index), -1) << index;
        EXPECT_FALSE(event->day(index)) << index;
        EXPECT_EQ(event->day(0)->challengeId(index), -1) << index;
        EXPECT_FALSE(event->day(0)->challenge(index)) << index;
    }
    EXPECT_EQ(event->dayIndex(12), 1);
    EXPECT_EQ(event->dayIndex(99), -1);
    EXPECT_EQ(event->day(1)->challengeIndex(202), 1);
    EXPECT_EQ(event->day(1)->challenge(1)->id(), 202);
    EXPECT_EQ(run()->unlockedDayIndex(), 0) << "a fresh run has day 0 unlocked";
    EXPECT_EQ(make<StageEventUser>()->unlockedDayIndex(), 0);

    struct Row {
        const char* cost;
        int64_t price;
    } rows[] = {{R"({"1402": 3})", 0}, {R"({"1402": 3, "1401": 4, "abc": 1})", 4}, {R"({"999": 8, "1401": "6"})", 6}, {"{}", 0}};
    for (const Row& row : rows)
        EXPECT_EQ(StageEventManager::favorCostFromDictionary(JsonParser::parseWithString(row.cost).as<Dictionary>().get()), row.price)
            << row.cost;
    EXPECT_EQ(StageEventManager::favorCostFromDictionary(nullptr), 0);
}

TEST_F(StageEventsTest, ActivationDatesTheRunToMidnightInTheEventsZoneAndToTheWindowsEnd) {
    struct Row {
        int dayLength;
        int64_t now;
        int activationEnd;
        int created;
    } rows[] = {
        {kDay, 1700000000, 2000000000, 1699948800},  // 2023-11-14 14:13 PST
        {kDay, 1710097200, 2000000000, 1710057600},  // the day clocks go forward
        {3600, 1700000000, 2000000000, 1700000000},  // other day lengths keep the time
        {kDay, 1999999990, 1800003600, 1800000000},  // late: the window's end, rounded
    };
    for (const Row& row : rows) {
        loadEvent(stageEventJson(3, 2, "\"activationEndTime\": " + std::to_string(row.activationEnd)), "", row.dayLength);
        context().setUserStageEventActivated(nullptr);  // the last row's run
        at(row.now);
        ASSERT_TRUE(stage().getActiveStageEvent()) << row.now;
        ASSERT_FALSE(stage().getUserStageEventActivated()) << row.now;
        ASSERT_TRUE(stage().handleActivateStageEventAction()) << row.now;
        ASSERT_TRUE(run());
        EXPECT_EQ(run()->createdTime(), row.created) << row.now;
        EXPECT_EQ(run()->userId(), 7);
        EXPECT_EQ(run()->eventId(), 501);
        EXPECT_EQ(run()->groupId(), 51);
        EXPECT_EQ(indexes(), "0,0");
        EXPECT_EQ(run()->completeState(), 0);
        EXPECT_EQ(events(), std::vector<std::string>{"sea,501,51"}) << "the event carries the moment of the action";
        EXPECT_EQ(context().changeEvents()->objectAtIndex(0).ptr<ChangeEvent>()->time, row.now);
        EXPECT_FALSE(stage().handleActivateStageEventAction()) << "a run is started once";
    }
}

TEST_F(StageEventsTest, TheDayClockOpensDaysOnTimeOrWhenBoughtAndDayZeroIsNeverLocked) {
    struct Row {
        int dayIndex;
        int unlocked;
        int64_t now;
        int64_t secondsLeft;
    } rows[] = {
        {0, 0, kStart - 50, 0},                // day 0, even before the run's start
        {1, 0, kStart + kDay - 30, 30},        // day 1 opens a day after the start
        {1, 0, kStart + kDay, 0},
        {2, 2, kStart + kDay, 0},              // bought early
        {3, 2, kStart + 2 * kDay, kDay},       // the next day is locked again
    };
    for (const Row& row : rows) {
        loadEvent(stageEventJson(4, 1), runJson(row.dayIndex, 0, kStart, R"("progress": {"unlockDayIndex": )" + std::to_string(row.unlocked) + "}"));
        at(row.now);
        EXPECT_EQ(stage().secondsToUnlockCurrentDay(), row.secondsLeft) << row.dayIndex << " at " << row.now;
        EXPECT_EQ(stage().currentChallengeIsLockedByTime(), row.secondsLeft > 0);
        EXPECT_EQ(stage().currentStageEventQuestId(), row.secondsLeft > 0 ? -1 : 9800 + 100 * (row.dayIndex + 1) + 1);
    }
    loadEvent(stageEventJson(4, 1), runJson(1, 0, kStart, R"("progress": {"unlockDayIndex": 3})"));
    EXPECT_EQ(stage().availableDayIndex(kStart + 2 * kDay + 5), 3) << "the larger of elapsed days and the bought day";
    EXPECT_EQ(stage().availableDayIndex(kStart + 5 * kDay), 5);
    loadEvent(stageEventJson(4, 1), runJson(1, 0, kStart, R"("progress": {"unlockDayIndex": 2})"), 0);
    EXPECT_EQ(stage().availableDayIndex(kStart + 5 * kDay), 2) << "a day of no length counts no days";
}

TEST_F(StageEventsTest, CompletingPaysTheChallengeThenTheDayAndTheLastGivesTheGrandPrizeInsteadOfTheDays) {
    loadEvent(stageEventJson(3, 2), runJson(0, 0, kStart));
    at(kStart + 10);
    Ref<UserInfoBase> player = context().userInfo();
    const int64_t cash = player->cash(), experience = player->experience();

    ASSERT_TRUE(stage().completeChallenge());
    EXPECT_EQ(indexes(), "0,1");
    EXPECT_EQ(player->cash(), cash + 1);
    EXPECT_EQ(player->experience(), experience);
    EXPECT_EQ(events(), std::vector<std::string>{"secc,501,0,0,11,101,51"});
    dropEvents();

    ASSERT_TRUE(stage().completeChallenge());
    EXPECT_EQ(indexes(), "1,0") << "the last act of day 0 moves to the next chapter";
    EXPECT_EQ(player->cash(), cash + 2);
    EXPECT_EQ(player->experience(), experience + 10);
    EXPECT_EQ(events(), std::vector<std::string>{"secc,501,0,1,11,102,51"});
    EXPECT_FALSE(stage().completeChallenge()) << "day 1 is still locked";

    loadEvent(stageEventJson(3, 2), runJson(2, 1, kStart));
    at(kStart + 2 * kDay + 10);
    player = context().userInfo();
    const int64_t food2 = player->food();
    const int64_t cash2 = player->cash(), experience2 = player->experience();
    ASSERT_TRUE(stage().completeChallenge());
    EXPECT_EQ(indexes(), "2,1") << "the last act keeps the indexes";
    EXPECT_TRUE(run()->isComplete());
    EXPECT_EQ(player->cash(), cash2 + 1);
    EXPECT_EQ(player->experience(), experience2) << "the grand prize takes the last day's place";
    EXPECT_EQ(player->food(), food2 + 100);
    EXPECT_EQ(events(), std::vector<std::string>{"secc,501,2,1,13,302,51"});
    EXPECT_FALSE(stage().completeChallenge());
    EXPECT_FALSE(stage().hasStageEvent()) << "a finished run takes the event off offer";
}

TEST_F(StageEventsTest, CompletionNoticesQueueInOrderAheadOfTheOtherMandatoryNotices) {
    loadEvent(stageEventJson(1, 4), runJson(0, 0, kStart));
    at(kStart + 10);
    Ref<Array> notices = Array::mutableArray();
    Ref<MandatoryNotice> other = make<MandatoryNotice>();
    notices->addObject(Value(other));
    context().setMandatoryNotices(notices);
    std::vector<Ref<Dictionary>> params;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(stage().completeChallenge());
        Ref<Array> list = context().mandatoryNotices();
        ASSERT_EQ(list->count(), static_cast<size_t>(i + 2));
        Ref<StageEventCompletionNotice> added = list->objectAtIndex(static_cast<size_t>(i)).as<StageEventCompletionNotice>();
        ASSERT_TRUE(added) << i;
        params.push_back(added->params());
    }
    Ref<Array> list = context().mandatoryNotices();
    EXPECT_EQ(list->objectAtIndex(3).ptr<MandatoryNotice>(), other.get());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->objectAtIndex(static_cast<size_t>(i)).as<StageEventCompletionNotice>()->params(), params[i]);
    EXPECT_EQ(stage().getStageEventCompletionNoticeClass(), String(StageEventCompletionNotice::staticClassInfo().name()));
}

TEST_F(StageEventsTest, ARunThatNamesNoDayOrChallengeCompletesNothing) {
    for (const auto& [day, challenge] : {std::pair{5, 0}, std::pair{0, 9}, std::pair{-1, 0}, std::pair{0, -1}}) {
        loadEvent(stageEventJson(2, 2), runJson(day, challenge, kStart));
        at(kStart + 10 * kDay);
        Ref<UserInfoBase> player = context().userInfo();
        const int64_t cash = player->cash(), food = player->food(), experience = player->experience();
        EXPECT_FALSE(stage().completeChallenge()) << day << "," << challenge;
        EXPECT_FALSE(stage().skipChallengeWithFavor());
        EXPECT_TRUE(events().empty());
        EXPECT_EQ(player->cash(), cash);
        EXPECT_EQ(player->food(), food);
        EXPECT_EQ(player->experience(), experience);
        EXPECT_EQ(indexes(), std::to_string(day) + "," + std::to_string(challenge));
        EXPECT_FALSE(context().mandatoryNotices() && context().mandatoryNotices()->count() > 0);
    }
}

TEST_F(StageEventsTest, PremiumActionsChargeOnceAndRaiseTheSpendingAchievement) {
    loadEvent(stageEventJson(3, 2), runJson(0, 1, kStart));
    achievements(achievementJson(60, rankJson(1, 7)));
    at(kStart + 10);
    Ref<UserInfoBase> player = context().userInfo();

    ASSERT_TRUE(stage().skipChallengeWithFavor());
    EXPECT_EQ(events(), std::vector<std::string>{"sescwf,501,0,1,11,102,51,2"});
    EXPECT_EQ(player->favorAmount(), 48);
    EXPECT_EQ(player->totalSpentFavorPoints(), 2);
    EXPECT_EQ(indexes(), "1,0");
    EXPECT_TRUE(shown_->dialogs.empty());
    dropEvents();

    ASSERT_TRUE(stage().currentChallengeIsLockedByTime());
    ASSERT_TRUE(stage().unlockCurrentDay());
    EXPECT_EQ(events(), std::vector<std::string>{"seud,501,51,1,5"});
    EXPECT_EQ(player->favorAmount(), 43);
    EXPECT_EQ(player->totalSpentFavorPoints(), 7);
    EXPECT_EQ(shown_->dialogs, std::vector<std::string>{"60:1"});
    EXPECT_EQ(run()->unlockedDayIndex(), 1);
    EXPECT_FALSE(stage().currentChallengeIsLockedByTime());
    EXPECT_FALSE(stage().unlockCurrentDay()) << "a day is bought once";
    EXPECT_EQ(player->favorAmount(), 43);
}

TEST_F(StageEventsTest, PriceZeroSkipsForFreeAndRefusesUnlockAndTheFinalOffer) {
    std::string event = stageEventJson(2, 2);
    for (const char* cost : {R"("skipCost": {"1402": 9, "1401": 2})", R"("unlockCost": {"1401": 5})", R"("upsellFavorCost": 10)"}) {
        const std::string priced = cost;
        for (size_t at = event.find(priced); at != std::string::npos; at = event.find(priced))
            event.replace(at, priced.size(), priced.substr(0, priced.find(':')) + ": {\"1402\": 4}");
    }
    loadEvent(event, runJson(0, 1, kStart));
    at(kStart + 10);
    Ref<UserInfoBase> player = context().userInfo();
    ASSERT_TRUE(stage().skipChallengeWithFavor());
    EXPECT_EQ(events(), std::vector<std::string>{"sescwf,501,0,1,11,102,51,0"});
    EXPECT_EQ(player->favorAmount(), 50);
    dropEvents();
    EXPECT_FALSE(stage().unlockCurrentDay());
    at(kStart + 2 * kDay + 10);
    EXPECT_TRUE(stage().upsellReady());
    EXPECT_FALSE(stage().upsell());
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(player->favorAmount(), 50);
}

TEST_F(StageEventsTest, ShortfallsChangeNothing) {
    // Skip (76), unlock (77) and the final offer (78) with 1 gem.
    struct Row {
        int dayIndex, challengeIndex;
        int64_t now;
        const char* action;
        bool (StageEventManager::*act)();
    } rows[] = {{0, 0, kStart + 10, "76", &StageEventManager::skipChallengeWithFavor},
                {1, 0, kStart + 10, "77", &StageEventManager::unlockCurrentDay},
                {1, 0, kStart + 2 * kDay + 10, "78", &StageEventManager::upsell}};
    for (const Row& row : rows) {
        loadEvent(stageEventJson(2, 2), runJson(row.dayIndex, row.challengeIndex, kStart), kDay, "\"favorAmount\": 1");
        at(row.now);
        EXPECT_FALSE((stage().*row.act)()) << row.action;
        EXPECT_EQ(indexes(), std::to_string(row.dayIndex) + "," + std::to_string(row.challengeIndex));
        EXPECT_EQ(run()->completeState(), 0);
        EXPECT_EQ(run()->unlockedDayIndex(), 0);
        EXPECT_EQ(context().userInfo()->favorAmount(), 1);
        EXPECT_EQ(context().userInfo()->totalSpentFavorPoints(), 0);
        const std::vector<std::string> recorded = events();
        ASSERT_EQ(recorded.size(), 1u) << row.action;
        EXPECT_EQ(recorded[0].rfind(std::string("cao,") + row.action + ",", 0), 0u) << recorded[0];
    }
}

TEST_F(StageEventsTest, TheFinalOfferOpensAfterTheDaysAndIsBoughtOrPassedOnce) {
    loadEvent(stageEventJson(2, 2), runJson(1, 0, kStart));
    at(kStart + 2 * kDay - 1);
    EXPECT_FALSE(stage().upsellReady());
    at(kStart + 2 * kDay + 1);
    EXPECT_TRUE(stage().eventExpired());
    EXPECT_EQ(stage().currentStageEventQuestId(), -1);
    EXPECT_TRUE(stage().upsellReady());
    ASSERT_TRUE(stage().upsell());
    EXPECT_EQ(events(), std::vector<std::string>{"seuce,501,51,10"});
    EXPECT_EQ(run()->completeState(), 5);
    EXPECT_EQ(context().userInfo()->favorAmount(), 40);
    EXPECT_FALSE(stage().upsell());

    loadEvent(stageEventJson(2, 2), runJson(1, 0, kStart));
    at(kStart + 2 * kDay + 999);
    ASSERT_TRUE(stage().passUpsell());
    EXPECT_EQ(events(), std::vector<std::string>{"sepuce,501,51"});
    EXPECT_EQ(run()->completeState(), 9);
    EXPECT_FALSE(stage().passUpsell());

    loadEvent(stageEventJson(2, 2), runJson(1, 0, kStart));
    at(kStart + 2 * kDay + 1001);
    EXPECT_FALSE(stage().hasStageEvent()) << "past the final offer the event is gone";
    EXPECT_FALSE(stage().passUpsell());
    EXPECT_TRUE(stage().upsellExpired());
}

TEST_F(StageEventsTest, RewardsPayCurrenciesStoreItemsAndPlaceCreaturesAndSkipTheRest) {
    loadEvent(stageEventJson(1, 1), runJson(0, 0, kStart));
    Ref<UserInfoBase> player = context().userInfo();
    const int64_t cash = player->cash(), favor = player->favorAmount(), experience = player->experience(), food = player->food();
    Ref<Dictionary> rewards = JsonParser::parseWithString(
                                  R"({"itemQuantity": 3, "cash": 5, "105": 2, "favorPoints": 4, "itemId": "250", "experience": 6,
                                      "food": 7, "260": 9, "999": 1, "gold": 8, "": 1})")
                                  .as<Dictionary>();
    stage().giveRewards(rewards.get());
    EXPECT_EQ(boards_->calls, (std::vector<std::string>{"store 105 2", "place 260", "store 250 3"}));
    EXPECT_EQ(player->cash(), cash + 5);
    EXPECT_EQ(player->favorAmount(), favor + 4);
    EXPECT_EQ(player->experience(), experience + 6);
    EXPECT_EQ(player->food(), food + 7);

    boards_->calls.clear();
    stage().giveRewards(JsonParser::parseWithString(R"({"itemId": 250})").as<Dictionary>().get());
    EXPECT_EQ(boards_->calls, std::vector<std::string>{"store 250 1"}) << "one item when no quantity is given";
}

TEST_F(StageEventsTest, TheShowRequestAndTheOfferFollowTheRunOfTheOfferedEvent) {
    loadEvent(stageEventJson(2, 2), runJson(0, 0, kStart));
    run()->setEventId(400);
    at(kStart + 10);
    EXPECT_TRUE(stage().hasStageEvent());
    EXPECT_FALSE(stage().canCompleteChallenge(kStart + 10)) << "a run of another event";
    EXPECT_TRUE(stage().handleShowStageEventAction());

    loadEvent(stageEventJson(2, 2), runJson(0, 0, kStart));
    Ref<StageEvent> event = cast<StageEvent>(context().activeStageEvent());
    event->setMinLevel(11);
    EXPECT_FALSE(stage().hasStageEvent()) << "below the event's level";
    EXPECT_FALSE(stage().getActiveStageEvent());
    EXPECT_TRUE(stage().eventExpired());
    EXPECT_EQ(stage().eventEndTime(), 0);
}

}  // namespace
