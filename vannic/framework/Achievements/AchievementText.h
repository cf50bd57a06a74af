#pragma once
// Texts of the achievement views. Server and localised texts used as formats take object
// arguments only: "%@" placeholders (and "%%") are filled in order; a text with any other
// conversion, or with more placeholders than arguments, shows as written with one log line,
// so a server text can never read an argument that is not there.

#include <cstdint>
#include <initializer_list>

#include "base/platform/foundation/String.h"

namespace achievement_text {
String formatWithObjects(const String& format, std::initializer_list<String> arguments);
// An amount with grouped thousands.
String amount(int64_t value);
// The localised text of the key (empty when missing).
String localized(const char* key);
// The name of the rank from the server's "achievementRankNames" (rank 1 at index 0);
// empty outside the list.
String rankName(int32_t rank);
}  // namespace achievement_text
