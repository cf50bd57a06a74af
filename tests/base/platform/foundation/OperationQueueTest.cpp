#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/LogCapture.h"

TEST(OperationQueueTest, SerialQueueRunsOneAtATimeInOrder) {
    Ref<OperationQueue> queue = make<OperationQueue>(1);
    std::vector<int> order;  // unguarded on purpose: a serial queue never overlaps
    std::atomic<int> active{0}, maxActive{0};
    for (int i = 0; i < 500; ++i)
        queue->addOperation([&, i] {
            int now = ++active;
            int seen = maxActive.load();
            while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {}
            order.push_back(i);
            --active;
        });
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(maxActive.load(), 1);
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(queue->operationCount(), 0u);
}

TEST(OperationQueueTest, PendingWorkStartsByPriorityAndARaisedPriorityMovesItAhead) {
    Ref<OperationQueue> queue = make<OperationQueue>(1);
    std::latch started(1), release(1);
    std::vector<std::string> order;  // a serial queue never overlaps
    Ref<Operation> first = queue->addOperation([&] {
        started.count_down();
        release.wait();
        order.push_back("first");
    });
    started.wait();
    Ref<Operation> a = queue->addOperation([&] { order.push_back("a"); });
    Ref<Operation> b = queue->addOperation([&] { order.push_back("b"); });
    Ref<Operation> c = queue->addOperation([&] { order.push_back("c"); });
    Ref<Operation> d = queue->addOperation([&] { order.push_back("d"); });
    c->setQueuePriority(Operation::VeryHigh);
    d->setQueuePriority(Operation::High);
    b->setQueuePriority(Operation::High);
    a->setQueuePriority(Operation::Low);
    first->setQueuePriority(Operation::VeryLow);  // already running: nothing to reorder
    release.count_down();
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "c", "b", "d", "a"}));
}

TEST(OperationQueueTest, PrioritiesBetweenTheLevelsGoTowardsNormal) {
    const std::pair<int, int> cases[] = {{0, 0}, {3, 0}, {-3, 0}, {4, 4}, {6, 4}, {-6, -4}, {8, 8}, {100, 8}, {-100, -8}};
    Ref<OperationQueue> queue = make<OperationQueue>(1);
    for (const auto& [given, kept] : cases) {
        Ref<Operation> op = queue->addOperation([] {});
        EXPECT_EQ(op->queuePriority(), Operation::Normal);
        op->setQueuePriority(given);
        EXPECT_EQ(op->queuePriority(), kept) << given;
    }
    queue->waitUntilAllOperationsAreFinished();
}

TEST(OperationQueueTest, ConcurrentQueueRunsUpToItsLimitAtOnce) {
    constexpr int kLimit = 3;
    Ref<OperationQueue> queue = make<OperationQueue>(kLimit);
    // The first kLimit operations can only all pass the latch when they run together.
    std::latch together(kLimit);
    std::latch release(1);
    std::atomic<int> active{0}, maxActive{0};
    for (int i = 0; i < kLimit * 2; ++i)
        queue->addOperation([&] {
            int now = ++active;
            int seen = maxActive.load();
            while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {}
            together.count_down();
            release.wait();
            --active;
        });
    together.wait();
    EXPECT_EQ(queue->operationCount(), static_cast<size_t>(kLimit * 2));
    release.count_down();
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(maxActive.load(), kLimit);
}

TEST(OperationQueueTest, CancellingWithdrawsPendingWorkAndFlagsRunningWork) {
    Ref<OperationQueue> queue = make<OperationQueue>(1);
    std::latch started(1), release(1);
    std::atomic<bool> runningSawCancel{false};
    std::atomic<int> laterRan{0};
    Ref<Operation> running = queue->addOperation([&](const Operation& op) {
        started.count_down();
        release.wait();
        runningSawCancel = op.isCancelled();
    });
    std::vector<Ref<Operation>> pending;
    for (int i = 0; i < 5; ++i) pending.push_back(queue->addOperation([&] { ++laterRan; }));
    Ref<Operation> single = queue->addOperation([&] { ++laterRan; });
    Ref<Operation> survivor;

    started.wait();
    queue->cancelAllOperations();
    for (const auto& op : pending) {
        EXPECT_TRUE(op->isCancelled());
        EXPECT_TRUE(op->isFinished());
    }
    EXPECT_FALSE(running->isFinished());
    EXPECT_EQ(queue->operationCount(), 1u);
    survivor = queue->addOperation([&] { laterRan += 100; });  // the queue still takes new work
    release.count_down();
    queue->waitUntilAllOperationsAreFinished();

    EXPECT_TRUE(runningSawCancel.load());
    EXPECT_TRUE(running->isFinished());
    EXPECT_TRUE(single->isCancelled());
    EXPECT_FALSE(survivor->isCancelled());
    EXPECT_EQ(laterRan.load(), 100);
}

