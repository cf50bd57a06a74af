#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/LogCapture.h"

namespace {
constexpr double kStart = 1000.0;
// Real-time limit for waits on other threads; reaching it means the test failed.
constexpr double kPatience = 10.0;

struct Target : Object {
    explicit Target(std::atomic<int>* deaths = nullptr) : deaths_(deaths) {}
    ~Target() override {
        if (deaths_) deaths_->fetch_add(1);
    }
    std::atomic<int>* deaths_;
};

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::setMainThread();
        clock_ = make<ManualClock>(kStart);
        Clock::setCurrent(clock_);
        loop().cancelAll();
    }
    void TearDown() override {
        loop().cancelAll();
        Clock::setCurrent(nullptr);
    }
    static RunLoop& loop() { return RunLoop::main(); }
    // A callback that records the client time at which it ran.
    std::function<void()> record(std::vector<double>& times) {
        return [&times, clock = clock_] { times.push_back(clock->now()); };
    }

    Ref<ManualClock> clock_;
};
}  // namespace

TEST_F(RunLoopTest, OneShotTimerFiresOnceAtItsDate) {
    std::vector<double> fired;
    Ref<Timer> timer = loop().scheduleTimer(2.0, 0, record(fired));
    EXPECT_EQ(timer->fireDate(), kStart + 2.0);
    EXPECT_EQ(timer->timeInterval(), 0.0);

    clock_->set(kStart + 1.999);
    EXPECT_EQ(loop().runOnce(), 0u);
    EXPECT_TRUE(timer->isValid());

    clock_->set(kStart + 2.0);
    EXPECT_EQ(loop().runOnce(), 1u);
    EXPECT_FALSE(timer->isValid());

    clock_->set(kStart + 10.0);
    EXPECT_EQ(loop().runOnce(), 0u);
    EXPECT_EQ(fired, std::vector<double>{kStart + 2.0});
}

TEST_F(RunLoopTest, RepeatingTimerKeepsToItsGridAndSkipsMissedPoints) {
    int fires = 0;
    Ref<Timer> timer = loop().scheduleTimer(1.0, 1.0, [&] { ++fires; });
    struct Step {
        double at;        // clock time, relative to the start
        int fires;        // how many times it fires in one pass there
        double nextFire;  // its fire date afterwards, relative to the start
    };
    const Step steps[] = {
        {0.5, 0, 1.0},
        {1.0, 1, 2.0},
        {1.0, 0, 2.0},  // a second pass at the same time does not fire again
        {2.5, 1, 3.0},  // late: the next point stays on the grid
        {6.5, 1, 7.0},  // stalled for 3.5 intervals: fires once, skips 4, 5 and 6
        {7.0, 1, 8.0},
        {9.0, 1, 10.0},  // exactly on a later point: that point counts as passed
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        clock_->set(kStart + step.at);
        fires = 0;
        loop().runOnce();
        EXPECT_EQ(fires, step.fires);
        EXPECT_EQ(timer->fireDate(), kStart + step.nextFire);
        EXPECT_TRUE(timer->isValid());
    }
    timer->invalidate();
    clock_->set(kStart + 20.0);
    fires = 0;
    EXPECT_EQ(loop().runOnce(), 0u);
    EXPECT_EQ(fires, 0);
}

TEST_F(RunLoopTest, GridDoesNotDriftOverManyFires) {
    int fires = 0;
    Ref<Timer> timer = loop().scheduleTimer(0.1, 0.1, [&] { ++fires; });
    for (int i = 1; i <= 10000; ++i) {
        clock_->set(timer->fireDate());
        loop().runOnce();
    }
    EXPECT_EQ(fires, 10000);
    EXPECT_DOUBLE_EQ(timer->fireDate(), kStart + 10001 * 0.1);
}

TEST_F(RunLoopTest, TimersFireInFireDateOrderThenSchedulingOrder) {
    std::vector<char> order;
    auto note = [&](char c) { return [&order, c] { order.push_back(c); }; };
    loop().scheduleTimer(3.0, 0, note('a'));
    loop().scheduleTimer(1.0, 0, note('b'));
    loop().scheduleTimer(2.0, 0, note('c'));
    loop().scheduleTimer(1.0, 0, note('d'));
    loop().perform(note('p'));  // queued performs run before timers in a pass
    clock_->advance(5.0);
    EXPECT_EQ(loop().runOnce(), 5u);
    EXPECT_EQ(order, (std::vector<char>{'p', 'b', 'd', 'c', 'a'}));
}

