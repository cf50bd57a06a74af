#include "base/platform/foundation/OperationQueue.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Log.h"

struct OperationQueue::State {
    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable allFinished;
    std::deque<Ref<Operation>> pending;
    std::vector<Ref<Operation>> running;  // taken by a worker and not finished yet
    std::vector<std::thread> threads;
    int maxCount = 1;
    int idleWorkers = 0;
    bool shuttingDown = false;
    bool holdsClock = true;

    bool idle() const { return pending.empty() && running.empty(); }
    bool canStart() const { return !pending.empty() && static_cast<int>(running.size()) < maxCount; }
    // Called with the mutex held.
    void startWorkersForPending(const std::shared_ptr<State>& self);
    // Called with the mutex held; the blocks are destroyed by the caller after unlocking.
    void withdrawPending(std::vector<std::function<void(const Operation&)>>& blocks);
    static void work(std::shared_ptr<State> s);
    // Called with the mutex held and something pending: the first of the highest priority.
    Ref<Operation> takeNext();
    static int defaultConcurrency() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

    // The queue whose operation this thread is running, if any.
    static thread_local const State* current;

    // Every queue made and not yet gone, for the exit handler.
    struct Live {
        std::mutex mutex;
        std::vector<std::weak_ptr<State>> states;
    };
    static Live& live() {
        static Live* queues = new Live;  // never destroyed: a queue may go after the static teardown
        return *queues;
    }
    static void waitForLiveQueuesAtExit();
};

thread_local const OperationQueue::State* OperationQueue::State::current = nullptr;

// Queues outlive main (the shared ones, and those a never-destroyed owner holds), so work may
// still run while the process exits. One exit handler, registered as the first queue is made
// and so after those of the libraries loaded with the program (TLS among them), runs before
// theirs and gives every live queue's work a moment to end before they tear down what it
// uses; work still busy after it is left to the process's end.
void OperationQueue::State::waitForLiveQueuesAtExit() {
    std::vector<std::shared_ptr<State>> states;
    {
        Live& queues = live();
        std::lock_guard<std::mutex> lock(queues.mutex);
        for (const std::weak_ptr<State>& weak : queues.states)
            if (std::shared_ptr<State> s = weak.lock()) states.push_back(std::move(s));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (const std::shared_ptr<State>& s : states) {
        if (current == s.get()) continue;  // exit called from one of its operations
        std::unique_lock<std::mutex> lock(s->mutex);
        s->allFinished.wait_until(lock, deadline, [&] { return s->idle(); });
    }
}

void Operation::setQueuePriority(int priority) {
    const int level = std::clamp(priority, static_cast<int>(VeryLow), static_cast<int>(VeryHigh));
    // Truncation towards zero is the step towards Normal.
    priority_.store(level / High * High, std::memory_order_release);
}

Ref<Operation> OperationQueue::State::takeNext() {
    auto next = pending.begin();
    for (auto it = pending.begin(); it != pending.end(); ++it)
        if ((*it)->queuePriority() > (*next)->queuePriority()) next = it;
    Ref<Operation> op = std::move(*next);
    pending.erase(next);
    return op;
}

void OperationQueue::State::startWorkersForPending(const std::shared_ptr<State>& self) {
    int wanted = std::min(static_cast<int>(pending.size()) - idleWorkers, maxCount - static_cast<int>(threads.size()));
    for (int i = 0; i < wanted; ++i) threads.emplace_back(work, self);
}

void OperationQueue::State::withdrawPending(std::vector<std::function<void(const Operation&)>>& blocks) {
    for (Ref<Operation>& op : pending) {
        op->cancelled_.store(true, std::memory_order_release);
        op->finished_.store(true, std::memory_order_release);
        blocks.push_back(std::move(op->block_));
        if (op->holdsClock_) ClockHold::end();
    }
    pending.clear();
    if (running.empty()) allFinished.notify_all();
}

void OperationQueue::State::work(std::shared_ptr<State> s) {
    current = s.get();
    std::unique_lock<std::mutex> lock(s->mutex);
    for (;;) {
        ++s->idleWorkers;
        s->workAvailable.wait(lock, [&] { return s->shuttingDown || s->canStart(); });
        --s->idleWorkers;
        if (s->shuttingDown) return;
        Ref<Operation> op = s->takeNext();
        s->running.push_back(op);
        std::function<void(const Operation&)> block = std::move(op->block_);
        lock.unlock();
        if (!op->isCancelled()) block(*op);
        block = nullptr;  // its captures may post more work: not under the lock
        lock.lock();
        s->running.erase(std::find(s->running.begin(), s->running.end(), op));
        op->finished_.store(true, std::memory_order_release);
        // After the block: the results it handed to the main thread are queued by now.
        if (op->holdsClock_) ClockHold::end();
        if (s->idle()) s->allFinished.notify_all();
    }
}

OperationQueue::OperationQueue(int maxConcurrentOperationCount) : state_(std::make_shared<State>()) {
    state_->maxCount = maxConcurrentOperationCount > 0 ? maxConcurrentOperationCount : State::defaultConcurrency();
    State::Live& queues = State::live();
    [[maybe_unused]] static const bool exitHandlerRegistered = std::atexit(State::waitForLiveQueuesAtExit) == 0;
    std::lock_guard<std::mutex> lock(queues.mutex);
    std::erase_if(queues.states, [](const std::weak_ptr<State>& weak) { return weak.expired(); });
    queues.states.push_back(state_);
}

OperationQueue::~OperationQueue() {
    std::vector<std::function<void(const Operation&)>> dropped;
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->shuttingDown = true;
        state_->withdrawPending(dropped);
        for (Ref<Operation>& op : state_->running) op->cancel();
        threads.swap(state_->threads);
        state_->workAvailable.notify_all();
    }
    for (std::thread& t : threads) {
        // The last reference may go inside one of our own operations: that worker ends by itself.
        if (t.get_id() == std::this_thread::get_id())
            t.detach();
        else
            t.join();
    }
}

