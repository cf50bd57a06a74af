// Queueing one analytics event in the HTTP appender (a copy of the event under the queue
// lock, the bound applied) against the least it could cost: a locked push of the same
// event copy onto a deque kept at the same size. Logging must never wait for the network,
// so the goal is within 2x.

#include <benchmark/benchmark.h>

#include <log4cpp/LoggingEvent.hh>

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "base/Q7Log/Q7Appender.h"
#include "base/Q7Log/Q7Layout.h"
#include "bench/common/BestTimes.h"

namespace {

// Time stands still: no sending thread ever starts, the queue only takes events.
class StillClock : public log4cpp::HTTPAppenderClock {
public:
    log4cpp::TimeStamp now() override { return log4cpp::TimeStamp(1436000000, 0); }
    void waitFor(int, std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                 const std::function<bool()>& stopped) override {
        wake.wait(lock, stopped);
    }
};

const log4cpp::LoggingEvent& sampleEvent() {
    static const log4cpp::LoggingEvent event("com.tavrel.prod.iapv2", std::string(180, 'm'), "", 600);
    return event;
}

void BM_AppenderAppend(benchmark::State& state) {
    log4cpp::Q7Appender appender("network", "", std::make_unique<log4cpp::HttpPostHelperIOS>(), std::make_shared<StillClock>());
    appender.setLayout(new log4cpp::Q7Layout);
    const log4cpp::LoggingEvent& event = sampleEvent();
    for (auto _ : state) appender.doAppend(event);
    benchmark::DoNotOptimize(appender.queueSize());
}
BENCHMARK(BM_AppenderAppend)->Apply(bench::withMin);

void BM_LockedDequePush(benchmark::State& state) {
    std::mutex mutex;
    std::deque<log4cpp::LoggingEvent> queue;
    const log4cpp::LoggingEvent& event = sampleEvent();
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(event);
        if (queue.size() >= 1000) queue.pop_front();
    }
    benchmark::DoNotOptimize(queue.size());
}
BENCHMARK(BM_LockedDequePush)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("append: appender / locked deque push = %.2fx (goal: within 2x)\n",
                    t.ratio("BM_AppenderAppend", "BM_LockedDequePush"));
    });
}
