// The crash-report context as stored, read back and answered, and a crash in a forked child
// sent by the next start to a loopback collector.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "base/Q7Log/Q7CrashReporter.h"
#include "base/platform/crash/CrashHandler.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/FixtureServer.h"
#include "tests/test_support/TempDirectory.h"

namespace {

class CrashReporterTest : public ::testing::Test {
protected:
    static constexpr double kStart = 800000000;

    void SetUp() override {
        ASSERT_TRUE(temp_.valid());
        Files::setUserDataDirectory(temp_.path());
        UserDefaults::resetStandardUserDefaults();
        Clock::setCurrent(clock_);
        Q7CrashReporter::setDeployment("https://crash.example", "https://crash-dev.example", "lumora_tests", "com.example.lumora");
    }
    void TearDown() override {
        CrashReportSender::instance().waitUntilSubmitted();
        RunLoop::main().cancelAll();
        CrashReportSender::resetInstance();
        Q7CrashReporter::resetInstance();
        Q7CrashReporter::setDeployment("", "", "", "");
        Q7CrashReporter::setSubmissionHostOverride("");
        Clock::setCurrent(nullptr);
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory("");
    }

    // What a later launch reads: a new singleton over what is stored.
    static Q7CrashReporter& relaunched() {
        Q7CrashReporter::resetInstance();
        return Q7CrashReporter::instance();
    }

    static void storeContextOfTheCrashingRun() {
        Q7CrashReporter::setUserId(4711);
        Q7CrashReporter::setLocale("de_DE");
        Q7CrashReporter::setLevel(12);
        Q7CrashReporter::setCurrentViewController("GameViewController");
        Q7CrashReporter::setDeviceOrientation(3);
        Q7CrashReporter::setMetadataValue("beta", "channel");
        Q7CrashReporter::setServerDebugData(Dictionary::with({{"shard", "7"}}));
    }

    // A child of this process installs the crash handler (over the default action, also
    // under a sanitizer's own) and dies of SIGSEGV.
    static void crashAChild() {
        const String folder = CrashReportSender::pendingReportsFolder();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGSEGV, SIG_DFL);
            if (CrashHandler::install(folder.view())) raise(SIGSEGV);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV);
    }

    static size_t pendingCount() { return CrashReportSender::instance().pendingReports().size(); }

    TempDirectory temp_;
    Ref<ManualClock> clock_ = make<ManualClock>(kStart);
};

TEST_F(CrashReporterTest, AFirstLaunchAnswersEmptyTextsAndLevelZero) {
    Q7CrashReporter& reporter = relaunched();
    EXPECT_EQ(reporter.crashReportUserID(), "");
    EXPECT_FALSE(reporter.crashReportUserID().isNil());
    EXPECT_EQ(reporter.crashReportLevel(), 0);
    EXPECT_EQ(reporter.crashReportDeviceOrientation(), "");
    EXPECT_EQ(reporter.crashReportLocale(), "");
    EXPECT_EQ(reporter.crashReportCurrentViewController(), "");
    EXPECT_EQ(reporter.crashReportDescription(), "");
    EXPECT_EQ(reporter.crashReportServerDebugData(), "");
    EXPECT_EQ(reporter.crashReportContact(), "");
}

TEST_F(CrashReporterTest, OrientationCodesHaveTheirTexts) {
    const std::pair<int64_t, const char*> cases[] = {{0, ""},        {1, "portrait"}, {2, "portraitUpsideDown"}, {3, "landscapeLeft"},
                                                     {4, "landscapeRight"}, {5, "faceUp"}, {6, "faceDown"}, {7, "unkown"},
                                                     {-1, "unkown"}};
    for (const auto& [code, text] : cases) {
        Q7CrashReporter::setDeviceOrientation(code);
        EXPECT_EQ(relaunched().crashReportDeviceOrientation(), text) << code;
    }
}

TEST_F(CrashReporterTest, ChangesAreStoredAtOnceButTheRunKeepsItsCopy) {
    Q7CrashReporter& reporter = relaunched();
    Q7CrashReporter::setLevel(12);
    Q7CrashReporter::setUserId(4711);
    EXPECT_EQ(reporter.crashReportLevel(), 0);
    EXPECT_EQ(reporter.crashReportUserID(), "");
    // Written to disk, as a crash gives no later chance.
    UserDefaults::resetStandardUserDefaults();
    Q7CrashReporter& next = relaunched();
    EXPECT_EQ(next.crashReportLevel(), 12);
    EXPECT_EQ(next.crashReportUserID(), "4711");
}

TEST_F(CrashReporterTest, MetadataKeepsEveryKeyUntilItsValueIsRemoved) {
    Q7CrashReporter::setMetadataValue("beta", "channel");
    Q7CrashReporter::setMetadataValue("3", "slot");
    EXPECT_EQ(relaunched().metadata()->count(), 2u);
    Q7CrashReporter::setMetadataValue(Value(), "channel");
    Q7CrashReporter& reporter = relaunched();
    ASSERT_EQ(reporter.metadata()->count(), 1u);
    EXPECT_EQ(reporter.metadata()->stringForKey("slot"), "3");
    EXPECT_EQ(reporter.crashReportDescription(), reporter.metadata()->description());
}

