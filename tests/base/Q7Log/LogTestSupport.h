#pragma once
// What the log pipeline's tests share: an appender clock that moves only when told, and
// the decoding of a posted group back into its items and messages.

#include <log4cpp/LoggingEvent.hh>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "base/Q7Log/HTTPAppender.h"
#include "base/Q7Log/LogFormat/LogItem.pb.h"

// Waits poll the clock, so advancing it from the test ends them.
class ManualAppenderClock : public log4cpp::HTTPAppenderClock {
public:
    explicit ManualAppenderClock(int seconds) : seconds_(seconds) {}
    log4cpp::TimeStamp now() override { return log4cpp::TimeStamp(static_cast<unsigned>(seconds_.load()), 0); }
    void waitFor(int seconds, std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                 const std::function<bool()>& stopped) override {
        const int until = seconds_.load() + seconds;
        while (!stopped() && seconds_.load() < until) wake.wait_for(lock, std::chrono::milliseconds(2));
    }
    void set(int seconds) { seconds_.store(seconds); }
    void advance(int seconds) { seconds_.fetch_add(seconds); }
    int seconds() const { return seconds_.load(); }

private:
    std::atomic<int> seconds_;
};

struct DecodedItem {
    std::string category;
    int priority = -1;
    int64_t milliseconds = 0;
    std::string message;
};

inline bool decodeGroup(const std::string& body, std::vector<DecodedItem>& items, uint32_t* version = nullptr) {
    Q7Log::LogItemGroup group;
    if (!group.ParseFromString(body)) return false;
    if (version) *version = group.version();
    for (const std::string& bytes : group.serializedlogitems()) {
        Q7Log::LogItemV2 item;
        if (!item.ParseFromString(bytes)) return false;
        items.push_back({item.category(), item.priority(), item.timestampmilliseconds(), item.serializedmessage()});
    }
    return true;
}

inline log4cpp::LoggingEvent makeLogEvent(const std::string& message, int seconds = 1436000000, int microseconds = 0,
                                          const std::string& category = "com.tavrel.prod.iapv2", int priority = 600) {
    log4cpp::LoggingEvent event(category, message, "", priority);
    event.timeStamp = log4cpp::TimeStamp(static_cast<unsigned>(seconds), static_cast<unsigned>(microseconds));
    return event;
}
