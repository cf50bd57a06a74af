#pragma once
// The HTTP appender whose batches are one LogItemGroup (version 2) of the events' items:
// the body of every post to the log collector and the content of every offline log file.

#include "base/Q7Log/HTTPAppender.h"

namespace log4cpp {

class Q7Appender : public HTTPAppender {
public:
    static constexpr uint32_t kGroupVersion = 2;

    Q7Appender(const std::string& name, const std::string& url);
    Q7Appender(const std::string& name, const std::string& url, std::unique_ptr<HttpPostHelper> poster,
               std::shared_ptr<HTTPAppenderClock> clock);
    // The threads stop while this object is still whole: they call serialize().
    ~Q7Appender() override { close(); }
    void serialize(std::string& out, const EventQueue& events) override;
};

}  // namespace log4cpp
