#include "base/platform/crash/PendingCrashReport.h"

#include <charconv>
#include <csignal>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"

namespace {

template <class T>
bool parseDecimal(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<PendingCrashReport> refuse(const char* why) {
    LOG_DIAG("PendingCrashReport: not a crash report (%s)", why);
    return std::nullopt;
}

}  // namespace

std::optional<PendingCrashReport> PendingCrashReport::parse(std::string_view text) {
    if (text.size() > kMaxFileLength) return refuse("too long");
    if (!text.starts_with(kHeader) || text.size() <= kHeader.size() || text[kHeader.size()] != '\n')
        return refuse("no header");
    text.remove_prefix(kHeader.size() + 1);
    PendingCrashReport report;
    enum : unsigned { kSignal = 1, kCode = 2, kAddress = 4, kPid = 8, kTime = 16 };
    unsigned seen = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) return refuse("unfinished line");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) return refuse("a line without a value");
        const std::string_view key = line.substr(0, space), value = line.substr(space + 1);
        unsigned bit = 0;
        bool ok = true;
        if (key == "signal") bit = kSignal, ok = parseDecimal(value, report.signal) && report.signal >= 1 && report.signal <= 64;
        else if (key == "code") bit = kCode, ok = parseDecimal(value, report.code);
        else if (key == "address") bit = kAddress, ok = parseDecimal(value, report.address);
        else if (key == "pid") bit = kPid, ok = parseDecimal(value, report.pid) && report.pid > 0;
        else if (key == "time") bit = kTime, ok = parseDecimal(value, report.time) && report.time >= 0;
        if (!ok) return refuse("a number out of range");
        if (seen & bit) return refuse("a repeated key");
        seen |= bit;
    }
    if ((seen & (kSignal | kPid | kTime)) != (kSignal | kPid | kTime)) return refuse("signal, pid or time missing");
    return report;
}

std::optional<PendingCrashReport> PendingCrashReport::read(std::string_view path) {
    Ref<Data> data = Files::readFile(path, kMaxFileLength);
    if (!data) return std::nullopt;
    std::optional<PendingCrashReport> report = parse(std::string_view(reinterpret_cast<const char*>(data->bytes()), data->length()));
    if (report) report->path = String(path);
    return report;
}

String PendingCrashReport::signalName() const {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
        case SIGTRAP: return "SIGTRAP";
        default: return format("signal %d", signal);
    }
}

String PendingCrashReport::crashLog() const {
    return format("Signal: %@ (%d)\nCode: %d\nAddress: 0x%llx\nProcess: %d\nTime: %lld\n", signalName(), signal, code,
                  static_cast<unsigned long long>(address), pid, static_cast<long long>(time));
}
