#pragma once
// One HTTP POST of a body to a URL: what the log appender sends its batches with.

#include <cstdint>

namespace log4cpp {

class HttpPostHelper {
public:
    virtual ~HttpPostHelper() = default;
    // 0 for an answer with a status from 200 to 399, the status for any other answer, -1
    // when no answer came.
    virtual int32_t post(const char* url, const char* body, int32_t length) = 0;
};

// The poster over libcurl. Every post has a connect and a total time-out, so a collector
// that accepts and never answers cannot hold the post lock (and a caller waiting on it)
// for ever.
class HttpPostHelperIOS : public HttpPostHelper {
public:
    static constexpr long kConnectTimeoutSeconds = 10;
    static constexpr long kTotalTimeoutSeconds = 30;

    HttpPostHelperIOS() = default;
    HttpPostHelperIOS(long connectTimeoutSeconds, long totalTimeoutSeconds)
        : connectTimeout_(connectTimeoutSeconds), totalTimeout_(totalTimeoutSeconds) {}
    int32_t post(const char* url, const char* body, int32_t length) override;
    // The answer's HTTP status as it came, -1 when none came; the body is sent as contentType.
    int32_t postForStatus(const char* url, const char* body, int32_t length, const char* contentType);

private:
    long connectTimeout_ = kConnectTimeoutSeconds;
    long totalTimeout_ = kTotalTimeoutSeconds;
};

}  // namespace log4cpp
