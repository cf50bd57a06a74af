#include "base/Q7Log/Q7Appender.h"

#include <log4cpp/Layout.hh>

#include "base/Q7Log/LogFormat/LogItem.pb.h"

namespace log4cpp {

// The flushing thread started by the base is started again once this object is whole, so
// that no thread reaches serialize() while the object is still being built.
Q7Appender::Q7Appender(const std::string& name, const std::string& url) : HTTPAppender(name, url) { reopen(); }

Q7Appender::Q7Appender(const std::string& name, const std::string& url, std::unique_ptr<HttpPostHelper> poster,
                       std::shared_ptr<HTTPAppenderClock> clock)
    : HTTPAppender(name, url, std::move(poster), std::move(clock)) {
    reopen();
}

void Q7Appender::serialize(std::string& out, const EventQueue& events) {
    Q7Log::LogItemGroup group;
    group.set_version(kGroupVersion);
    Layout& layout = _getLayout();
    for (const LoggingEvent& event : events) group.add_serializedlogitems(layout.format(event));
    out += group.SerializePartialAsString();
}

}  // namespace log4cpp
