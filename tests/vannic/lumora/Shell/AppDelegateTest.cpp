#include <gtest/gtest.h>

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Shell/VannicAppDelegate.h"
#include "vannic/lumora/Tutorial/TutorialParse.h"

namespace {

using Steps = std::vector<std::string>;

// Every step the delegate asks of the rest of the game, in order, in one log shared with
// the tutorial service and the life-cycle notifications.
class RecordingAppServices : public AppServices {
public:
    explicit RecordingAppServices(Steps& log) : log_(log) {}
    Steps& log_;
    bool configReadyAtWindow = false;

    void note(const std::string& step) { log_.push_back(step); }
    void createEarlySingletons() override { note("earlySingletons"); }
    void setWindowFrame(const Rect&) override {
        // By now the configuration and the services are in place.
        configReadyAtWindow = ConfigManager::instance().C_ENV_VANNIC() && ConfigManager::instance().C_CLIENT_VERSION() == "1.5";
        note("windowFrame");
    }
    void setInterfaceOrientation(long long o) override { note("orientation:" + std::to_string(o)); }
    Ref<Object> createRootController() override {
        note("rootController");
        return make<ModelObject>();
    }
    void loginWithRefId(const String& refId) override { note("login:" + (refId.isNil() ? std::string("nil") : refId.str())); }
    void layOutRootViews(const Rect&, const Rect&) override { note("layOut"); }
    void installRawInputHandler() override { note("rawInput"); }
    void showTitleScreen() override { note("titleScreen"); }
    void attachRootView() override { note("attachRootView"); }
    void preloadGameTextures() override { note("preloadTextures"); }
    void createLogCore() override { note("logCore"); }
    void registerLogTracker(const String& category) override { note("tracker:" + category.str()); }
    void setUpLogCoreEnvironment(int environment) override { note("logEnvironment:" + std::to_string(environment)); }
    void connectSelectionHelper() override { note("selectionHelper"); }
    void setRootControllerShouldAutorotate(bool) override { note("autorotate"); }
    void setRootControllerHasRequestedPushNotification(bool requested) override { note(requested ? "askedPush" : "askPushAgain"); }
    void stopFrameLoop() override { note("stopFrameLoop"); }
    void startFrameLoop() override { note("startFrameLoop"); }
    void unloadTextures() override { note("unloadTextures"); }
    void unloadFonts() override { note("unloadFonts"); }
    void drainImageCache() override { note("drainImageCache"); }
    void sceneEngineDidReceiveMemoryWarning() override { note("sceneMemoryWarning"); }
    void scheduleLocalNotifications() override { note("scheduleLocalNotifications"); }
    void cancelLocalNotifications() override { note("cancelLocalNotifications"); }
    void applicationGoingAway() override { note("goingAway"); }
    void flushPendingStateChanges() override { note("flush"); }
    void gameControllerDidBecomeActive() override { note("gameControllerActive"); }
    void updateActiveTime() override { note("activeTime"); }
    void gameControllerDidReceiveMemoryWarning() override { note("gameControllerMemoryWarning"); }
    void setGameControllerDeviceToken(const Ref<Data>&) override { note("controllerToken"); }
    void enabledPushNotification() override { note("questsPushEnabled"); }
    void saveMusicPlaylist() override { note("savePlaylist"); }
    void stopMusic() override { note("stopMusic"); }
    void syncMusicSettings() override { note("syncMusic"); }
    void beginSoundInterruption() override { note("beginInterruption"); }
    void endSoundInterruption() override { note("endInterruption"); }
    void clearSoundEffectCache() override { note("clearSoundEffects"); }
    void applyChangesSynchronously() override { note("applyChanges"); }
    void trackRefId(const String& text) override { note("track:" + text.str()); }
    void setApiDeviceToken(const Ref<Data>&) override { note("apiToken"); }
    String encryptedIdentifiers() const override { return "ENC"; }
    void savePackageDownloads() override { note("savePackages"); }
    void waitUntilOfflineCacheFinished() override { note("waitForCache"); }
    void synchronizeOfflineCache() override { note("syncCache"); }
    void socialHandleDidBecomeActive() override { note("socialActive"); }
    void closeOpeningSocialSession() override { note("closeOpeningSession"); }
    void showAlert(const String& title, const String& message, const String&) override {
        note("alert:" + title.str() + ":" + (message.hasPrefix("Used:") ? "memory" : message.str()));
    }
};

// The game's tutorial, which the start-up registers under "TutorialHelper".
class FakeTutorial : public TutorialParse {
    DECLARE_CLASS(FakeTutorial, TutorialParse)
public:
    Steps* log = nullptr;
    bool inTutorial = false;
    void showTutorialIntro() override {
        log->push_back("tutorialIntro");
        ConfigManager::instance().setC_INTRO_CINEMATICS(false);
    }
    bool isUserInTutorial() override { return inTutorial; }
    void appCameBackToForeground() override { log->push_back("tutorialForeground"); }
};

class FakeMarket : public Object {
    DECLARE_CLASS(FakeMarket, Object)
public:
    Steps* log = nullptr;
    void drainCellCache() { log->push_back("drainCellCache"); }
};
}  // namespace

