#include "base/platform/app/Application.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <string>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/LogCapture.h"

namespace {

class RecordingDelegate : public ApplicationDelegate {
public:
    std::vector<std::string> calls;
    bool acceptLaunch = true;
    Ref<Dictionary> launchOptions;
    String failure;

    bool applicationDidFinishLaunchingWithOptions(Application& app, const Ref<Dictionary>& options) override {
        calls.push_back(std::string("launch:") + state(app));
        launchOptions = options;
        return acceptLaunch;
    }
    void applicationWillResignActive(Application& app) override { calls.push_back(std::string("resign:") + state(app)); }
    void applicationDidBecomeActive(Application& app) override { calls.push_back(std::string("active:") + state(app)); }
    void applicationDidEnterBackground(Application& app) override { calls.push_back(std::string("background:") + state(app)); }
    void applicationWillEnterForeground(Application& app) override { calls.push_back(std::string("foreground:") + state(app)); }
    void applicationWillTerminate(Application& app) override { calls.push_back("terminate"); }
    void applicationDidReceiveMemoryWarning(Application&) override { calls.push_back("memory"); }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&, const String& error) override {
        calls.push_back("pushFailed");
        failure = error;
    }

    static const char* state(Application& app) {
        switch (app.applicationState()) {
            case Application::State::Active: return "A";
            case Application::State::Inactive: return "I";
            case Application::State::Background: return "B";
        }
        return "?";
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonSlot<Application>::reset();
        Clock::setCurrent(clock_);
        delegate_ = make<RecordingDelegate>();
        app().setDelegate(delegate_);
    }
    void TearDown() override {
        RunLoop::main().cancelAll();
        SingletonSlot<Application>::reset();
        Clock::setCurrent(nullptr);
    }
    Application& app() { return Application::sharedApplication(); }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    Ref<RecordingDelegate> delegate_;
};

TEST_F(ApplicationTest, LifeCycleTellsTheDelegateInOrderWithTheStateAlreadyChanged) {
    // Launch, background, foreground and termination are also posted, after the delegate
    // heard of them.
    std::vector<ObserverToken> tokens;
    for (const char* name : {Application::kDidFinishLaunchingNotification, Application::kDidEnterBackgroundNotification,
                             Application::kWillEnterForegroundNotification, Application::kWillTerminateNotification})
        tokens.push_back(NotificationCenter::defaultCenter().observe(name, nullptr, [this](const Notification& n) {
            EXPECT_EQ(n.object().object(), &app());
            delegate_->calls.push_back(n.name().str());
        }));
    Ref<Dictionary> options = Dictionary::with({{"k", 1}});
    ASSERT_TRUE(app().launch(options));
    EXPECT_EQ(delegate_->launchOptions, options);
    app().enterBackground();  // resigns active first
    app().enterForeground();
    app().becomeActive();
    app().receiveMemoryWarning();
    app().terminate();
    const std::vector<std::string> expected = {"launch:I",
                                               "UIApplicationDidFinishLaunchingNotification",
                                               "active:A",
                                               "resign:I",
                                               "background:B",
                                               "UIApplicationDidEnterBackgroundNotification",
                                               "foreground:I",
                                               "UIApplicationWillEnterForegroundNotification",
                                               "active:A",
                                               "memory",
                                               "resign:I",
                                               "terminate",
                                               "UIApplicationWillTerminateNotification"};
    EXPECT_EQ(delegate_->calls, expected);
}

TEST_F(ApplicationTest, RefusesTransitionsThatDoNotFitTheState) {
    LogCapture log;
    app().resignActive();  // not launched
    ASSERT_TRUE(app().launch(nullptr));
    EXPECT_FALSE(app().launch(nullptr));
    app().becomeActive();     // already active
    app().enterForeground();  // not in the background
    app().terminate();
    app().terminate();
    app().becomeActive();  // finished
    const std::vector<std::string> expected = {"launch:I", "active:A", "resign:I", "terminate"};
    EXPECT_EQ(delegate_->calls, expected);
    EXPECT_GE(log.count(), 5u);
}

TEST_F(ApplicationTest, ARefusedLaunchNeverBecomesActive) {
    delegate_->acceptLaunch = false;
    EXPECT_FALSE(app().launch(nullptr));
    EXPECT_EQ(delegate_->calls, std::vector<std::string>{"launch:I"});
    EXPECT_EQ(app().applicationState(), Application::State::Inactive);
}

