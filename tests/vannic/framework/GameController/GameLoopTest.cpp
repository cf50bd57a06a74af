// The frame: the update steps and the render steps in their order, the guard before the
// title sequence, frames the scene skips, the creation steps and standard timers, the
// frame rate, the once-per-log-in message center and the timed-out log-in.

#include <gtest/gtest.h>

#include "tests/vannic/framework/GameController/GameControllerFixture.h"
#include "vannic/framework/GameController/InputWrapper.h"
#include "vannic/framework/Scene/PerformanceTracker.h"

namespace {

// Writes what it is called with into a log; stands for screens, the tutorial and timer targets.
class Recorder : public Object {
    DECLARE_CLASS(Recorder, Object)
public:
    std::vector<std::string>* log = nullptr;
    bool newMessages = false;
    void note(const std::string& what) {
        if (log) log->push_back(what);
    }
    void tick() { note("timer"); }
    void renderLoop() { note("renderLoop"); }
    void interactiveRewardsCollected() { note("interactiveRewardsCollected"); }
    void refresh() { note("messageCenter.refresh"); }
    bool hasNewMessages() { return newMessages; }
    void setSource(const String& source) { note("messageCenter.setSource:" + source.str()); }
    void updateDetailsView() {}
    void refreshHeader() {}
    void saveFarmStateToServer() {}
    void processMandatoryNotices() {}
};

// Screens as the CallCenter makes them, by class name.
class GameViewController : public Recorder {
    DECLARE_CLASS(GameViewController, Recorder)
};
class MasterViewController : public Recorder {
    DECLARE_CLASS(MasterViewController, Recorder)
};
class MessageCenterViewController : public Recorder {
    DECLARE_CLASS(MessageCenterViewController, Recorder)
};
}  // namespace

BEGIN_METHODS(Recorder)
METHOD("tick", &Recorder::tick)
METHOD("renderLoop", &Recorder::renderLoop)
METHOD("interactiveRewardsCollected", &Recorder::interactiveRewardsCollected)
METHOD("refresh", &Recorder::refresh)
METHOD("hasNewMessages", &Recorder::hasNewMessages)
METHOD("setSource:", &Recorder::setSource)
METHOD("updateDetailsView", &Recorder::updateDetailsView)
METHOD("refreshHeader", &Recorder::refreshHeader)
METHOD("saveFarmStateToServer", &Recorder::saveFarmStateToServer)
METHOD("processMandatoryNotices", &Recorder::processMandatoryNotices)
END_METHODS
DEFINE_CLASS(GameViewController)
DEFINE_CLASS(MasterViewController)
DEFINE_CLASS(MessageCenterViewController)

namespace {

class GameLoopTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        recorder->log = &services->calls;
    }
    // Only what a test registers fires: the standard timers are retired.
    void retireStandardTimers() {
        for (const GameLoopTimerTable::Entry& entry : controller().timedSelectors().entries())
            controller().removeGameLoopTimedSelector(entry.timer);
    }
    Ref<GameLoopTimerSelector> addTicker(double delay, double interval, bool unique = false) {
        Ref<GameLoopTimerSelector> timer = GameLoopTimerSelector::timerSelectorWithTarget(recorder.get(), "tick", delay, nullptr, interval);
        controller().addGameLoopWithTimedSelector(timer, unique);
        return timer;
    }
    void frame(double time, double elapsed = 1.0 / 30) {
        clock_->set(time);
        controller().drawView(nullptr, elapsed);
    }

    Ref<Recorder> recorder = make<Recorder>();
};

TEST_F(GameLoopTest, OneFrameRunsTheUpdateStepsAndThenTheRenderStepsInTheirOrder) {
    LoggingController& game = makeController();
    retireStandardTimers();
    addTicker(0, 1);
    game.renderLoopSelectorManager().addRenderLoopSelector(RenderLoopSelector::renderLoopSelectorWithTarget(recorder.get(), "renderLoop"));
    ClassFactory::instance().setObject(recorder, "TutorialHelper");
    ObserverToken input = NotificationCenter::defaultCenter().observe(
        "didReceiveTouchDown", nullptr, [this](const Notification&) { services->calls.push_back("input"); });
    GameInputHandler::instance().enqueueInput(InputWrapper::kTouchDown, {1, 2}, {}, 0);
    services->rewardsCollected = true;
    // Steps that only ask when their constants are set: all set, none acts.
    constants->setLoginTimeout(1);
    constants->setAdRefreshSeconds(1);
    services->calls.clear();

    frame(1000.5, 0.5);

    const std::vector<std::string> expected{
        // update
        "setTimeForThisFrame", "input", "removeCollectedRewards", "interactiveRewardsCollected", "skipRendering",
        "musicHandleFrame:0.5", "timer", "refreshAll", "checkIfUserLeveledUp", "performTimedOutLogin",
        "inModeThatSupportsNotices:GameViewController", "refreshActionQueueView", "rootHasLoaded", "updateMotionBillboards",
        "updateFrameAnimationBillboards", "updateEntityEngine", "updateActionRunLoop", "soundUpdate:0.5", "renderLoop",
        // render
        "clearRenderList", "setZoomMinByRatio:0.255", "setZoomMaxModifier:1", "setupNextFrame:0.5", "drawFrame:0.5", "swapBuffers"};
    EXPECT_EQ(services->calls, expected);
    EXPECT_EQ(game.drawFrames(), 1);
    EXPECT_EQ(game.totalDrawFrames(), 1);
}

