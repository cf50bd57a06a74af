#include "base/Q7Log/HTTPAppender.h"

#include <log4cpp/Layout.hh>

#include <chrono>
#include <system_error>
#include <sys/time.h>

#include "base/platform/foundation/Log.h"

namespace log4cpp {

namespace {

class WallClock : public HTTPAppenderClock {
public:
    TimeStamp now() override {
        timeval tv;
        gettimeofday(&tv, nullptr);
        return TimeStamp(static_cast<unsigned>(tv.tv_sec), static_cast<unsigned>(tv.tv_usec));
    }
    void waitFor(int seconds, std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                 const std::function<bool()>& stopped) override {
        wake.wait_for(lock, std::chrono::seconds(seconds), stopped);
    }
};

int64_t microseconds(const TimeStamp& time) {
    return static_cast<int64_t>(time.getSeconds()) * 1000000 + time.getMicroSeconds();
}

}  // namespace

std::shared_ptr<HTTPAppenderClock> HTTPAppenderClock::system() {
    static std::shared_ptr<HTTPAppenderClock> clock = std::make_shared<WallClock>();
    return clock;
}

HTTPAppender::HTTPAppender(const std::string& name, const std::string& url)
    : HTTPAppender(name, url, std::make_unique<HttpPostHelperIOS>(), HTTPAppenderClock::system()) {}

HTTPAppender::HTTPAppender(const std::string& name, const std::string& url, std::unique_ptr<HttpPostHelper> poster,
                           std::shared_ptr<HTTPAppenderClock> clock)
    : LayoutAppender(name), poster_(std::move(poster)), clock_(std::move(clock)), url_(url) {
    setLastSendTime(clock_->now());
    reopen();
}

HTTPAppender::~HTTPAppender() { close(); }

bool HTTPAppender::reopen() {
    stopFlushingThread();
    {
        std::lock_guard<std::mutex> lock(threadMutex_);
        closed_ = false;
    }
    startFlushingThread();
    return true;
}

void HTTPAppender::close() {
    stopFlushingThread();
    std::list<Sender> senders;
    {
        std::lock_guard<std::mutex> lock(threadMutex_);
        closed_ = true;
        senders.swap(senders_);
    }
    for (Sender& sender : senders) sender.thread.join();
}

void HTTPAppender::startFlushingThread() {
    std::lock_guard<std::mutex> lock(threadMutex_);
    try {
        flushingThread_ = std::thread([this] { flushingLoop(); });
    } catch (const std::system_error& e) {
        LOG_DIAG("Error:unable to create flushing thread, %d", e.code().value());
    }
}

void HTTPAppender::stopFlushingThread() {
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(threadMutex_);
        if (!flushingThread_.joinable()) return;
        stopping_ = true;
        thread = std::move(flushingThread_);
    }
    wake_.notify_all();
    thread.join();
    std::lock_guard<std::mutex> lock(threadMutex_);
    stopping_ = false;
}

// An attempt starts a flush interval after the start of the previous one; a count-triggered
// send in between does not shorten a wait already begun.
void HTTPAppender::flushingLoop() {
    const std::function<bool()> stopped = [this] { return stopping_; };
    std::unique_lock<std::mutex> lock(threadMutex_);
    while (!stopping_) {
        const int64_t since = clock_->now().getSeconds() - lastSendTime().getSeconds();
        const int64_t wait = flushInterval_ - since;
        if (wait >= 1) clock_->waitFor(static_cast<int>(wait), lock, wake_, stopped);
        if (stopping_) break;
        lock.unlock();
        flush();
        lock.lock();
        if (stopping_) break;
        clock_->waitFor(1, lock, wake_, stopped);
    }
}

void HTTPAppender::_append(const LoggingEvent& event) {
    size_t size;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.push_back(event);
        if (queue_.size() >= static_cast<size_t>(queueLimit_)) {
            for (size_t drop = queue_.size() / 4; drop > 0; --drop) queue_.pop_front();
        }
        size = queue_.size();
    }
    if (size >= static_cast<size_t>(sendThreshold_)) sendAsync();
}

void HTTPAppender::sendAsync() {
    if (clock_->now().getSeconds() - lastSendTime().getSeconds() <= minimumSendGap_) return;
    if (isEmpty()) return;
    std::lock_guard<std::mutex> lock(threadMutex_);
    if (closed_) return;
    joinFinishedSenders();
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        senders_.push_back(Sender{std::thread([this, done] {
                                      flush();
                                      done->store(true, std::memory_order_release);
                                  }),
                                  done});
    } catch (const std::system_error& e) {
        LOG_DIAG("Error:unable to create sendAsync thread, %d", e.code().value());
    }
}

void HTTPAppender::joinFinishedSenders() {
    for (auto it = senders_.begin(); it != senders_.end();) {
        if (it->done->load(std::memory_order_acquire)) {
            it->thread.join();
            it = senders_.erase(it);
        } else {
            ++it;
        }
    }
}

void HTTPAppender::flush() {
    setLastSendTime(clock_->now());
    if (isEmpty()) return;
    const std::string target = url();
    if (target.empty()) return;
    EventQueue batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        batch.swap(queue_);
    }
    // Another sending thread took the queue first.
    if (batch.empty()) return;
    std::string body;
    serialize(body, batch);
    int32_t result;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        result = poster_->post(target.c_str(), body.data(), static_cast<int32_t>(body.size()));
    }
    if (result == 0) return;
    LOG_DIAG("Failed to connect to server - Error: %d", result);
    putBack(std::move(batch));
}

void HTTPAppender::putBack(EventQueue events) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    for (const LoggingEvent& event : queue_) events.push_back(event);
    queue_.swap(events);
}

bool HTTPAppender::isEmpty() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.empty();
}

size_t HTTPAppender::queueSize() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.size();
}

void HTTPAppender::serialize(std::string& out, const EventQueue& events) {
    Layout& layout = _getLayout();
    for (const LoggingEvent& event : events) out += layout.format(event);
}

void HTTPAppender::setUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(urlMutex_);
    url_ = url;
}

std::string HTTPAppender::url() const {
    std::lock_guard<std::mutex> lock(urlMutex_);
    return url_;
}

std::string HTTPAppender::serializeQueue() {
    std::string out;
    std::lock_guard<std::mutex> lock(queueMutex_);
    serialize(out, queue_);
    return out;
}

std::string HTTPAppender::takeSerializedQueue(EventQueue& taken) {
    std::string out;
    std::lock_guard<std::mutex> lock(queueMutex_);
    serialize(out, queue_);
    taken.clear();
    taken.swap(queue_);
    return out;
}

int32_t HTTPAppender::postData(const char* bytes, int32_t length) {
    const std::string target = url();
    std::lock_guard<std::mutex> lock(postMutex_);
    return poster_->post(target.c_str(), bytes, length);
}

TimeStamp HTTPAppender::lastSendTime() const {
    const int64_t us = lastSendMicroseconds_.load(std::memory_order_acquire);
    return TimeStamp(static_cast<unsigned>(us / 1000000), static_cast<unsigned>(us % 1000000));
}

void HTTPAppender::setLastSendTime(const TimeStamp& time) { lastSendMicroseconds_.store(microseconds(time), std::memory_order_release); }

}  // namespace log4cpp
