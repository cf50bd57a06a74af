#pragma once
// Catches the signals of a crash (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP) and
// writes a PendingCrashReport into a folder, then hands the signal to the action that was
// in place before (the default, or a sanitizer's), so the process ends as it would have
// without the handler. On the thread that installs it the handler runs on its own stack,
// so a stack overflow there is caught too (other threads overflow uncaught). It uses
// async-signal-safe calls only: it formats into a static buffer, writes a temporary file
// and renames it to "crash-<time>-<pid>.report", so the folder never holds half a report
// under that name.

#include <string_view>

namespace CrashHandler {

// Installs the handler for this process (again: moves it to the new folder). False, with
// a log line, when the folder cannot be made or its path is too long.
bool install(std::string_view folder);

}  // namespace CrashHandler
