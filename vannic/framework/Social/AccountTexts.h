#pragma once
// The account screens' texts: the server's "multiDeviceStrings" table, read each time a
// label, placeholder, title or alert is filled. Its two format texts are filled by a
// formatter that takes only the one argument they are meant for; every other conversion
// shows as written, so a server text can never read an argument that is not there.

#include "base/platform/foundation/Dictionary.h"

namespace account_texts {
// The text of the key; empty when missing or not a text.
String text(const char* key);
// The alert dictionary of the key ("title", "message"); an empty one when missing.
Ref<Dictionary> alert(const char* key);
// The format with its first integer conversion ("%d", "%i", "%u", with "l", "ll", "q" or
// "z" lengths, or "%@") replaced by the count; "%%" is a percent sign.
String withCount(const String& format, long long count);
// The format with its first text conversion ("%@" or "%s") replaced by the text.
String withText(const String& format, const String& text);
}  // namespace account_texts
