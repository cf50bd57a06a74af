#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/LogWatcher.h"

#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <sys/time.h>

namespace {

void writeLine(int seconds, int microseconds, std::string_view line) {
    const time_t when = seconds;
    tm parts;
    localtime_r(&when, &parts);
    std::fprintf(stderr, "%04d-%02d-%02d %02d:%02d:%02d.%03d %.*s\n", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                 parts.tm_hour, parts.tm_min, parts.tm_sec, microseconds / 1000, static_cast<int>(line.size()), line.data());
}

// The appenders keep no layout: the line is the event's message as given.
class PlainAppender : public log4cpp::AppenderSkeleton {
public:
    using AppenderSkeleton::AppenderSkeleton;
    void close() override {}
    bool requiresLayout() const override { return false; }
    void setLayout(log4cpp::Layout*) override {}
};

struct DiagLog;
DiagLog& diag();

class StandardErrorAppender : public PlainAppender {
public:
    StandardErrorAppender() : PlainAppender("stderr") {}

protected:
    void _append(const log4cpp::LoggingEvent& event) override;
};

class SinkAppender : public PlainAppender {
public:
    SinkAppender() : PlainAppender("sink") {}

protected:
    void _append(const log4cpp::LoggingEvent& event) override;
};

struct DiagLog {
    std::mutex mutex;  // one line at a time; guards the sink
    Log::Sink sink;
    // Its own lock: the watcher runs before log4cpp takes the line to the appenders.
    std::mutex watcherMutex;
    Log::Sink watcher;
    // log4cpp deletes every appender it knows of at exit, so these are made with new and
    // left to it.
    StandardErrorAppender* standardError = new StandardErrorAppender;
    SinkAppender* sinkAppender = new SinkAppender;
    log4cpp::Category* category = nullptr;
};

// log4cpp's categories and appenders go with its hierarchy at exit; lines written after
// that (by the destructors of objects made before the first line) skip log4cpp.
std::atomic<bool> libraryGone{false};
void markLibraryGone() { libraryGone.store(true, std::memory_order_release); }

DiagLog& diag() {
    // Never destroyed: lines may be written until the process ends.
    static DiagLog* log = [] {
        auto* d = new DiagLog;
        d->category = &log4cpp::Category::getInstance(Log::kCategory);
        // Registered after the hierarchy exists, so it runs before the hierarchy goes.
        std::atexit(markLibraryGone);
        d->category->setAdditivity(false);
        d->category->setPriority(log4cpp::Priority::DEBUG);
        d->category->addAppender(*d->standardError);
        return d;
    }();
    return *log;
}

void StandardErrorAppender::_append(const log4cpp::LoggingEvent& event) {
    std::lock_guard<std::mutex> lock(diag().mutex);
    writeLine(event.timeStamp.getSeconds(), event.timeStamp.getMicroSeconds(), event.message);
}

void SinkAppender::_append(const log4cpp::LoggingEvent& event) {
    std::lock_guard<std::mutex> lock(diag().mutex);
    if (diag().sink) diag().sink(event.message);
}

}  // namespace

void Log::write(std::string_view line) {
    DiagLog& d = diag();
    {
        std::lock_guard<std::mutex> lock(d.watcherMutex);
        if (d.watcher) d.watcher(line);
    }
    if (libraryGone.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(d.mutex);
        if (d.sink) {
            d.sink(line);
        } else {
            timeval tv;
            gettimeofday(&tv, nullptr);
            writeLine(static_cast<int>(tv.tv_sec), static_cast<int>(tv.tv_usec), line);
        }
        return;
    }
    // The string overload: the line is never read as a format.
    d.category->log(log4cpp::Priority::INFO, std::string(line));
}

Log::Sink Log::setSink(Sink sink) {
    DiagLog& d = diag();
    const bool installing = static_cast<bool>(sink);
    Sink previous;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        previous = std::move(d.sink);
        d.sink = std::move(sink);
    }
    if (libraryGone.load(std::memory_order_acquire)) return previous;
    // The sink takes the standard-error line's place while it is installed.
    log4cpp::Appender* in = installing ? static_cast<log4cpp::Appender*>(d.sinkAppender) : d.standardError;
    log4cpp::Appender* out = installing ? static_cast<log4cpp::Appender*>(d.standardError) : d.sinkAppender;
    // log4cpp's look-up by name searches every appender it knows, attached or not, so the
    // one coming in is taken off first instead.
    d.category->removeAppender(in);
    d.category->addAppender(*in);
    d.category->removeAppender(out);
    return previous;
}

void Log::setWatcher(Sink watcher) {
    DiagLog& d = diag();
    std::lock_guard<std::mutex> lock(d.watcherMutex);
    d.watcher = std::move(watcher);
}
