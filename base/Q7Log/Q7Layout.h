#pragma once
// Turns a logging event into one serialized LogItemV2: category, priority, time in
// milliseconds and the message bytes as they are. Keeps no state; formats on any thread.

#include <log4cpp/Layout.hh>

namespace log4cpp {

class Q7Layout : public Layout {
public:
    std::string format(const LoggingEvent& event) override;
};

}  // namespace log4cpp