TEST_F(CrashReporterTest, TheEnvironmentChoosesTheEndpoint) {
    Q7CrashReporter::startReporterInProd(false);
    EXPECT_EQ(Q7CrashReporter::instance()._getSubmissionURL(), "https://crash-dev.example/crash.php");
    Q7CrashReporter::startReporterInProd(true);
    EXPECT_EQ(Q7CrashReporter::instance()._getSubmissionURL(), "https://crash.example/crash.php");
    Q7CrashReporter::setSubmissionHostOverride("http://127.0.0.1:9");
    EXPECT_EQ(Q7CrashReporter::instance()._getSubmissionURL(), "http://127.0.0.1:9/crash.php");
}

TEST_F(CrashReporterTest, TheNextStartPostsTheCrashThreeSecondsLaterWithTheStoredContext) {
    storeContextOfTheCrashingRun();
    crashAChild();
    ASSERT_EQ(pendingCount(), 1u);

    FixtureServer collector;
    collector.setHandler([](const FixtureServer::Request&, httplib::Response& res) { res.status = 200; });
    Q7CrashReporter::setSubmissionHostOverride(String("http://" + collector.hostAndPort()));
    std::string announced;
    ObserverToken token = NotificationCenter::defaultCenter().observe(
        Q7CrashReporter::kCrashedInLastSessionNotification, nullptr,
        [&announced](const Notification& n) { announced = n.userInfo()->stringForKey("type").str(); });

    Q7CrashReporter::resetInstance();
    Q7CrashReporter::startReporterInProd(false);
    EXPECT_EQ(announced, "SIGSEGV");
    Q7CrashReporter::setLevel(13);  // the new run's own change is not what crashed

    RunLoop::main().runUntilDate(kStart + 2.9);
    CrashReportSender::instance().waitUntilSubmitted();
    EXPECT_EQ(collector.requestCount(), 0u);
    RunLoop::main().runUntilDate(kStart + 3.0);
    CrashReportSender::instance().waitUntilSubmitted();

    ASSERT_EQ(collector.requestCount(), 1u);
    const FixtureServer::Request request = collector.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/crash.php");
    const std::pair<const char*, std::string> expected[] = {
        {"userid", "4711"},
        {"contact", ""},
        {"locale", "de_DE"},
        {"level", "12"},
        {"currentViewController", "GameViewController"},
        {"deviceOrientation", "landscapeLeft"},
        {"description", relaunched().metadata()->description().str()},
        {"serverDebugData", Dictionary::with({{"shard", "7"}})->description().str()},
        {"applicationname", "lumora_tests"},
        {"bundleidentifier", "com.example.lumora"},
        {"senderversion", "1.0"},
    };
    for (const auto& [field, value] : expected) EXPECT_EQ(request.formValue(field), value) << field;
    EXPECT_FALSE(request.formValue("systemversion").empty());
    EXPECT_FALSE(request.formValue("platform").empty());
    EXPECT_NE(request.formValue("crashlog").find("Signal: SIGSEGV (11)"), std::string::npos);
    EXPECT_EQ(pendingCount(), 0u);
}

TEST_F(CrashReporterTest, OnlyA2xxAnswerRemovesTheReport) {
    const std::pair<int, size_t> cases[] = {{200, 0}, {204, 0}, {302, 1}, {404, 1}, {500, 1}};
    for (const auto& [status, left] : cases) {
        crashAChild();
        FixtureServer collector;
        collector.setHandler([status = status](const FixtureServer::Request&, httplib::Response& res) { res.status = status; });
        Q7CrashReporter::setSubmissionHostOverride(String("http://" + collector.hostAndPort()));
        CrashReportSender::resetInstance();
        Q7CrashReporter::resetInstance();
        Q7CrashReporter::instance().configureCrashReportSender();
        CrashReportSender::instance().waitUntilSubmitted();
        EXPECT_EQ(collector.requestCount(), 1u) << status;
        EXPECT_EQ(pendingCount(), left) << status;
        Files::removeItem(CrashReportSender::pendingReportsFolder().view());
    }
}

TEST_F(CrashReporterTest, AReportKeptWhenNoCollectorAnswersIsSentByALaterStart) {
    crashAChild();
    int port = 0;
    {
        FixtureServer gone;
        port = gone.port();
    }
    Q7CrashReporter::setSubmissionHostOverride(String("http://127.0.0.1:" + std::to_string(port)));
    Q7CrashReporter::instance().configureCrashReportSender();
    CrashReportSender::instance().waitUntilSubmitted();
    ASSERT_EQ(pendingCount(), 1u);

    FixtureServer collector;
    collector.setHandler([](const FixtureServer::Request&, httplib::Response& res) { res.status = 200; });
    Q7CrashReporter::setSubmissionHostOverride(String("http://" + collector.hostAndPort()));
    CrashReportSender::resetInstance();
    Q7CrashReporter::resetInstance();
    Q7CrashReporter::instance().configureCrashReportSender();
    CrashReportSender::instance().waitUntilSubmitted();
    EXPECT_EQ(collector.requestCount(), 1u);
    EXPECT_EQ(pendingCount(), 0u);
}

}  // namespace
