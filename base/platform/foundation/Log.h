#pragma once
// Diagnostic log: one line per call on standard error, or to a sink installed by tests.

#include <functional>
#include <string_view>

#include "base/platform/foundation/Format.h"

namespace Log {
using Sink = std::function<void(std::string_view line)>;
void write(std::string_view line);
// Installs a sink (nullptr restores standard error) and returns the previous one.
Sink setSink(Sink sink);
}  // namespace Log

#define LOG_DIAG(...) ::Log::write(::format(__VA_ARGS__).view())
