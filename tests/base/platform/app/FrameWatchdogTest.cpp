// The frame watchdog against the real main run loop on the system clock.

#include "base/platform/app/FrameWatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"

namespace {

class FrameWatchdogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(nullptr);
        RunLoop::setMainThread();
    }
    void TearDown() override { RunLoop::main().cancelAll(); }
    // Runs the loop for real seconds.
    static void run(double seconds) { RunLoop::main().runUntil([] { return false; }, seconds); }
};

TEST_F(FrameWatchdogTest, OnePassOverTheLimitIsReportedOnceWhileItLasts) {
    std::atomic<int> stalls{0};
    std::atomic<double> reported{0};
    FrameWatchdog watchdog(0.3, [&](double seconds) {
        ++stalls;
        reported = seconds;
    });
    RunLoop::main().scheduleTimer(0.1, 0, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1200)); });
    run(1.6);
    EXPECT_EQ(stalls.load(), 1);
    EXPECT_GT(reported.load(), 0.3);
    EXPECT_LT(reported.load(), 1.2);
}

TEST_F(FrameWatchdogTest, NothingIsReportedBeforeTheLoopFirstRunsOrWhileItComesRound) {
    std::atomic<int> stalls{0};
    {
        FrameWatchdog watchdog(0.3, [&](double) { ++stalls; });
        std::this_thread::sleep_for(std::chrono::milliseconds(600));  // start-up, before the loop runs
        run(0.2);
    }
    EXPECT_EQ(stalls.load(), 0);
}

}  // namespace