TEST_F(RunLoopTest, TimerInvalidatedByAnEarlierCallbackDoesNotFire) {
    std::vector<char> order;
    Ref<Timer> second;
    Ref<Timer> first = loop().scheduleTimer(1.0, 0, [&] {
        order.push_back('1');
        second->invalidate();
    });
    second = loop().scheduleTimer(1.0, 0, [&] { order.push_back('2'); });
    Ref<Timer> repeating = loop().scheduleTimer(1.0, 1.0, [&] { order.push_back('r'); });
    Ref<Timer> self;
    self = loop().scheduleTimer(1.0, 1.0, [&] {
        order.push_back('s');
        self->invalidate();
    });
    clock_->advance(1.0);
    EXPECT_EQ(loop().runOnce(), 3u);
    EXPECT_FALSE(second->isValid());
    EXPECT_FALSE(self->isValid());
    EXPECT_TRUE(repeating->isValid());
    clock_->advance(1.0);
    loop().runOnce();
    EXPECT_EQ(order, (std::vector<char>{'1', 'r', 's', 'r'}));
}

TEST_F(RunLoopTest, CallbacksMayScheduleAndCancelFreely) {
    std::vector<char> order;
    Ref<Timer> later = loop().scheduleTimer(5.0, 0, [&] { order.push_back('x'); });
    loop().scheduleTimer(1.0, 0, [&] {
        order.push_back('t');
        later->invalidate();
        // Work added by a callback waits for the next pass, even when already due.
        loop().scheduleTimer(0, 0, [&] { order.push_back('n'); });
        loop().perform([&] { order.push_back('p'); });
    });
    loop().perform([&] {
        order.push_back('q');
        loop().perform([&] { order.push_back('r'); });
    });
    clock_->advance(1.0);
    EXPECT_EQ(loop().runOnce(), 2u);
    EXPECT_EQ(loop().runOnce(), 3u);
    clock_->advance(10.0);
    EXPECT_EQ(loop().runOnce(), 0u);
    EXPECT_EQ(order, (std::vector<char>{'q', 't', 'r', 'p', 'n'}));
}

TEST_F(RunLoopTest, CancelPerformsWithdrawsOnlyThatTargetsPerforms) {
    Ref<Target> a = make<Target>();
    Ref<Target> b = make<Target>();
    std::vector<std::string> ran;
    auto note = [&](const char* what) { return [&ran, what] { ran.emplace_back(what); }; };
    loop().perform(a.get(), note("a now"));
    loop().perform(b.get(), note("b now"));
    loop().perform(a.get(), note("a later"), 2.0);
    loop().perform(b.get(), note("b later"), 2.0);
    loop().perform(note("untargeted"));
    Ref<Timer> timerOfA = loop().scheduleTimer(2.0, 0, note("timer of a"), a.get());

    loop().cancelPerforms(a.get());
    loop().runOnce();
    clock_->advance(2.0);
    loop().runOnce();
    EXPECT_EQ(ran, (std::vector<std::string>{"b now", "untargeted", "b later", "timer of a"}));
}

TEST_F(RunLoopTest, CancelPerformsFromACallbackReachesPerformsQueuedInTheSamePass) {
    Ref<Target> target = make<Target>();
    std::vector<char> order;
    loop().perform([&] {
        order.push_back('1');
        loop().cancelPerforms(target.get());
    });
    loop().perform(target.get(), [&] { order.push_back('2'); });
    loop().perform([&] { order.push_back('3'); });
    EXPECT_EQ(loop().runOnce(), 2u);
    EXPECT_EQ(order, (std::vector<char>{'1', '3'}));
}

TEST_F(RunLoopTest, TargetsStayAliveUntilTheirPerformOrTimerIsDone) {
    std::atomic<int> deaths{0};
    WeakRef<Target> performTarget, timerTarget, cancelledTarget;
    Ref<Timer> timer;
    {
        Ref<Target> p = make<Target>(&deaths), t = make<Target>(&deaths), c = make<Target>(&deaths);
        performTarget = p;
        timerTarget = t;
        cancelledTarget = c;
        loop().perform(p.get(), [] {}, 1.0);
        timer = loop().scheduleTimer(1.0, 1.0, [] {}, t.get());
        loop().perform(c.get(), [] {}, 1.0);
    }
    EXPECT_EQ(deaths.load(), 0);
    loop().cancelPerforms(cancelledTarget.lock().get());
    EXPECT_TRUE(cancelledTarget.expired());

    clock_->advance(1.0);
    loop().runOnce();
    EXPECT_TRUE(performTarget.expired());
    EXPECT_FALSE(timerTarget.expired());  // a repeating timer keeps its target
    timer->invalidate();
    EXPECT_TRUE(timerTarget.expired());
    EXPECT_EQ(deaths.load(), 3);
}

