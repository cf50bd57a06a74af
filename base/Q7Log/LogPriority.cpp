#include "base/Q7Log/LogPriority.h"

namespace log4cpp {

int nearestLogPriority(int64_t priority) {
    if (priority <= 0) return 0;
    if (priority >= kHighestPriorityValue) return kHighestPriorityValue;
    const int64_t below = priority / kPriorityStep * kPriorityStep;
    return static_cast<int>(priority - below > kPriorityStep / 2 ? below + kPriorityStep : below);
}

}  // namespace log4cpp
