#pragma once
// One crash written by the crash handler and not yet sent: a short text file of the form
//
//   Q7CrashReport 1
//   signal 11
//   code 1
//   address 0
//   pid 4711
//   time 1765766810
//
// Every line but the first is a key, one space and a decimal number. Reports arrive from
// disk, so reading checks everything and refuses what does not fit.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/platform/foundation/String.h"

struct PendingCrashReport {
    static constexpr std::string_view kHeader = "Q7CrashReport 1";
    static constexpr std::string_view kFileSuffix = ".report";
    // Longer files were not written by the handler.
    static constexpr size_t kMaxFileLength = 1024;

    int32_t signal = 0;      // 1-64
    int32_t code = 0;        // the signal's si_code
    uint64_t address = 0;    // the faulting address, 0 when none
    int32_t pid = 0;         // > 0
    int64_t time = 0;        // seconds since 1970, >= 0
    String path;             // the file it was read from, when read from one

    // nil (and a log line naming the reason) when the text is not a whole report: the
    // header, then signal, pid and time at least; unknown keys are allowed, repeated ones
    // and numbers out of range are not.
    static std::optional<PendingCrashReport> parse(std::string_view text);
    // Reads and parses one file; nil when it cannot be read or parsed. Sets path.
    static std::optional<PendingCrashReport> read(std::string_view path);

    // "SIGSEGV" and the like, "signal 42" for the others.
    String signalName() const;
    // The report as the collector receives it, one "key: value" line each.
    String crashLog() const;
};