TEST_F(RunLoopTest, PerformsFromOtherThreadsRunOnTheMainLoopInOrder) {
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<int>> seen(kThreads);
    int ranOffMain = 0, total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                loop().perform([&, t, i] {
                    if (!RunLoop::isMainThread()) ++ranOffMain;
                    seen[t].push_back(i);
                    ++total;
                });
        });
    }
    EXPECT_TRUE(loop().runUntil([&] { return total == kThreads * kEach; }, kPatience));
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(ranOffMain, 0);
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(list[i], i);
    }
}

TEST_F(RunLoopTest, PerformAndWaitReturnsAfterTheBlockRanOnTheMainThread) {
    std::atomic<bool> ranOnMain{false}, returned{false};
    bool sawBlockBeforeReturn = false, reportedRun = false;
    std::thread worker([&] {
        reportedRun = loop().performAndWait([&] { ranOnMain = RunLoop::isMainThread(); });
        sawBlockBeforeReturn = ranOnMain.load();
        returned = true;
        loop().wakeUp();
    });
    EXPECT_TRUE(loop().runUntil([&] { return returned.load(); }, kPatience));
    worker.join();
    EXPECT_TRUE(sawBlockBeforeReturn);
    EXPECT_TRUE(reportedRun);

    // On the main thread it runs at once, with no pass of the loop.
    int inline_ = 0;
    EXPECT_TRUE(loop().performAndWait([&] { ++inline_; }));
    EXPECT_EQ(inline_, 1);
}

TEST_F(RunLoopTest, PerformAndWaitReturnsFalseWhenItsBlockIsDropped) {
    std::atomic<bool> ran{false};
    auto result = std::async(std::launch::async, [&] { return loop().performAndWait([&] { ran = true; }); });
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        loop().cancelAll();
        std::this_thread::yield();
    }
    EXPECT_FALSE(result.get());
    EXPECT_FALSE(ran.load());
}

TEST_F(RunLoopTest, RunUntilReturnsWhenTheConditionHoldsOrTheTimeoutEnds) {
    std::atomic<int> step{0};
    std::thread worker([&] { loop().perform([&] { step = 1; }); });
    EXPECT_TRUE(loop().runUntil([&] { return step == 1; }, kPatience));
    worker.join();

    // With a manual clock a timer due later never fires on its own, and runUntil leaves
    // the clock alone: it gives up after its real-time limit.
    bool fired = false;
    loop().scheduleTimer(1.0, 0, [&] { fired = true; });
    EXPECT_FALSE(loop().runUntil([&] { return fired; }, 0.05));
    EXPECT_FALSE(fired);
    EXPECT_EQ(clock_->now(), kStart);

    // A loop that has work on every pass (a frame that takes longer than its interval)
    // gives up at its limit all the same.
    std::function<void()> again = [&] { loop().perform(again); };
    loop().perform(again);
    EXPECT_FALSE(loop().runUntil([] { return false; }, 0.05));
}

TEST_F(RunLoopTest, MovingTheManualClockFromAnotherThreadWakesAWaitingLoop) {
    bool fired = false;
    loop().scheduleTimer(30.0, 0, [&] { fired = true; });
    std::thread mover([&] { clock_->advance(30.0); });
    EXPECT_TRUE(loop().runUntil([&] { return fired; }, kPatience));
    mover.join();
}

TEST_F(RunLoopTest, RunUntilDateMovesAManualClockFromTimerToTimer) {
    std::vector<double> oneShot, repeating;
    loop().scheduleTimer(2.5, 0, record(oneShot));
    loop().scheduleTimer(1.0, 3.0, record(repeating));
    EXPECT_TRUE(loop().runUntilDate(kStart + 10.0));
    EXPECT_EQ(clock_->now(), kStart + 10.0);
    EXPECT_EQ(oneShot, std::vector<double>{kStart + 2.5});
    EXPECT_EQ(repeating, (std::vector<double>{kStart + 1.0, kStart + 4.0, kStart + 7.0, kStart + 10.0}));
}

TEST_F(RunLoopTest, StopEndsARunFromACallbackOrAnotherThread) {
    loop().scheduleTimer(1.0, 0, [] { RunLoop::main().stop(); });
    EXPECT_FALSE(loop().runUntilDate(kStart + 5.0));
    EXPECT_EQ(clock_->now(), kStart + 1.0);

    std::thread stopper([] { RunLoop::main().stop(); });
    EXPECT_FALSE(loop().runUntil([] { return false; }, kPatience));
    stopper.join();
}

