// The controller's services besides the frame: level-up, push-notification permission,
// tracking, memory statistics, the energy refill, the crash-report context, avatars and
// the textures to preload.

#include <gtest/gtest.h>

#include "base/PAL/Device.h"
#include "base/platform/app/Application.h"
#include "tests/vannic/framework/GameController/GameControllerFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/PathFinder.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/PerformanceTracker.h"

namespace {

// The tutorial service as the controller asks it by name.
class Tutorial : public Object {
    DECLARE_CLASS(Tutorial, Object)
public:
    bool inTutorial = false;
    bool allowsAvatars = true;
    bool isUserInTutorial() { return inTutorial; }
    bool avatarsAllowed() { return allowsAvatars; }
};

// An advertisement, the walking avatar made for it and a board with a path finder.
class Ad : public Object {
    DECLARE_CLASS(Ad, Object)
public:
    bool isReady() { return true; }
};
class PromoterTestAvatar : public Object {
    DECLARE_CLASS(PromoterTestAvatar, Object)
public:
    std::vector<std::string> calls;
    int32_t stateValue = -1;
    void setState(int32_t s) {
        stateValue = s;
        calls.push_back("setState:" + std::to_string(s));
    }
    int32_t state() { return stateValue; }
    bool doorIsOpen() { return false; }
    void setAssociatedBoard(const Ref<Object>& board) { calls.push_back(board ? "board" : "no board"); }
    void enter() { calls.push_back("enter"); }
    void goAway() { calls.push_back("goAway"); }
};
// A board that may offer walking avatars a path finder.
class PathBoard : public BoardBase {
    DECLARE_CLASS(PathBoard, BoardBase)
public:
    Ref<PathFinder> finder;
    PathFinder* pathFinder() const override { return finder.get(); }
};
}  // namespace

BEGIN_METHODS(Tutorial)
METHOD("isUserInTutorial", &Tutorial::isUserInTutorial)
METHOD("avatarsAllowed", &Tutorial::avatarsAllowed)
END_METHODS
BEGIN_METHODS(Ad)
METHOD("isReady", &Ad::isReady)
END_METHODS
BEGIN_METHODS(PromoterTestAvatar)
METHOD("setState:", &PromoterTestAvatar::setState)
METHOD("state", &PromoterTestAvatar::state)
METHOD("doorIsOpen", &PromoterTestAvatar::doorIsOpen)
METHOD("setAssociatedBoard:", &PromoterTestAvatar::setAssociatedBoard)
METHOD("enter", &PromoterTestAvatar::enter)
METHOD("goAway", &PromoterTestAvatar::goAway)
END_METHODS
DEFINE_CLASS(PathBoard)

namespace {

class ControllerServicesTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        ClassFactory::instance().setObject(tutorial, "TutorialHelper");
        player = givePlayer();
        makeController();
        services->calls.clear();
    }
    // The player's level, as the level schedule gives it: one entry per level above 1.
    void setPlayerLevel(int64_t level) {
        Ref<Array> schedule = Array::mutableArray();
        for (int64_t i = 1; i < level; ++i) schedule->addObject(Value(static_cast<long long>(i * 100)));
        context().setLevelSchedule(schedule);
        player->setExperience(level > 1 ? (level - 1) * 100 : 0);
    }
    std::vector<std::string> trackerRecords() {
        std::vector<std::string> out;
        if (Ref<Array> events = context().changeEvents())
            for (const Value& e : *events)
                if (auto* t = e.ptr<TrackerChangeEvent>()) out.push_back(t->key.str() + "=" + t->value.str());
        return out;
    }
    void giveTexts() {
        context().setServerLocalizedStrings(Dictionary::mutableWith(
            {{"pushNotificationMessage", "Allow?"}, {"PNDialogNo", "Later"}, {"PNDialogYes", "Sure"}}));
    }

    Ref<Tutorial> tutorial = make<Tutorial>();
    Ref<UserInfoBase> player;
};