TEST(OperationQueueTest, CancelledOperationNeverStarts) {
    Ref<OperationQueue> queue = make<OperationQueue>(1);
    std::latch release(1);
    queue->addOperation([&] { release.wait(); });
    std::atomic<bool> ran{false};
    Ref<Operation> op = queue->addOperation([&] { ran = true; });
    op->cancel();
    release.count_down();
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_FALSE(ran.load());
    EXPECT_TRUE(op->isFinished());
}

TEST(OperationQueueTest, DestroyingTheQueueCancelsAndWaitsForRunningWorkAndDropsTheRest) {
    std::atomic<bool> firstFinished{false};
    std::atomic<int> laterRan{0};
    std::latch started(1);
    Ref<Operation> later;
    {
        Ref<OperationQueue> queue = make<OperationQueue>(1);
        queue->addOperation([&](const Operation& op) {
            started.count_down();
            while (!op.isCancelled()) std::this_thread::yield();  // ends only when the queue goes
            firstFinished = true;
        });
        later = queue->addOperation([&] { ++laterRan; });
        started.wait();
    }
    EXPECT_TRUE(firstFinished.load());
    EXPECT_TRUE(later->isCancelled());
    EXPECT_TRUE(later->isFinished());
    EXPECT_EQ(laterRan.load(), 0);
}

TEST(OperationQueueTest, LastReferenceDroppedInsideItsOwnOperation) {
    std::atomic<bool> ended{false};
    auto* holder = new Ref<OperationQueue>(make<OperationQueue>(1));
    (*holder)->addOperation([holder, &ended] {
        delete holder;  // the queue is destroyed on its own worker thread
        ended = true;
    });
    while (!ended.load()) std::this_thread::yield();
}

TEST(OperationQueueTest, WaitingFromItsOwnOperationDoesNotDeadlock) {
    LogCapture log;
    Ref<OperationQueue> queue = make<OperationQueue>(2);
    std::atomic<bool> returned{false};
    OperationQueue* raw = queue.get();
    queue->addOperation([raw, &returned] {
        raw->waitUntilAllOperationsAreFinished();
        returned = true;
    });
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(log.count(), 1u);
}

TEST(OperationQueueTest, SharedQueuesHandResultsBackToTheMainLoop) {
    RunLoop::setMainThread();
    EXPECT_EQ(OperationQueue::serialOperationQueue().maxConcurrentOperationCount(), 1);
    EXPECT_GE(OperationQueue::globalQueue().maxConcurrentOperationCount(), 1);
    std::vector<int> results;
    for (int i = 0; i < 10; ++i)
        OperationQueue::globalQueue().addOperation([i, &results] {
            int square = i * i;
            RunLoop::main().perform([square, &results] { results.push_back(square); });
        });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return results.size() == 10; }, 10.0));
    int sum = 0;
    for (int r : results) sum += r;
    EXPECT_EQ(sum, 285);
}

// Queues may outlive main (the shared ones, or one an owner never lets go): at exit their work,
// pending or running, gets a moment to end before the rest of the exit, and work that never
// ends does not hold the exit.
TEST(OperationQueueDeathTest, AtExitTheWorkOfEveryLiveQueueEndsFirstAndEndlessWorkIsLeft) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            OperationQueue* own = make<OperationQueue>(1).detach();
            for (OperationQueue* queue : {&OperationQueue::globalQueue(), &OperationQueue::serialOperationQueue(), own})
                queue->addOperation([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    std::fputs("operation ended\n", stderr);
                });
            std::exit(0);
        },
        testing::ExitedWithCode(0), "operation ended\noperation ended\noperation ended\n");
    EXPECT_EXIT(
        {
            OperationQueue::serialOperationQueue().addOperation([] {
                for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