BEGIN_METHODS(FakeTutorial)
METHOD("showTutorialIntro", &FakeTutorial::showTutorialIntro)
METHOD("isUserInTutorial", &FakeTutorial::isUserInTutorial)
METHOD("appCameBackToForeground", &FakeTutorial::appCameBackToForeground)
END_METHODS
BEGIN_METHODS(FakeMarket)
METHOD("drainCellCache", &FakeMarket::drainCellCache)
END_METHODS

namespace {

class AppDelegateTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory(data_.path());
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
        SingletonSlot<RootGameContext>::install(make<GameContext>());
        freshProcess();
        observers_.push_back(NotificationCenter::defaultCenter().observe(
            "applicationDidBecomeActive", nullptr, [this](const Notification&) { log_.push_back("post:didBecomeActive"); }));
        observers_.push_back(NotificationCenter::defaultCenter().observe(
            "applicationWillResignActive", nullptr, [this](const Notification&) { log_.push_back("post:willResignActive"); }));
        observers_.push_back(NotificationCenter::defaultCenter().observe(
            "applicationWillEnterForeground", nullptr, [this](const Notification&) { log_.push_back("post:willEnterForeground"); }));
    }
    void TearDown() override {
        observers_.clear();
        SingletonSlot<AppServices>::reset();
        SingletonSlot<ConfigManager>::reset();
        SingletonSlot<TutorialParseBase>::reset();
        AppInit::setBaseHostOption(String());
        Bundle::setMainBundlePath("");
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory("");
        ShellTest::TearDown();
    }

    // What a new start of the program has: new configuration, registries and delegate;
    // the user defaults on disk stay.
    void freshProcess() {
        SingletonSlot<ConfigManager>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<Application>::reset();
        services_ = make<RecordingAppServices>(log_);
        SingletonSlot<AppServices>::install(services_);
        tutorial_ = make<FakeTutorial>();
        tutorial_->log = &log_;
        SingletonSlot<TutorialParseBase>::install(tutorial_);
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
        delegate_ = make<VannicAppDelegate>();
        app().setDelegate(delegate_);
    }
    Application& app() { return Application::sharedApplication(); }
    Ref<Dictionary> launchedBy(Ref<Dictionary> notification) {
        return Dictionary::with({{Application::kLaunchOptionsRemoteNotificationKey, Value(notification)}});
    }
    // The log from the given step on.
    Steps since(const std::string& step) const {
        auto it = std::find(log_.begin(), log_.end(), step);
        return Steps(it, log_.end());
    }

    TempDirectory data_;
    Steps log_;
    Ref<RecordingAppServices> services_;
    Ref<FakeTutorial> tutorial_;
    Ref<VannicAppDelegate> delegate_;
    std::vector<ObserverToken> observers_;
};