TEST_F(ControllerServicesTest, ALevelRiseIsAnnouncedOnceWithTheNewLevelButNeverAtTheFirstCheckOrWhileLoggingIn) {
    setPlayerLevel(7);
    EXPECT_FALSE(controller().checkIfUserLeveledUp());  // first check: recorded silently
    EXPECT_EQ(controller().level(), player->level());
    const int64_t first = controller().level();
    ASSERT_GE(first, 2);
    EXPECT_TRUE(services->callsStartingWith("showLevelUpMessage").empty());

    constants->setMinimumGameCenterLevel(static_cast<int32_t>(first + 2));
    setPlayerLevel(first + 2);  // two levels within one frame
    services->calls.clear();
    EXPECT_TRUE(controller().checkIfUserLeveledUp());
    EXPECT_FALSE(controller().checkIfUserLeveledUp());
    const std::string now = std::to_string(first + 2);
    // The board is fitted again for the new level (no board here: zero corner).
    EXPECT_EQ(services->calls, (std::vector<std::string>{"checkIfUserLeveledUp", "instantlyCollectAll:2", "crashLevel:" + now,
                                                         "setInnerCorner:0,0", "refreshPromotionBillboard",
                                                         "requestPushNotification", "showLevelUpMessage:" + now,
                                                         "authenticateGameCenter", "checkIfUserLeveledUp"}));

    AuthenticationManager::instance().setIsLoggingIn(true);
    setPlayerLevel(first + 3);
    services->calls.clear();
    EXPECT_FALSE(controller().checkIfUserLeveledUp());
    EXPECT_EQ(controller().level(), first + 3);
    EXPECT_EQ(services->calls, (std::vector<std::string>{"checkIfUserLeveledUp", "crashLevel:" + std::to_string(first + 3)}));
}

TEST_F(ControllerServicesTest, WithSurfacingTimesALevelUpAsksForPermissionOnlyWhenTheyAllowIt) {
    setPlayerLevel(3);
    controller().checkIfUserLeveledUp();
    giveTexts();
    for (bool levelUp : {false, true}) {
        SCOPED_TRACE(levelUp);
        constants->setFlexiblePNSurfacingTimes(Dictionary::with({{"levelUp", levelUp}, {"coolDown", 0}}));
        setPlayerLevel(controller().level() + 1);
        services->calls.clear();
        EXPECT_TRUE(controller().checkIfUserLeveledUp());
        EXPECT_EQ(services->count("requestPushNotification"), 0u);
        EXPECT_EQ(services->count("showAlert:9999"), levelUp ? 1u : 0u);
    }
}

