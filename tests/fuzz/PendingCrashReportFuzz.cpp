// Arbitrary bytes as a pending crash report file, as the sender reads the crash folder at
// start-up: an accepted report must hold its checked ranges.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/platform/crash/PendingCrashReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto report = PendingCrashReport::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!report) return 0;
    if (report->signal < 1 || report->signal > 64 || report->pid <= 0 || report->time < 0) std::abort();
    if (report->crashLog().isEmpty() || report->signalName().isEmpty()) std::abort();
    return 0;
}
