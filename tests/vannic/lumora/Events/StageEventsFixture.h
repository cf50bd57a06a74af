#pragma once
// A stage event on the quest fixture's game: the event, the run and the constants from
// JSON, the manager installed as "StageEventProtocol", the server clock set at will, and
// the achievement dialogs recorded.

#include <string>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "tests/vannic/lumora/Achievements/AchievementsFixture.h"
#include "vannic/framework/Events/Events.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/ClassFactory.h"

// A day, and the run's start in the tests (2023-11-14 22:13:20 UTC).
inline constexpr int kDay = 86400;
inline constexpr int kStart = 1700000000;

// Premium currency 1401; reward items 250 (stored), 105 (stored), 260 (a creature).
inline const std::string kEventItems = itemJson(1401, R"("rewardType": 14)") + "," + itemJson(1402, R"("rewardType": 3)") + "," +
                                       itemJson(250) + "," + itemJson(105) + "," + itemJson(260, R"("rewardType": 22)");

// Days 11, 12, ... each with challenges 100·(day+1)+1, +2, ...; a challenge pays 1 coin, a day
// 10 experience, the event 100 food; skipping costs 2 gems, unlocking a day 5.
inline std::string stageEventJson(int days, int challenges, const std::string& more = "") {
    std::string daysInfo, dayRecords;
    for (int d = 0; d < days; ++d) {
        const int dayId = 11 + d;
        std::string ids, records;
        for (int c = 0; c < challenges; ++c) {
            const int id = 100 * (d + 1) + c + 1;
            ids += (c ? "," : "") + std::to_string(id);
            records += (c ? "," : "") + ("\"" + std::to_string(id) + R"(": {"type": "StageEventChallenge", "id": )" + std::to_string(id) +
                                         R"(, "skipCost": {"1402": 9, "1401": 2}, "rewards": {"cash": 1}, "challenge": {"questId": )" +
                                         std::to_string(9800 + id) + "}}");
        }
        daysInfo += (d ? "," : "") + std::to_string(dayId);
        dayRecords += (d ? "," : "") + ("\"" + std::to_string(dayId) + R"(": {"type": "StageEventDay", "id": )" + std::to_string(dayId) +
                                        R"(, "challengesInfo": [)" + ids + R"(], "unlockCost": {"1401": 5}, "rewards": {"experience": 10}, "challenges": {)" +
                                        records + "}}");
    }
    return R"({"type": "StageEvent", "id": 501, "groupId": 51, "minLevel": 1, "upsellDuration": 1000, "activationEndTime": 2000000000,
              "info": {"upsellFavorCost": 10, "upsellIconImage": "upsell.png", "activateIconImage": "activate.png",
                       "hudButtonUpsellText": "Last chance", "hudButtonActivateText": "Join"},
              "rewards": {"food": 100}, "daysInfo": [)" +
           daysInfo + R"(], "days": {)" + dayRecords + "}" + (more.empty() ? "" : ", " + more) + "}";
}

inline std::string runJson(int dayIndex, int challengeIndex, int createdTime, const std::string& more = "") {
    return R"({"type": "StageEventUser", "userId": 7, "eventId": 501, "groupId": 51, "dayIndex": )" + std::to_string(dayIndex) +
           ", \"challengeIndex\": " + std::to_string(challengeIndex) + ", \"createdTime\": " + std::to_string(createdTime) +
           (more.empty() ? "" : ", " + more) + "}";
}

class StageEventsTest : public AchievementsTest {
protected:
    void SetUp() override {
        AchievementsTest::SetUp();
        SingletonSlot<StageEventManager>::reset();
        ClassFactory::instance().setObject(Ref<Object>(&StageEventManager::instance()), "StageEventProtocol");
    }
    void TearDown() override {
        SingletonSlot<StageEventManager>::reset();
        AchievementsTest::TearDown();
    }
    StageEventManager& stage() { return StageEventManager::instance(); }

    // The game data with the event, the run (none when empty) and a day of `dayLength` seconds.
    void loadEvent(const std::string& event, const std::string& run, int dayLength = 86400, const std::string& player = "\"favorAmount\": 50",
                   const std::string& constants = "") {
        load("", player, "\"stageEventDayDuration\": " + std::to_string(dayLength) + (constants.empty() ? "" : ", " + constants),
             kEventItems, "\"activeStageEvent\": " + event + (run.empty() ? "" : ", \"userStageEventActivated\": " + run));
        dropEvents();
    }
    // The server clock reads `time`.
    void at(int64_t time) {
        context().userInfo()->setTimeSkew(static_cast<double>(time) - AppDelegateBase::absoluteTimeGetCurrent());
        ASSERT_EQ(context().now(), time);
    }
    Ref<StageEventUser> run() { return cast<StageEventUser>(context().userStageEventActivated()); }
    std::string indexes() { return std::to_string(run()->dayIndex()) + "," + std::to_string(run()->challengeIndex()); }
};