TEST_F(GameLoopTest, BeforeTheTitleSequenceAFrameChangesNothing) {
    makeController();
    retireStandardTimers();
    Ref<GameLoopTimerSelector> timer = addTicker(0, 1);
    GameInputHandler::instance().enqueueInput(InputWrapper::kTouchDown, {}, {}, 0);
    services->calls.clear();

    delegate->setHasLoadedBefore(false);
    frame(1001);
    Application::sharedApplication().setDelegate(nullptr);
    frame(1002);

    EXPECT_TRUE(services->calls.empty());
    EXPECT_EQ(controller().drawFrames(), 0);
    EXPECT_DOUBLE_EQ(timer->fireTime(), 1000);
    EXPECT_EQ(GameInputHandler::instance().queuedInputCount(), 1u);
}

TEST_F(GameLoopTest, AFrameTheSceneSkipsStillRunsInputTimersAndSoundButCountsNoFrame) {
    makeController();
    retireStandardTimers();
    addTicker(0, 0.01);
    size_t touches = 0;
    ObserverToken input = NotificationCenter::defaultCenter().observe("didReceiveTouchDown", nullptr, [&](const Notification&) { ++touches; });
    GameInputHandler::instance().enqueueInput(InputWrapper::kTouchDown, {}, {}, 0);

    services->skipsRendering = true;
    frame(1001, 2.0);
    EXPECT_EQ(touches, 1u);
    EXPECT_EQ(services->count("timer"), 1u);
    EXPECT_EQ(services->count("soundUpdate:2"), 1u);  // the whole gap reaches sound
    EXPECT_EQ(controller().drawFrames(), 0);
    EXPECT_EQ(controller().totalDrawFrames(), 0);

    services->skipsRendering = false;
    frame(1002);
    EXPECT_EQ(controller().drawFrames(), 1);
    EXPECT_EQ(controller().totalDrawFrames(), 1);
}

