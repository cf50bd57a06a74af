#pragma once
// Watches the main run loop from a thread of its own: when the loop has not come round for
// longer than the limit (one frame, timer or answer taking that long, or a hang), the
// callback runs once for that stall, on the watchdog's thread. Runs from construction until
// destruction; counts from the first pass of the loop, so a slow start-up before it is not
// a stall.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "base/platform/foundation/RunLoop.h"

class FrameWatchdog {
public:
    // Main thread only. `onStall` gets the seconds the loop has been stuck so far.
    FrameWatchdog(double limitSeconds, std::function<void(double seconds)> onStall);
    ~FrameWatchdog();
    FrameWatchdog(const FrameWatchdog&) = delete;
    FrameWatchdog& operator=(const FrameWatchdog&) = delete;

private:
    void watch();

    const double limit_;
    std::function<void(double)> onStall_;
    Ref<Timer> heartbeat_;
    std::atomic<double> lastBeat_{-1};  // monotonic seconds; negative until the first pass
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