TEST_F(AppDelegateTest, AFirstLaunchRunsTheStartUpStepsInOrderWithTheIntro) {
    ASSERT_TRUE(app().launch(nullptr));
    const Steps expected = {"earlySingletons", "selectionHelper", "windowFrame", "orientation:3", "rootController", "login:nil",
                          "layOut", "rawInput", "titleScreen", "attachRootView", "tutorialIntro", "preloadTextures", "logCore",
                          "tracker:com.tavrel.prod.iapv2", "logEnvironment:2",
                          // then the application becomes active
                          "socialActive", "activeTime", "closeOpeningSession", "cancelLocalNotifications",
                          "post:didBecomeActive", "endInterruption"};
    EXPECT_EQ(log_, expected);
    EXPECT_TRUE(services_->configReadyAtWindow);

    ConfigManager& config = ConfigManager::instance();
    EXPECT_EQ(ConfigSettings::loadDefaultsForKey("tutorialIntroSequenceShown").string(), "shown");
    EXPECT_FALSE(config.C_INTRO_CINEMATICS());  // the intro turned it off again
    EXPECT_TRUE(config.C_ENV_PROD());
    EXPECT_FALSE(config.C_USE_QA_IAP());
    EXPECT_EQ(config.C_BASE_HOST(), "lumora.tavrel.com");
    EXPECT_TRUE(config.C_IS_HIGH_END_DEVICE());  // no constants yet: the rating is unknown
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(delegate_->mvc());
    EXPECT_FALSE(delegate_->cfAbsoluteTimeRefDateInvalid());
}

TEST_F(AppDelegateTest, ALaterLaunchShowsNoIntroAndAttachesTheRootViewFirst) {
    ASSERT_TRUE(app().launch(nullptr));
    log_.clear();
    freshProcess();
    ASSERT_TRUE(app().launch(nullptr));
    EXPECT_FALSE(ConfigManager::instance().C_INTRO_CINEMATICS());
    const Steps tail = since("attachRootView");
    ASSERT_GE(tail.size(), 3u);
    EXPECT_EQ(Steps(tail.begin(), tail.begin() + 3), (Steps{"attachRootView", "titleScreen", "preloadTextures"}));
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "tutorialIntro"), 0);
}

TEST_F(AppDelegateTest, ALaunchBeforeTheReferenceDateCountsTheClockFrom1970) {
    clock_->set(-100);
    ASSERT_TRUE(app().launch(nullptr));
    EXPECT_TRUE(delegate_->cfAbsoluteTimeRefDateInvalid());
    EXPECT_DOUBLE_EQ(AppDelegateBase::absoluteTimeGetCurrent(), -100 + 978307200.0);
}

TEST_F(AppDelegateTest, AHostGivenOnTheCommandLineWins) {
    AppInit::setBaseHostOption("127.0.0.1:8080");
    ASSERT_TRUE(app().launch(nullptr));
    EXPECT_EQ(ConfigManager::instance().C_BASE_HOST(), "127.0.0.1:8080");
}

TEST_F(AppDelegateTest, ALaunchFromANotificationLogsInWithItsRefIdAndFollowsItsLink) {
    ASSERT_TRUE(app().launch(launchedBy(Dictionary::with({{"refId", "123"}, {"b", "x=1, r = abc "}}))));
    EXPECT_FALSE(since("login:123").empty());
    ASSERT_EQ(app().openedURLs().size(), 1u);
    EXPECT_EQ(app().openedURLs()[0], "https://lumora.tavrel.com/t.php?q=ENC&redirect=abc");
}