OperationQueue& OperationQueue::globalQueue() {
    // Never destroyed: work may still be queued while the process exits.
    static OperationQueue* queue = make<OperationQueue>(0).detach();
    return *queue;
}

OperationQueue& OperationQueue::serialOperationQueue() {
    static OperationQueue* queue = make<OperationQueue>(1).detach();
    return *queue;
}

Ref<Operation> OperationQueue::addOperation(std::function<void()> block) {
    if (!block) return addOperation(std::function<void(const Operation&)>());
    return addOperation([block = std::move(block)](const Operation&) { block(); });
}

Ref<Operation> OperationQueue::addOperation(std::function<void(const Operation& op)> block) {
    if (!block) {
        LOG_DIAG("OperationQueue: operation without a block; not added");
        return nullptr;
    }
    Ref<Operation> op = Ref<Operation>::adopt(new Operation(std::move(block)));
    std::lock_guard<std::mutex> lock(state_->mutex);
    op->holdsClock_ = state_->holdsClock;
    if (op->holdsClock_) ClockHold::begin();
    state_->pending.push_back(op);
    state_->startWorkersForPending(state_);
    state_->workAvailable.notify_one();
    return op;
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    if (State::current == state_.get()) {
        LOG_DIAG("OperationQueue: waitUntilAllOperationsAreFinished from its own operation; not waiting");
        return;
    }
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->allFinished.wait(lock, [&] { return state_->idle(); });
}

void OperationQueue::cancelAllOperations() {
    std::vector<std::function<void(const Operation&)>> dropped;
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->withdrawPending(dropped);
    for (Ref<Operation>& op : state_->running) op->cancel();
}

void OperationQueue::setHoldsGameTime(bool holds) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->holdsClock = holds;
}

size_t OperationQueue::operationCount() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->pending.size() + state_->running.size();
}

int OperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->maxCount;
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->maxCount = count > 0 ? count : State::defaultConcurrency();
    state_->startWorkersForPending(state_);
    state_->workAvailable.notify_all();
}