TEST_F(GameLoopTest, CreationSeedsSetsTheSceneUpAndRegistersTheStandardTimersOnce) {
    CallCenter::registerViewControllerClass(GameViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(MasterViewController::staticClassInfo());
    ConfigManager::instance().setC_OPENGL_GC(true);
    ConfigManager::instance().setC_CAMERA_VIEW(1);
    makeController();
    GameControllerBase::instance();  // made once

    ASSERT_EQ(seeds.size(), 1u);
    EXPECT_EQ(seeds[0], static_cast<uint32_t>(clock_->serverNow()));
    EXPECT_EQ(services->calls, (std::vector<std::string>{"setZoomMinByRatio:0.255", "setInstanceScene", "setZoomMinByRatio:0.255",
                                                         "setZoomMaxModifier:1", "setMinBoundsModifier:3", "setCameraType:1",
                                                         "createFacebookDelegates"}));

    struct Expected {
        const char* selector;
        const char* target;
        double delay;
        double interval;
    };
    const std::vector<Expected> table{
        {"removeUnusedTextures", "GameControllerBase", 0, 10},   {"handleActionQueue", "GameControllerBase", 0, 0.2},
        {"checkForUpdatedFrame", "GameControllerBase", 0, 0.95}, {"updateDetailsView", "GameViewController", 0, 0.25},
        {"refreshHeader", "GameViewController", 0, 0.2},         {"saveFarmStateToServer", "MasterViewController", 0, 1},
        {"updateFramePerSec", "GameControllerBase", 0, 1},       {"addAvatarToWorld", "GameControllerBase", 1, 1},
        {"processMandatoryNotices", "MasterViewController", 0, 1}, {"updateMemoryStatistics", "GameControllerBase", 0, 1},
        {"updateCraftQueuesIfNeeded", "GameControllerBase", 0, 0.25}};
    const GameLoopTimerTable& timers = controller().timedSelectors();
    ASSERT_EQ(timers.count(), table.size());
    size_t i = 0;
    for (const GameLoopTimerTable::Entry& entry : timers.entries()) {
        const Expected& row = table[i++];
        const Ref<GameLoopTimerSelector>& timer = entry.timer;
        ASSERT_TRUE(timer);
        EXPECT_EQ(entry.key.str(), row.selector);
        EXPECT_STREQ(timer->target()->classInfo().name(), row.target) << row.selector;
        EXPECT_DOUBLE_EQ(timer->fireTime() - 1000, row.delay) << row.selector;
        EXPECT_DOUBLE_EQ(timer->repeatInterval(), row.interval) << row.selector;
    }
}

TEST_F(GameLoopTest, WithoutTextureCollectionOrScreensThoseTimersAreLeftOut) {
    makeController();
    const GameLoopTimerTable& timers = controller().timedSelectors();
    for (const char* absent : {"removeUnusedTextures", "updateDetailsView", "refreshHeader", "saveFarmStateToServer", "processMandatoryNotices"})
        EXPECT_FALSE(timers.contains(absent)) << absent;
    EXPECT_EQ(timers.count(), 6u);
    EXPECT_EQ(services->count("setCameraType:1"), 0u);
}

TEST_F(GameLoopTest, TheFrameRateIsFramesOverTimeAndStartsAgainAfterEachMeasurement) {
    ConfigManager::instance().setC_SHOW_FPS(true);
    makeController();
    retireStandardTimers();
    for (double t : {1000.1, 1000.2, 1000.3}) frame(t);
    clock_->set(1001.5);
    services->calls.clear();
    controller().updateFramePerSec();

    EXPECT_FLOAT_EQ(controller().lastCalculatedFPS(), 2.0f);  // 3 frames in 1.5 s
    EXPECT_EQ(services->calls, (std::vector<std::string>{"recordFrameRateSample:2", "updateFPS:2", "particleThrottle:2"}));
    EXPECT_EQ(controller().drawFrames(), 0);
    EXPECT_DOUBLE_EQ(controller().lastFPSCalculationTime(), 1001.5);
    EXPECT_EQ(controller().fpsTracker().sampleCount(), 1u);

    // Measured again at the same instant: no time passed, so no rate rather than NaN.
    frame(1001.5);
    controller().updateFramePerSec();
    EXPECT_EQ(controller().lastCalculatedFPS(), 0.0f);
    EXPECT_EQ(services->calls.back(), "particleThrottle:0");
}

TEST_F(GameLoopTest, TheMessageCenterIsCheckedOnceAfterTheRootScreenHasLoaded) {
    CallCenter::registerViewControllerClass(MessageCenterViewController::staticClassInfo());
    constants->setShowMessageCenterAtLogin(true);
    LoggingController& game = makeController();
    retireStandardTimers();
    Ref<Recorder> center = Value(CallCenter::getInstanceOfViewController("MessageCenterViewController")).as<Recorder>();
    center->log = &services->calls;
    center->newMessages = true;

    frame(1001);  // root not loaded
    services->rootHasLoaded = true;
    services->processing = true;
    frame(1002);
    EXPECT_FALSE(game.messageCenterShownBefore());
    EXPECT_TRUE(services->callsStartingWith("messageCenter").empty());

    services->processing = false;
    frame(1003);
    frame(1004);
    EXPECT_TRUE(game.messageCenterShownBefore());
    EXPECT_EQ(services->callsStartingWith("messageCenter"),
              (std::vector<std::string>{"messageCenter.refresh", "messageCenter.setSource:LoginInbox"}));
    EXPECT_EQ(services->count("jumpToPageNamed:MessageCenterViewController"), 1u);
}

TEST_F(GameLoopTest, TheTimedOutLogInNeedsBothIdleTimesStrictlyExceededAndClearsTheMessageCenterFlagWhenItStarts) {
    struct Case {
        int32_t loginTimeout;
        double idleSeconds;   // since the application became active; activeTimeout is 60
        double sinceLogin;    // since the last log-in
        bool starts;          // performTimedOutLogin's answer
        bool asked;
        bool flagCleared;
    };
    const Case cases[] = {
        {0, 500, 500, true, false, false},    // switched off
        {100, 60.9, 500, true, false, false}, // idle truncates to 60: not above
        {100, 61, 100, true, false, false},   // log-in age not above
        {100, 61, 100.5, false, true, false}, // asked, started nothing
        {100, 61, 100.5, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loginTimeout << " " << c.idleSeconds << " " << c.sinceLogin << " " << c.starts);
        releaseController();
        constants->setLoginTimeout(c.loginTimeout);
        constants->setActiveTimeout(60);
        LoggingController& game = makeController();
        retireStandardTimers();
        game.timedOutLoginStarts = c.starts;
        game.setMessageCenterShownBefore(true);
        clock_->set(2000);
        game.updateActiveTime();
        clock_->set(2000 + c.idleSeconds - c.sinceLogin);
        context().updateLoginTime();
        services->calls.clear();
        frame(2000 + c.idleSeconds);
        EXPECT_EQ(services->count("performTimedOutLogin"), c.asked ? 1u : 0u);
        EXPECT_EQ(game.messageCenterShownBefore(), !c.flagCleared);
    }
}

TEST_F(GameLoopTest, ZoomLimitsAreAppliedAtOnceAndAgainEveryFrame) {
    makeController();
    retireStandardTimers();
    constants->setZoomMinRatio(0.5f);
    constants->setZoomMaxModifier(2.0f);
    services->calls.clear();
    controller().resetCurrentZoomMinRatio();
    controller().resetCurrentZoomMaxModifier();
    EXPECT_EQ(services->calls, (std::vector<std::string>{"setZoomMinByRatio:0.5"}));
    frame(1001);
    EXPECT_EQ(services->count("setZoomMinByRatio:0.5"), 2u);
    EXPECT_EQ(services->count("setZoomMaxModifier:2"), 1u);
}

}  // namespace
