#pragma once
// The nine log4cpp priorities the analytics schema can carry (0 FATAL to 800 NOTSET in
// steps of 100), and the nearest of them to any number.

#include <cstdint>

namespace log4cpp {

inline constexpr int kPriorityStep = 100;
inline constexpr int kHighestPriorityValue = 800;

// Below 0 counts as 0, above 800 as 800; between two levels the nearer one, the lower on a
// tie.
int nearestLogPriority(int64_t priority);

}  // namespace log4cpp
