#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "base/platform/crash/CrashHandler.h"
#include "base/platform/crash/CrashReportSender.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Files.h"
#include "tests/test_support/TempDirectory.h"

namespace {

struct CrashCase {
    const char* name;
    int signal;
    void (*crash)();
};

void crashByNullWrite() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}
void crashBySegv() { raise(SIGSEGV); }
void crashByAbort() { abort(); }

class CrashHandlerFork : public ::testing::TestWithParam<CrashCase> {
protected:
    TempDirectory folder_;
};

// The handler runs in a child, so the test process keeps its own signal dispositions.
TEST_P(CrashHandlerFork, LeavesOneReportAndDiesOfTheSignal) {
    ASSERT_TRUE(folder_.valid());
    const std::string reports = folder_ / "CrashReports";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The action before the handler is the default, also under a sanitizer's own.
        signal(GetParam().signal, SIG_DFL);
        if (CrashHandler::install(reports)) GetParam().crash();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);

    Files::setUserDataDirectory(folder_.path());
    const std::vector<PendingCrashReport> pending = CrashReportSender::instance().pendingReports();
    Files::setUserDataDirectory("");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].signal, GetParam().signal);
    EXPECT_EQ(pending[0].pid, child);
    EXPECT_NEAR(static_cast<double>(pending[0].time), static_cast<double>(::time(nullptr)), 60);
    EXPECT_EQ(Files::contentsOfDirectory(reports)->count(), 1u);  // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashHandlerFork,
                         ::testing::Values(CrashCase{"raisedSegv", SIGSEGV, crashBySegv}, CrashCase{"nullWrite", SIGSEGV, crashByNullWrite},
                                           CrashCase{"abort", SIGABRT, crashByAbort}),
                         [](const auto& info) { return std::string(info.param.name); });

void exitFromEarlierHandler(int) { _exit(42); }

TEST(CrashHandlerChain, TheActionInPlaceBeforeStillGetsTheSignal) {
    TempDirectory folder;
    ASSERT_TRUE(folder.valid());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGSEGV, exitFromEarlierHandler);
        if (CrashHandler::install(folder / "CrashReports")) raise(SIGSEGV);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 42);
    EXPECT_EQ(Files::contentsOfDirectory(folder / "CrashReports")->count(), 1u);
}

TEST(CrashReportSenderFolder, RemovesWhatIsNoReportAndKeepsOtherFiles) {
    TempDirectory folder;
    ASSERT_TRUE(folder.valid());
    Files::setUserDataDirectory(folder.path());
    const std::string reports = folder / "CrashReports";
    ASSERT_TRUE(Files::createDirectories(reports));
    const std::string good = "Q7CrashReport 1\nsignal 6\npid 1\ntime 5\n";
    const std::string bad = "Q7CrashReport 1\nsignal 6\n";
    Files::writeFileAtomically(Files::join(reports, "crash-000000000005-1.report").view(), good.data(), good.size());
    Files::writeFileAtomically(Files::join(reports, "crash-000000000006-2.report").view(), bad.data(), bad.size());
    Files::writeFileAtomically(Files::join(reports, ".crash-3.tmp").view(), bad.data(), bad.size());
    Files::writeFileAtomically(Files::join(reports, "notes.txt").view(), bad.data(), bad.size());

    const std::vector<PendingCrashReport> pending = CrashReportSender::instance().pendingReports();
    Files::setUserDataDirectory("");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].time, 5);
    Ref<Array> left = Files::contentsOfDirectory(reports);
    ASSERT_EQ(left->count(), 2u);
    EXPECT_EQ(left->objectAtIndex(0).string(), "crash-000000000005-1.report");
    EXPECT_EQ(left->objectAtIndex(1).string(), "notes.txt");
}

}  // namespace
