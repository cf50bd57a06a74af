#pragma once
// Processor time the calling thread has used: a bound measured with it holds however busy
// the machine running the tests is.

#include <chrono>

#include <time.h>

inline std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
