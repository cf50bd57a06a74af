#pragma once
// Small path texts used across the content layer.

#include <string_view>

#include "base/platform/foundation/String.h"

namespace PathText {

// The text after the last "/" (the whole text when there is none; "" for a trailing "/").
String lastPathComponent(std::string_view path);
// The text after the last "." of the last component; "" when there is none.
String pathExtension(std::string_view path);
// The last component without its extension.
String lastComponentWithoutExtension(std::string_view path);
// YES for a non-empty single component: no "/", not "." or "..".
bool isPlainComponent(std::string_view name);
// YES when the path is absolute and, read lexically with "." and ".." resolved, lies
// strictly inside the root folder.
bool isInside(std::string_view path, std::string_view root);
// A content address as one file name of the caches: "_", "/", "?", "=", "&", ":" become
// "_0" to "_5", underscores first so the inserted ones stay as they are.
String encodeForFileSystem(const String& text);

}  // namespace PathText