TEST_F(ApplicationTest, PlatformServicesThatAreMissingAnswerAndRecord) {
    ASSERT_TRUE(app().launch(nullptr));
    EXPECT_FALSE(app().openURL("http://example.invalid/t.php"));
    ASSERT_EQ(app().openedURLs().size(), 1u);
    EXPECT_EQ(app().openedURLs()[0], "http://example.invalid/t.php");

    app().registerForRemoteNotifications();
    EXPECT_EQ(app().remoteNotificationRegistrations(), 1);
    EXPECT_EQ(delegate_->calls.back(), "active:A");  // the failure comes on the next pass
    RunLoop::main().runOnce();
    EXPECT_EQ(delegate_->calls.back(), "pushFailed");
    EXPECT_FALSE(delegate_->failure.isEmpty());
}

TEST_F(ApplicationTest, RunLaunchesLoopsUntilTheDeadlineAndTerminates) {
    // On a manual clock the loop moves time from timer to timer: no real time passes.
    EXPECT_EQ(app().run(nullptr, 5, false), 0);
    EXPECT_DOUBLE_EQ(clock_->now(), 1005);
    const std::vector<std::string> expected = {"launch:I", "active:A", "resign:I", "terminate"};
    EXPECT_EQ(delegate_->calls, expected);
}

TEST_F(ApplicationTest, PassingTheMemoryBudgetWhileRunningWarnsOncePerCrossing) {
    ASSERT_GT(Application::residentMemoryBytes(), 0u);
    struct Case {
        uint64_t budget;
        std::vector<std::string> expected;
    } cases[] = {
        {1, {"launch:I", "active:A", "memory", "resign:I", "terminate"}},  // over from the first check on
        {0, {"launch:I", "active:A", "resign:I", "terminate"}},            // no budget
        {Application::kDefaultResidentMemoryBudget, {"launch:I", "active:A", "resign:I", "terminate"}},
    };
    for (const Case& c : cases) {
        SetUp();
        app().setResidentMemoryBudget(c.budget);
        EXPECT_EQ(app().run(nullptr, 5, false), 0);
        EXPECT_EQ(delegate_->calls, c.expected) << c.budget;
        TearDown();
    }

    // Dropping below the budget arms the next warning.
    SetUp();
    ASSERT_TRUE(app().launch(nullptr));
    delegate_->calls.clear();
    for (uint64_t budget : {uint64_t{1}, uint64_t{1}, ~uint64_t{0}, uint64_t{1}}) {
        app().setResidentMemoryBudget(budget);
        app().checkResidentMemory();
    }
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"memory", "memory"}));
}

TEST_F(ApplicationTest, ASignalAsksTheRunningLoopToQuit) {
    Clock::setCurrent(nullptr);  // real time: the loop waits for the signal
    RunLoop::main().perform([] { ::kill(::getpid(), SIGTERM); });
    EXPECT_EQ(app().run(nullptr, 30, true), 0);
    EXPECT_TRUE(app().isQuitRequested());
    EXPECT_EQ(delegate_->calls.back(), "terminate");
}

// Whatever ends the loop, what keeps data for the next run hears of it once: the deadline,
// a quit request (the window closed, a script's quit) and a signal.
TEST_F(ApplicationTest, EveryEndOfTheLoopPostsTheTerminationOnce) {
    const struct {
        const char* why;
        double runSeconds;
        bool realTime;  // the loop waits for the ending
        std::function<void()> ending;
    } cases[] = {
        {"deadline", 5, false, [] {}},
        {"quit request", 0, true, [] { Application::sharedApplication().requestQuit(); }},
        {"SIGTERM", 30, true, [] { ::kill(::getpid(), SIGTERM); }},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.realTime) Clock::setCurrent(nullptr);
        int posted = 0;
        ObserverToken token = NotificationCenter::defaultCenter().observe(Application::kWillTerminateNotification, nullptr,
                                                                          [&](const Notification&) { ++posted; });
        RunLoop::main().perform(c.ending);
        EXPECT_EQ(app().run(nullptr, c.runSeconds, true), 0) << c.why;
        app().terminate();  // refused: finished already
        EXPECT_EQ(posted, 1) << c.why;
        TearDown();
    }
}

}  // namespace
