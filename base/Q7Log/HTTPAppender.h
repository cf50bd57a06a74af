#pragma once
// The appender that carries logging events off the device: it queues every event and
// posts the queue in batches to one URL, from a flushing thread once a minute and from a
// short-lived sending thread as soon as 100 events wait. A batch that fails goes back to
// the front of the queue; the queue keeps at most 1,000 events, the oldest quarter making
// room. Logging never waits for the network.

#include <log4cpp/LayoutAppender.hh>
#include <log4cpp/LoggingEvent.hh>
#include <log4cpp/TimeStamp.hh>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/Q7Log/HttpPostHelper.h"

namespace log4cpp {

// The appender's time: the present, and a wait that ends early when asked to stop.
class HTTPAppenderClock {
public:
    virtual ~HTTPAppenderClock() = default;
    virtual TimeStamp now() = 0;
    // Returns once `seconds` have passed on this clock or `stopped` answers YES; `lock`
    // guards what `stopped` reads and what wakes `wake`, and is held again on return.
    virtual void waitFor(int seconds, std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                         const std::function<bool()>& stopped) = 0;
    // The system's clock.
    static std::shared_ptr<HTTPAppenderClock> system();
};

class HTTPAppender : public LayoutAppender {
public:
    using EventQueue = std::deque<LoggingEvent>;

    static constexpr int32_t kFlushIntervalSeconds = 60;
    static constexpr int32_t kSendThreshold = 100;
    static constexpr int32_t kMinimumSendGapSeconds = 5;
    static constexpr int32_t kQueueLimit = 1000;

    HTTPAppender(const std::string& name, const std::string& url);
    // Tests give their own poster and clock.
    HTTPAppender(const std::string& name, const std::string& url, std::unique_ptr<HttpPostHelper> poster,
                 std::shared_ptr<HTTPAppenderClock> clock);
    ~HTTPAppender() override;

    // Restarts the flushing thread; YES always.
    bool reopen() override;
    // Stops the flushing thread and waits for the sending threads.
    void close() override;

    bool isEmpty();
    // The layout's output of each event, one after the other, with no framing.
    virtual void serialize(std::string& out, const EventQueue& events);

    void setUrl(const std::string& url);
    std::string url() const;
    // The serialized queue; the queue stays as it is.
    std::string serializeQueue();
    // The serialized queue, its events taken out into `taken`, so that what a caller keeps
    // elsewhere is not posted too; putBack returns them when it could not keep them.
    std::string takeSerializedQueue(EventQueue& taken);
    // The events go back in front of those queued since, in their order.
    void putBack(EventQueue events);
    // One post of the bytes to the URL, on the caller's thread, after any post under way.
    int32_t postData(const char* bytes, int32_t length);

    // One send attempt; the threads run it, and tests may too.
    void flush();
    size_t queueSize();
    TimeStamp lastSendTime() const;

protected:
    void _append(const LoggingEvent& event) override;

private:
    void sendAsync();
    void startFlushingThread();
    void stopFlushingThread();
    void flushingLoop();
    void joinFinishedSenders();
    void setLastSendTime(const TimeStamp& time);

    const int32_t flushInterval_ = kFlushIntervalSeconds;
    const int32_t sendThreshold_ = kSendThreshold;
    const int32_t minimumSendGap_ = kMinimumSendGapSeconds;
    const int32_t queueLimit_ = kQueueLimit;

    std::mutex postMutex_;
    std::mutex queueMutex_;
    EventQueue queue_;
    std::unique_ptr<HttpPostHelper> poster_;
    std::shared_ptr<HTTPAppenderClock> clock_;
    mutable std::mutex urlMutex_;
    std::string url_;
    std::atomic<int64_t> lastSendMicroseconds_{0};

    // The threads: the flushing thread, and the sending threads still to be joined.
    struct Sender {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex threadMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool closed_ = false;
    std::thread flushingThread_;
    std::list<Sender> senders_;
};

}  // namespace log4cpp
