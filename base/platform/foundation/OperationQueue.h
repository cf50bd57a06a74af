#pragma once
// Background work: a queue runs its operations on threads of its own, at most
// maxConcurrentOperationCount at a time, starting the pending operation of the highest
// queue priority first and those of equal priority in the order they were added (a serial
// queue, count 1, also finishes them in that order). Results go back to the main thread
// through RunLoop::main().perform(). Each operation holds a game clock (ClockHold) from
// being added until it has run or is withdrawn, unless its queue is one the game never waits
// for.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

#include "base/platform/foundation/Object.h"

class Operation : public Object {
public:
    enum QueuePriority : int { VeryLow = -8, Low = -4, Normal = 0, High = 4, VeryHigh = 8 };

    // Raising it moves an operation that has not started ahead of lower ones. A value
    // between the levels goes towards Normal to the next level.
    void setQueuePriority(int priority);
    int queuePriority() const { return priority_.load(std::memory_order_acquire); }

    // A pending operation will not run; a running one sees isCancelled() and may stop early.
    void cancel() { cancelled_.store(true, std::memory_order_release); }
    bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }
    // Ran to its end, or was withdrawn before it started.
    bool isFinished() const { return finished_.load(std::memory_order_acquire); }

private:
    friend class OperationQueue;
    explicit Operation(std::function<void(const Operation&)> block) : block_(std::move(block)) {}
    std::function<void(const Operation&)> block_;  // cleared once run or withdrawn
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> priority_{Normal};
    bool holdsClock_ = false;
};

class OperationQueue : public Object {
public:
    // 0 means one per hardware thread.
    explicit OperationQueue(int maxConcurrentOperationCount = 0);
    // Waits for running operations; pending ones are dropped unrun.
    ~OperationQueue() override;

    // Shared queues that live as long as the process.
    static OperationQueue& globalQueue();
    static OperationQueue& serialOperationQueue();

    Ref<Operation> addOperation(std::function<void()> block);
    // For work that checks op.isCancelled() as it goes.
    Ref<Operation> addOperation(std::function<void(const Operation& op)> block);

    // Blocks until nothing is pending or running. From inside one of its own operations
    // it would never return, so it logs and returns at once.
    void waitUntilAllOperationsAreFinished();
    void cancelAllOperations();
    size_t operationCount() const;  // pending and running

    // For work the game never waits for (crash reports): game time does not hold for it.
    void setHoldsGameTime(bool holds);

    int maxConcurrentOperationCount() const;
    // Raising it starts more threads when work is pending; lowering it lets running work finish.
    void setMaxConcurrentOperationCount(int count);

private:
    struct State;
    // Shared with the worker threads, so a worker that drops the last reference to its
    // own queue does not run on freed memory.
    std::shared_ptr<State> state_;
};
