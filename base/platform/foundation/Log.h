#pragma once
// Diagnostic log: one line per call, written through log4cpp's "diag" category. That
// category is non-additive (its lines never reach the appenders of the root, among them
// the analytics appender) and its two appenders are the standard-error line and, while a
// test installs one, a sink in its place. Analytics preferences never change it.

#include <functional>
#include <string_view>

#include "base/platform/foundation/Format.h"

namespace Log {
using Sink = std::function<void(std::string_view line)>;
// The name of the diagnostic category; nothing but this log may change it.
inline constexpr const char* kCategory = "diag";
void write(std::string_view line);
// Installs a sink (nullptr restores standard error) and returns the previous one.
Sink setSink(Sink sink);
}  // namespace Log

#define LOG_DIAG(...) ::Log::write(::format(__VA_ARGS__).view())