TEST_F(AppDelegateTest, PushNotificationsAreTrackedAndOnlyOpenedWhenInactive) {
    ASSERT_TRUE(app().launch(nullptr));
    log_.clear();
    Ref<Dictionary> payload = Dictionary::with({{"refId", "123"}, {"b", "r=link"}});
    app().receiveRemoteNotification(payload);  // active
    EXPECT_EQ(log_, Steps{"track:123:engaged:active"});
    EXPECT_TRUE(app().openedURLs().empty());

    app().resignActive();
    log_.clear();
    app().receiveRemoteNotification(payload);
    EXPECT_EQ(log_, Steps{"track:123:engaged:inactive"});
    ASSERT_EQ(app().openedURLs().size(), 1u);
    EXPECT_EQ(app().openedURLs()[0], "https://lumora.tavrel.com/t.php?q=ENC&redirect=link");

    const char* nothingToOpen[] = {"no equals sign", "r=a=b", "x=1", ""};
    for (const char* b : nothingToOpen) {
        delegate_->processPushNotificationPayload(Dictionary::with({{"b", b}}));
    }
    delegate_->processPushNotificationPayload(Dictionary::dictionary());
    delegate_->processPushNotificationPayload(nullptr);
    app().receiveRemoteNotification(Dictionary::with({{"refId", ""}}));
    EXPECT_EQ(app().openedURLs().size(), 1u);
    EXPECT_EQ(log_.size(), 1u);  // an empty refId is not tracked
}

TEST_F(AppDelegateTest, BecomingActiveBeforeTheFirstLoadSkipsTheGameWork) {
    ASSERT_TRUE(app().launch(nullptr));
    app().resignActive();
    log_.clear();
    app().becomeActive();
    EXPECT_EQ(log_, (Steps{"socialActive", "activeTime", "closeOpeningSession", "cancelLocalNotifications",
                         "post:didBecomeActive", "endInterruption"}));

    delegate_->setHasLoadedBefore(true);
    app().resignActive();
    log_.clear();
    app().becomeActive();
    EXPECT_EQ(Steps(log_.begin(), log_.begin() + 4), (Steps{"socialActive", "autorotate", "startFrameLoop", "gameControllerActive"}));

    tutorial_->inTutorial = true;
    app().resignActive();
    log_.clear();
    app().becomeActive();
    EXPECT_EQ(log_[3], "tutorialForeground");

    tutorial_->inTutorial = false;
    GameContext::instance().setBoardType(1);  // visiting: the game controller is not told
    app().resignActive();
    log_.clear();
    app().becomeActive();
    EXPECT_EQ(log_[3], "activeTime");
}

TEST_F(AppDelegateTest, ResignAndBackgroundSendQueuedEventsOnlyWhenThereAreSome) {
    ASSERT_TRUE(app().launch(nullptr));
    log_.clear();
    app().enterBackground();
    const Steps expected = {"post:willResignActive", "scheduleLocalNotifications", "stopFrameLoop", "savePlaylist", "goingAway",
                          "flush", "unloadTextures", "unloadFonts", "beginInterruption", "stopMusic",
                          // the background
                          "stopFrameLoop", "savePlaylist", "stopMusic", "savePackages", "goingAway", "flush", "waitForCache"};
    EXPECT_EQ(log_, expected);

    app().enterForeground();
    app().becomeActive();
    givePlayer();
    GameContext::instance().trackKey("k", "v");
    log_.clear();
    app().enterBackground();
    ASSERT_GE(log_.size(), 3u);
    EXPECT_EQ(Steps(log_.end() - 3, log_.end()), (Steps{"flush", "applyChanges", "waitForCache"}));
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "applyChanges"), 1);
}

TEST_F(AppDelegateTest, BackgroundAlsoSendsEventsAFailedCallLeftPending) {
    ASSERT_TRUE(app().launch(nullptr));
    GameContext::instance().setPendingChangeEvents(Mutable<Array>(Array::mutableWith({Value("left by a failed call")})));
    log_.clear();
    app().enterBackground();
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "applyChanges"), 1);
}

TEST_F(AppDelegateTest, TerminationSavesAndSendsWithoutGoingAway) {
    ASSERT_TRUE(app().launch(nullptr));
    givePlayer();
    GameContext::instance().trackKey("k", "v");
    app().resignActive();
    log_.clear();
    app().terminate();
    EXPECT_EQ(log_, (Steps{"stopFrameLoop", "savePlaylist", "stopMusic", "savePackages", "flush", "applyChanges", "waitForCache"}));
}