TEST_F(ControllerServicesTest, APermissionCheckRespectsTheSwitchesAndTheCoolDownUnlessForced) {
    giveTexts();
    constants->setFlexiblePNSurfacingTimes(Dictionary::with({{"coolDown", 3600}}));
    struct Case {
        bool automation, inTutorial, force;
        int32_t secondsSinceLastDialog;
        bool shown;
    };
    const Case cases[] = {
        {false, false, false, 3600, true},  // cool-down over
        {false, false, false, 3599, false},
        {false, false, true, 10, true},     // forced: only the cool-down is skipped
        {true, false, true, 10, false},
        {false, true, true, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.automation << c.inTutorial << c.force << " " << c.secondsSinceLastDialog);
        ConfigManager::instance().setC_AUTOMATION_TESTING_ENABLED(c.automation);
        tutorial->inTutorial = c.inTutorial;
        player->savedState()->setObject(Value(context().now() - c.secondsSinceLastDialog), "lastPNDialogPopupTime");
        services->alerts.clear();
        controller().checkPushNotificationSettings(c.force);
        ASSERT_EQ(services->alerts.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        EXPECT_EQ(services->alerts[0].tag, 9999);
        EXPECT_EQ(services->alerts[0].message.str(), "Allow?");
        EXPECT_EQ(services->alerts[0].cancel.str(), "Later");
        EXPECT_EQ(services->alerts[0].others, (std::vector<String>{"Sure"}));
        EXPECT_EQ(player->savedState()->intForKey("lastPNDialogPopupTime"), context().now());
    }
}

TEST_F(ControllerServicesTest, AllowedNotificationsTellTheQuestsAndARequestedPermissionIsNotAskedAgain) {
    giveTexts();
    services->notificationTypes = 6;
    controller().checkPushNotificationSettings(true);
    EXPECT_EQ(services->calls, (std::vector<std::string>{"questManagerEnabledPushNotification"}));

    services->notificationTypes = 0;
    player->savedState()->setObject(Value(true), "hasRequestedPushNotification");
    services->calls.clear();
    controller().checkPushNotificationSettings(true);
    EXPECT_EQ(services->calls, (std::vector<std::string>{"setHasRequestedPushNotification"}));
    EXPECT_TRUE(services->alerts.empty());

    services->offersNotificationTypes = false;  // no way to read them: no decision
    services->requestedPushNotification = false;
    controller().checkPushNotificationSettings(true);
    EXPECT_TRUE(services->alerts.empty());
}

TEST_F(ControllerServicesTest, TheDialogsAnswerIsTrackedAndYesRequestsThePermission) {
    giveTexts();
    controller().alertViewDidDismiss(12, "Sure");  // another alert
    controller().alertViewDidDismiss(9999, "Later");
    controller().alertViewDidDismiss(9999, "Sure");
    EXPECT_EQ(trackerRecords(), (std::vector<std::string>{"PushNotificationDialog=Clicked_NO", "PushNotificationDialog=Clicked_YES"}));
    EXPECT_EQ(services->count("requestPushNotification"), 1u);
}

TEST_F(ControllerServicesTest, MemoryStatisticsAreReportedWithTwoDecimalsAndStartAgain) {
    Ref<PerformanceTracker> tracker = make<PerformanceTracker>(30);
    for (float sample : {98.5f, 120.0f, 102.6f, 103.8f, 103.8f, 103.8f, 103.9f}) tracker->addSample(sample);
    controller().setMemoryStatistics(tracker);
    controller().sendMemStatsToServer();
    EXPECT_EQ(trackerRecords(), (std::vector<std::string>{"memStats=105.20|120.00|98.50|6.30"}));
    EXPECT_EQ(controller().memoryStatistics(), nullptr);

    controller().updateMemoryStatistics();
    ASSERT_NE(controller().memoryStatistics(), nullptr);
    EXPECT_EQ(controller().memoryStatistics()->sampleCount(), 1u);
    // The machine's memory in use, in megabytes: it changes between two reads, so only its
    // range is checked.
    const double totalMegabytes =
        static_cast<double>(Device::memoryStats()->usedMemory() + Device::memoryStats()->freeMemory()) / (1 << 20);
    EXPECT_GT(controller().memoryStatistics()->last(), 0.0f);
    EXPECT_LT(controller().memoryStatistics()->last(), totalMegabytes * 1.5);
}

TEST_F(ControllerServicesTest, TrackingKeepsTheWholeSixtyFourBitNumber) {
    controller().trackKey("big", int64_t{5000000000});
    controller().trackKey("negative", int64_t{-3});
    EXPECT_EQ(trackerRecords(), (std::vector<std::string>{"big=5000000000", "negative=-3"}));
    Ref<Array> events = context().changeEvents();
    EXPECT_EQ(events->objectAtIndex(0).ptr<ChangeEvent>()->time, context().now());
}

TEST_F(ControllerServicesTest, AnEnergyRefillAddsItsValueTimesTheCountOrTheMaximum) {
    struct Case {
        int32_t rewardType, rewardValue, rewardValue2, count;
        int64_t energyBefore;
        bool applied;
        int64_t energyAfter;
    };
    const Case cases[] = {
        {12, 1, 5, 3, 10, true, 25},
        {12, 1, 0, 1, 10, true, 100},   // 0: the maximum
        {12, 1, 5, 3, 100, false, 100}, // full bar
        {12, 2, 5, 3, 10, false, 10},   // another power-up
        {9, 1, 5, 3, 10, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rewardType << " " << c.rewardValue << " " << c.rewardValue2 << " x" << c.count);
        Ref<ItemBase> item = make<ItemBase>();
        item->setRewardType(c.rewardType);
        item->setRewardValue(c.rewardValue);
        item->setRewardValue2(c.rewardValue2);
        player->setMaxEnergy(100);
        player->setEnergy(c.energyBefore, true);
        EXPECT_EQ(controller().applyPowerUpWithItem(*item, c.count), c.applied);
        EXPECT_EQ(player->energy(), c.energyAfter);
    }
}

TEST_F(ControllerServicesTest, TheCrashReportContextFollowsTheGameDataAndTheCrashIsTracked) {
    player->setId(4711);
    context().setCrashDebugData(Dictionary::with({{"server", "a"}, {"build", "b"}}));
    RawInputHandler::instance().setOrientation(3);
    NotificationCenter::defaultCenter().post("gameContextUpdatedNotification", Value(),
                                             Dictionary::with({{"updatedKeys", Value(Array::with({"userInfo", "crashDebugData"}))}}));
    EXPECT_EQ(services->calls, (std::vector<std::string>{"crashUserId:4711", "crashLevel:" + std::to_string(player->level()), "crashLocale",
                                                         "crashOrientation:3", "crashDebugData:2"}));
    services->calls.clear();
    NotificationCenter::defaultCenter().post("gameContextUpdatedNotification", Value(),
                                             Dictionary::with({{"updatedKeys", Value(Array::with({"items"}))}}));
    EXPECT_TRUE(services->calls.empty());

    NotificationCenter::defaultCenter().post("CRASHED_IN_LAST_SESSION_NOTIFICATION", Value(), Dictionary::with({{"type", "signal"}}));
    EXPECT_EQ(trackerRecords(), (std::vector<std::string>{"crash=signal"}));
    ConfigManager::instance().setC_ENV_PROD(true);
    Application::sharedApplication().setDelegate(nullptr);
    Application::sharedApplication().launch(nullptr);
    EXPECT_EQ(services->calls, (std::vector<std::string>{"startCrashReporter:YES"}));
}

// A controller of a game whose avatars may walk.
class WalkingController : public GameControllerBase {
public:
    bool avatarsCanSpawn() override { return true; }
};

TEST_F(ControllerServicesTest, TheAdvertisingAvatarComesOnlyWhenEveryConditionHoldsAndLeavesOnReset) {
    // This game never lets avatars spawn.
    context().setAds(Dictionary::mutableWith({{"avatar", Dictionary::with({{"ads", Array::with({Value(make<Ad>())})}})}}));
    Ref<PathBoard> board = make<PathBoard>();
    board->finder = make<PathFinder>(1, 1);
    context().setBoard(board);
    controller().addAvatarToWorld();
    EXPECT_EQ(services->count("makePromoterAvatar"), 0u);

    Ref<WalkingController> walking = make<WalkingController>();
    releaseController();
    SingletonSlot<GameControllerBase>::install(walking);
    walking->init();
    Ref<PromoterTestAvatar> avatar = make<PromoterTestAvatar>();
    services->promoterAvatar = avatar;
    struct Case {
        bool allowsAvatars, home, pathFinder, recentlySawAd;
        bool spawns;
    };
    constants->setCrossPromoteInterval(600);
    const Case cases[] = {
        {false, true, true, false, false}, {true, false, true, false, false}, {true, true, false, false, false},
        {true, true, true, true, false},   {true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allowsAvatars << c.home << c.pathFinder << c.recentlySawAd);
        walking->resetAvatars();
        tutorial->allowsAvatars = c.allowsAvatars;
        context().setBoardType(c.home ? 0 : 1);
        board->finder = c.pathFinder ? make<PathFinder>(1, 1) : Ref<PathFinder>();
        if (c.recentlySawAd) walking->sawPromotionAd();
        else clock_->advance(601);
        avatar->calls.clear();
        walking->addAvatarToWorld();
        EXPECT_EQ(walking->promoterAvatar() == avatar, c.spawns);
    }
    EXPECT_EQ(avatar->calls, (std::vector<std::string>{"board", "setState:0", "enter"}));
    walking->addAvatarToWorld();  // one at a time
    EXPECT_EQ(avatar->calls.size(), 3u);

    GameControllerBase::applicationGoingAway();
    EXPECT_EQ(avatar->calls.back(), "goAway");
    EXPECT_EQ(walking->promoterAvatar(), nullptr);
}

TEST_F(ControllerServicesTest, TexturesToPreloadEndWithTheConfirmMarks) {
    services->confirmTextures = Array::with({"confirm_yes.q7i", "confirm_move.q7i"});
    std::vector<std::string> names;
    Ref<Array> textures = controller().texturesToPreload();
    for (const Value& v : *textures) names.push_back(v.string().str());
    EXPECT_EQ(names, (std::vector<std::string>{"itemLoading.q7i", "itemReady.q7i", "itemWatered3.q7i", "itemWatered2.q7i",
                                               "grassloop.q7i", "groundloop.q7i", "coins_small.q7i", "exp_small.q7i",
                                               "confirm_yes.q7i", "confirm_move.q7i"}));
}

TEST_F(ControllerServicesTest, APromotionIsDueOnlyAfterTheCrossPromotionInterval) {
    constants->setCrossPromoteInterval(600);
    EXPECT_TRUE(controller().needsPromotionAd());  // never seen one
    controller().sawPromotionAd();
    clock_->advance(600);
    EXPECT_FALSE(controller().needsPromotionAd());
    clock_->advance(0.5);
    EXPECT_TRUE(controller().needsPromotionAd());
}

}  // namespace
