#include "base/platform/foundation/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <sys/time.h>

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::write(std::string_view line) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (currentSink()) {
        currentSink()(line);
        return;
    }
    timeval tv;
    gettimeofday(&tv, nullptr);
    tm parts;
    localtime_r(&tv.tv_sec, &parts);
    std::fprintf(stderr, "%04d-%02d-%02d %02d:%02d:%02d.%03d %.*s\n", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                 parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(tv.tv_usec / 1000), static_cast<int>(line.size()),
                 line.data());
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}
