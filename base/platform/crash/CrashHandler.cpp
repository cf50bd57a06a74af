#include "base/platform/crash/CrashHandler.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "base/platform/crash/PendingCrashReport.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr size_t kCrashSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];
constexpr size_t kCrashStackSize = 64 * 1024;

// Written before the handler is installed, only read inside it.
char gCrashFolder[PATH_MAX / 2];
alignas(16) char gCrashStack[kCrashStackSize];
volatile sig_atomic_t gCrashHandling = 0;
// The actions the handler replaced (a sanitizer's, or the default).
struct sigaction gPreviousActions[kCrashSignalCount];

// A fixed buffer that text and decimal numbers are appended to without allocating.
struct CrashText {
    char bytes[PATH_MAX];
    size_t length = 0;

    void append(const char* text, size_t count) {
        for (size_t i = 0; i < count && length + 1 < sizeof bytes; ++i) bytes[length++] = text[i];
        bytes[length] = '\0';
    }
    void append(const char* text) { append(text, std::strlen(text)); }  // strlen is async-signal-safe
    void appendNumber(unsigned long long value, int minDigits = 1) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 || count < minDigits);
        while (count > 0) append(&digits[--count], 1);
    }
    void appendSigned(long long value) {
        if (value < 0) {
            append("-");
            appendNumber(0ULL - static_cast<unsigned long long>(value));
        } else {
            appendNumber(static_cast<unsigned long long>(value));
        }
    }
    void appendLine(const char* key, long long value) {
        append(key);
        append(" ");
        appendSigned(value);
        append("\n");
    }
};

void writeCrashReport(int signal, const siginfo_t* info) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const pid_t pid = getpid();

    CrashText report;
    report.append(PendingCrashReport::kHeader.data(), PendingCrashReport::kHeader.size());
    report.append("\n");
    report.appendLine("signal", signal);
    report.appendLine("code", info ? info->si_code : 0);
    report.append("address ");
    report.appendNumber(info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
    report.append("\n");
    report.appendLine("pid", pid);
    report.appendLine("time", now.tv_sec);

    CrashText temporary;
    temporary.append(gCrashFolder);
    temporary.append("/.crash-");
    temporary.appendNumber(static_cast<unsigned long long>(pid));
    temporary.append(".tmp");
    CrashText final;
    final.append(gCrashFolder);
    final.append("/crash-");
    final.appendNumber(static_cast<unsigned long long>(now.tv_sec), 12);  // names sort by time
    final.append("-");
    final.appendNumber(static_cast<unsigned long long>(pid));
    final.append(PendingCrashReport::kFileSuffix.data(), PendingCrashReport::kFileSuffix.size());

    const int fd = open(temporary.bytes, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    size_t written = 0;
    while (written < report.length) {
        const ssize_t n = write(fd, report.bytes + written, report.length - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool whole = written == report.length && fsync(fd) == 0;
    close(fd);
    if (!whole || rename(temporary.bytes, final.bytes) != 0) unlink(temporary.bytes);
}

void onCrashSignal(int signal, siginfo_t* info, void*) {
    // A fault while writing finds its signal blocked, which the kernel answers with the
    // default action; the flag covers a second thread's crash.
    if (!gCrashHandling) {
        gCrashHandling = 1;
        writeCrashReport(signal, info);
    }
    // With the earlier action back, a fault returns to its instruction and faults again
    // and a raised signal is raised again: either way the process ends as it would have.
    for (size_t i = 0; i < kCrashSignalCount; ++i)
        if (kCrashSignals[i] == signal) sigaction(signal, &gPreviousActions[i], nullptr);
    raise(signal);
}

}  // namespace

bool CrashHandler::install(std::string_view folder) {
    if (folder.empty() || folder.size() + 40 >= sizeof gCrashFolder) {
        LOG_DIAG("CrashHandler: the folder path is empty or too long; crashes are not reported");
        return false;
    }
    if (!Files::createDirectories(folder)) return false;
    std::memcpy(gCrashFolder, folder.data(), folder.size());
    gCrashFolder[folder.size()] = '\0';

    stack_t stack{};
    stack.ss_sp = gCrashStack;
    stack.ss_size = sizeof gCrashStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = onCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kCrashSignalCount; ++i) {
        struct sigaction current{};
        sigaction(kCrashSignals[i], nullptr, &current);
        // Installing again keeps what the first install replaced, unless that was changed since.
        const bool ours = (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == onCrashSignal;
        if (!ours) gPreviousActions[i] = current;
        sigaction(kCrashSignals[i], &action, nullptr);
    }
    return true;
}