TEST_F(AppDelegateTest, ForegroundResyncsMusicAfterATenthOfASecondOnceLoaded) {
    ASSERT_TRUE(app().launch(nullptr));
    app().enterBackground();
    app().setApplicationIconBadgeNumber(4);
    log_.clear();
    app().enterForeground();
    EXPECT_EQ(log_, Steps{"post:willEnterForeground"});
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);

    app().enterBackground();
    delegate_->setHasLoadedBefore(true);
    log_.clear();
    app().enterForeground();
    EXPECT_EQ(log_, (Steps{"autorotate", "syncCache", "post:willEnterForeground"}));
    RunLoop::main().runUntilDate(clock_->now() + 0.1);
    EXPECT_EQ(log_.back(), "syncMusic");
}

TEST_F(AppDelegateTest, AMemoryWarningFreesCachesAndRecordsWhenAsked) {
    ASSERT_TRUE(app().launch(nullptr));
    givePlayer();
    Ref<TestConstants> constants = make<TestConstants>();
    GameContext::instance().setAppConstants(constants);
    log_.clear();
    app().receiveMemoryWarning();
    EXPECT_EQ(log_, (Steps{"clearSoundEffects", "gameControllerMemoryWarning", "drainImageCache", "sceneMemoryWarning"}));
    EXPECT_FALSE(CallCenter::currentInstanceOfViewController("MarketViewController"));
    EXPECT_FALSE(GameContext::instance().changeEvents());

    Ref<FakeMarket> market = make<FakeMarket>();
    market->log = &log_;
    // Stands for the market screen once it has been shown.
    CallCenter::instance().viewControllers()->setObject(Value(market), "MarketViewController");
    constants->setShouldSendMemoryWarningChangeEvent(true);
    ConfigManager::instance().setC_ENV_QA(true);
    log_.clear();
    app().receiveMemoryWarning();
    EXPECT_EQ(log_, (Steps{"clearSoundEffects", "gameControllerMemoryWarning", "drainImageCache", "sceneMemoryWarning",
                         "drainCellCache", "alert:MEMORY WARNING:memory"}));
    ASSERT_EQ(GameContext::instance().changeEvents()->count(), 1u);
    Ref<MemoryWarningChangeEvent> event = (*GameContext::instance().changeEvents())[0].as<MemoryWarningChangeEvent>();
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->isApplicationActive);
    EXPECT_EQ(event->time, static_cast<int32_t>(clock_->now()));
}

TEST_F(AppDelegateTest, PushRegistrationOutcomes) {
    ASSERT_TRUE(app().launch(nullptr));
    log_.clear();
    delegate_->applicationDidRegisterUserNotificationSettings(app(), 0);
    EXPECT_EQ(app().remoteNotificationRegistrations(), 0);
    delegate_->applicationDidRegisterUserNotificationSettings(app(), 7);
    EXPECT_EQ(app().remoteNotificationRegistrations(), 1);

    RunLoop::main().runOnce();  // the platform reports the failure: no timing constants, nothing to re-arm
    EXPECT_TRUE(log_.empty());
    Ref<TestConstants> constants = make<TestConstants>();
    constants->setFlexiblePNSurfacingTimes(Dictionary::with({{"coolDown", 60}}));
    GameContext::instance().setAppConstants(constants);
    delegate_->applicationDidFailToRegisterForRemoteNotificationsWithError(app(), "none");
    EXPECT_EQ(log_, Steps{"askPushAgain"});

    log_.clear();
    delegate_->applicationDidRegisterForRemoteNotificationsWithDeviceToken(app(), Data::withString("tok"));
    EXPECT_EQ(log_, (Steps{"apiToken", "controllerToken", "questsPushEnabled"}));
}

}  // namespace
