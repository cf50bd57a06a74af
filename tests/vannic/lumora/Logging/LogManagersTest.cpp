// The log managers over the real log core: the stage-event records with what the
// stage-event service answers, and the Facebook authorization records.

#include <gtest/gtest.h>

#include "base/Q7Log/Q7Appender.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/Q7Log/Q7LogTrackers.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/base/Q7Log/LogTestSupport.h"
#include "tests/test_support/ServiceStandIn.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Logging/LumoraLogCoreServices.h"
#include "vannic/lumora/Logging/LumoraStageEventLogManager.h"

namespace {

// The stage-event service as the log manager reaches it by name.
class LoggedStageEvent : public Object {
    DECLARE_CLASS(LoggedStageEvent, Object)
public:
    int32_t id() { return 31; }
    int32_t dayId(int32_t day) { return day == 2 ? 502 : -1; }
};

class LoggedStageEventUser : public Object {
    DECLARE_CLASS(LoggedStageEventUser, Object)
public:
    int32_t dayIndex() { return 2; }
    bool isAutoActivated() { return true; }
};

class LoggedStageEventService : public Object {
    DECLARE_CLASS(LoggedStageEventService, Object)
public:
    int32_t eventEndTime() { return endTime; }
    Ref<Object> getActiveStageEvent() { return event; }
    Ref<Object> getUserStageEventActivated() { return user; }
    int32_t endTime = 0;
    Ref<Object> event = make<LoggedStageEvent>();
    Ref<Object> user = make<LoggedStageEventUser>();
};

}  // namespace

BEGIN_METHODS(LoggedStageEvent)
METHOD("id", &LoggedStageEvent::id)
METHOD("dayId:", &LoggedStageEvent::dayId)
END_METHODS
BEGIN_METHODS(LoggedStageEventUser)
METHOD("dayIndex", &LoggedStageEventUser::dayIndex)
METHOD("isAutoActivated", &LoggedStageEventUser::isAutoActivated)
END_METHODS
BEGIN_METHODS(LoggedStageEventService)
METHOD("eventEndTime", &LoggedStageEventService::eventEndTime)
METHOD("getActiveStageEvent", &LoggedStageEventService::getActiveStageEvent)
METHOD("getUserStageEventActivated", &LoggedStageEventService::getUserStageEventActivated)
END_METHODS

namespace {

#define LOGGED_CONSTANTS_FIELDS(F)                                                  \
    F(Ref<Dictionary>, trackingPreference, setTrackingPreference)                    \
    F(int32_t, facebookInitialLoginBonusFavor, setFacebookInitialLoginBonusFavor)

class LoggedConstants : public ModelObject {
    DECLARE_MODEL(LoggedConstants, ModelObject, LOGGED_CONSTANTS_FIELDS)
};

class LogManagersTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(temp_.valid());
        Files::setUserDataDirectory(temp_ / "data");
        UserDefaults::resetStandardUserDefaults();
        SingletonSlot<LogCoreServices>::install(make<LumoraLogCoreServices>());
        registerServiceStandIn(service_, "StageEventProtocol", "LumoraStageEventManager");
        constants_->setTrackingPreference(
            Dictionary::with({{Value("root"), Value(Dictionary::with({{Value("priority"), Value(600)}}))}}));
        constants_->setFacebookInitialLoginBonusFavor(25);
        context().setAppConstants(constants_);
        Ref<UserInfoBase> player = givePlayer();
        player->setId(4242);
        StageEventLogManager::setupQ7LogStageEventTrackers();
        VannicLogManager::setupQ7LogSocialTrackers();
        Q7LogCore::loginCompleteCallback();
    }
    void TearDown() override {
        Q7LogCore::resetInstance();
        SingletonSlot<LogCoreServices>::reset();
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory("");
        ShellTest::TearDown();
    }
    // The values of the last record queued for the network.
    std::vector<std::string> lastValues(std::string* category = nullptr) {
        std::vector<DecodedItem> items;
        EXPECT_TRUE(decodeGroup(Q7LogCore::instance().networkAppender()->serializeQueue(), items));
        if (items.empty()) return {};
        if (category) *category = items.back().category;
        Q7Log::LogMessageV2 message;
        EXPECT_TRUE(message.ParseFromString(items.back().message));
        return {message.values().begin(), message.values().end()};
    }

    TempDirectory temp_;
    Ref<LoggedStageEventService> service_ = make<LoggedStageEventService>();
    Ref<LoggedConstants> constants_ = make<LoggedConstants>();
};

TEST_F(LogManagersTest, DaysRemainingCountTheDayUnderWay) {
    const std::pair<int32_t, int64_t> cases[] = {{86399, 1}, {86400, 2}, {-3600, 1}, {-86400, 0}, {0, 1}};
    for (const auto& [fromNow, days] : cases) {
        service_->endTime = context().now() + fromNow;
        EXPECT_EQ(StageEventLogManager::getStageEventDaysRemaining(), days) << fromNow;
    }
}

TEST_F(LogManagersTest, TheMainMenuViewCarriesTheEventsStageAndTheSource) {
    service_->endTime = context().now() + 86400 + 5;
    VannicLogManager::setSource("promo|push");
    StageEventLogManager::logStageEventMainMenuView();
    std::string category;
    const std::vector<std::string> values = lastValues(&category);
    EXPECT_EQ(category, StageEventLogManager::kEventCategory);
    EXPECT_EQ(values, (std::vector<std::string>{"stage", "main_menu", "", "View", "0", "0", "0", "promo_push", "31", "502", "2", "1"}));

    LumoraStageEventLogManager::logStageEventPrizeViewDayIndex(3, 4);
    EXPECT_EQ(lastValues()[1], "prize_dialog");
    EXPECT_EQ(lastValues()[4], "3");
    StageEventLogManager::logStageEventPromoAction("Tap", true);
    EXPECT_EQ(lastValues(&category)[6], "1");
    EXPECT_EQ(category, StageEventLogManager::kFunnelCategory);
    VannicLogManager::setSource("");
}

TEST_F(LogManagersTest, AnIncentivizedAuthorizationNamesTheBonusAndTheViewDetailSticks) {
    VannicLogManager::logFBAuthorizationReturnIncentivized(true, "Connect", "Success", "Settings");
    std::vector<std::string> values = lastValues();
    ASSERT_EQ(values.size(), 14u);
    EXPECT_EQ(values[0], "FBAuthIncentivized");
    EXPECT_EQ(values[1], "Authorization");
    EXPECT_EQ(values[2], "Incentivized");
    EXPECT_EQ(values[9], "25");
    EXPECT_EQ(values[11], "Gems");

    VannicLogManager::setSocialViewDetail("menu");
    VannicLogManager::logFBNewSession();
    values = lastValues();
    EXPECT_EQ(values[2], "NewSession");
    EXPECT_EQ(values[6], "menu");
}

}  // namespace

DEFINE_CLASS(LoggedConstants)