TEST_F(RunLoopTest, RealTimeTimersWakeASleepingLoop) {
    Clock::setCurrent(nullptr);
    int fires = 0;
    Ref<Timer> timer = loop().scheduleTimer(0.01, 0.01, [&] { ++fires; });
    EXPECT_TRUE(loop().runUntil([&] { return fires >= 3; }, kPatience));
    timer->invalidate();
}

TEST_F(RunLoopTest, RunningOffTheMainThreadIsRefused) {
    LogCapture log;
    bool ran = false;
    loop().perform([&] { ran = true; });
    size_t count = 1;
    std::thread other([&] { count = loop().runOnce(); });
    other.join();
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(loop().runOnce(), 1u);
    EXPECT_TRUE(ran);
}

namespace {
// Game time: the loop moves the clock itself.
class GameTimeTest : public RunLoopTest {
protected:
    void SetUp() override {
        RunLoopTest::SetUp();
        game_ = make<GameClock>(kStart);
        Clock::setCurrent(game_);
    }
    Ref<GameClock> game_;
};
}  // namespace

TEST_F(GameTimeTest, TheLoopMovesTheClockAFrameAtATimeWithoutSleeping) {
    std::vector<double> fired;
    loop().scheduleTimer(600, 0, [&] { fired.push_back(game_->now()); });
    // Ten real minutes if the loop slept; the bound only catches that.
    std::vector<double> seen;
    EXPECT_TRUE(loop().runUntil(
        [&] {
            seen.push_back(game_->now());
            return !fired.empty();
        },
        kPatience));
    ASSERT_EQ(fired, std::vector<double>{kStart + 600});
    double widest = 0;
    for (size_t i = 1; i < seen.size(); ++i) widest = std::max(widest, seen[i] - seen[i - 1]);
    EXPECT_LE(widest, GameClock::kStep + 1e-9) << "no step longer than a frame";
    EXPECT_GE(seen.size(), 600u * 60u);
}

TEST_F(GameTimeTest, OutstandingWorkHoldsTheClockUntilItsAnswerHasRun) {
    std::vector<std::pair<std::string, double>> seen;
    loop().scheduleTimer(GameClock::kStep, 0, [&] { seen.emplace_back("frame", game_->now()); });
    // A call under way: its answer comes back to the main thread after a while in real time.
    ClockHold::begin();
    std::thread worker([&seen, game = game_] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        RunLoop::main().perform([&seen, game] {
            seen.emplace_back("answer", game->now());
            ClockHold::end();
        });
    });
    EXPECT_TRUE(loop().runUntil([&] { return seen.size() == 2; }, kPatience));
    worker.join();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("answer"), kStart));
    EXPECT_EQ(seen[1], std::make_pair(std::string("frame"), kStart + GameClock::kStep));
    EXPECT_EQ(ClockHold::outstanding(), 0);
}

TEST_F(GameTimeTest, AQueuesOperationAndTheResultItHandsBackComeAtTheTimeItWasAdded) {
    OperationQueue queue(1);
    std::vector<std::pair<std::string, double>> seen;
    loop().scheduleTimer(GameClock::kStep, 0, [&] { seen.emplace_back("frame", game_->now()); });
    queue.addOperation([&seen, game = game_] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        RunLoop::main().perform([&seen, game] { seen.emplace_back("result", game->now()); });
    });
    EXPECT_TRUE(loop().runUntil([&] { return seen.size() == 2; }, kPatience));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("result"), kStart));
    EXPECT_EQ(seen[1], std::make_pair(std::string("frame"), kStart + GameClock::kStep));
}

TEST_F(GameTimeTest, WorkOfAQueueTheGameNeverWaitsForLetsTheClockRunOn) {
    Ref<OperationQueue> queue = make<OperationQueue>(1);
    queue->setHoldsGameTime(false);
    std::atomic<bool> released{false}, finished{false};
    // The operation waits for game time to pass: held, the clock would wait for it in turn.
    queue->addOperation([&] {
        const double patience = Clock::monotonicNow() + kPatience;
        while (!released.load() && Clock::monotonicNow() < patience) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        finished.store(true);
    });
    loop().scheduleTimer(5, 0, [&] { released.store(true); });
    EXPECT_TRUE(loop().runUntil([&] { return released.load(); }, kPatience));
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(ClockHold::outstanding(), 0);
}
