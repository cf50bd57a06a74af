#include "base/Q7Log/Q7Layout.h"

#include <log4cpp/LoggingEvent.hh>

#include "base/Q7Log/LogFormat/LogItem.pb.h"
#include "base/Q7Log/LogPriority.h"

namespace log4cpp {

std::string Q7Layout::format(const LoggingEvent& event) {
    Q7Log::LogItemV2 item;
    item.set_category(event.categoryName);
    // The schema carries only the nine levels.
    item.set_priority(static_cast<Q7Log::LogPriorityLevel>(nearestLogPriority(event.priority)));
    item.set_timestampmilliseconds(static_cast<int64_t>(event.timeStamp.getSeconds()) * 1000 +
                                   event.timeStamp.getMicroSeconds() / 1000);
    item.set_serializedmessage(event.message);
    return item.SerializePartialAsString();
}

}  // namespace log4cpp
