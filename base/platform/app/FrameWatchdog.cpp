#include "base/platform/app/FrameWatchdog.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>

#include "base/platform/foundation/Clock.h"

FrameWatchdog::FrameWatchdog(double limitSeconds, std::function<void(double)> onStall)
    : limit_(limitSeconds), onStall_(std::move(onStall)) {
    // Beats several times within the limit, so that only a stuck pass misses them all.
    const double interval = std::min(0.1, limit_ / 4);
    heartbeat_ = RunLoop::main().scheduleTimer(0, interval, [this] {
        lastBeat_.store(Clock::monotonicNow(), std::memory_order_relaxed);
    });
    thread_ = std::thread([this] { watch(); });
}

FrameWatchdog::~FrameWatchdog() {
    heartbeat_->invalidate();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void FrameWatchdog::watch() {
    // Signals for the process go to the threads that wait for them, never to this one.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    const auto step = std::chrono::duration<double>(std::min(0.1, limit_ / 4));
    double reported = -1;  // the beat whose stall was reported
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, step, [this] { return stopping_; })) {
        const double beat = lastBeat_.load(std::memory_order_relaxed);
        if (beat < 0 || beat == reported) continue;
        const double stuck = Clock::monotonicNow() - beat;
        if (stuck <= limit_) continue;
        reported = beat;
        lock.unlock();
        onStall_(stuck);
        lock.lock();
    }
}
