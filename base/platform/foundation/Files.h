#pragma once
// Small file-system helpers. Failures answer false / nil / -1 and log one line; a missing
// item asked about by a query (fileExists, fileSize, removeItem) is an answer, not a fault.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/String.h"

class Array;
class Data;

namespace Files {

// The whole file; nil (and a log line) when it is missing, a directory, unreadable or
// longer than maxLength bytes (checked before reading, so an oversized file costs nothing).
Ref<Data> readFile(std::string_view path, size_t maxLength = SIZE_MAX);
// The most a cache file of the game (offline data, secure cache, JSON caches) may hold.
inline constexpr size_t kMaxCacheFileLength = size_t{64} << 20;
// Writes a temporary file in the target's folder, flushes it to disk and renames it over
// the target, so readers see the old contents or the new, never a mix. On any failure
// the old file is untouched, no temporary file remains and false is returned.
bool writeFileAtomically(std::string_view path, const void* bytes, size_t length);
bool writeFileAtomically(std::string_view path, const Data* data);
// Told of every failed write (the target and the error number), on the thread that wrote.
// A full disk fails every write: only the first failure of each error is logged.
void setWriteFailureObserver(std::function<void(const std::string& path, int error)> observer);

bool fileExists(std::string_view path);
bool isDirectory(std::string_view path);
// True when the folder exists afterwards (creating missing parents).
bool createDirectories(std::string_view path);
// Removes a file or a whole folder; false when nothing was there or removal failed.
bool removeItem(std::string_view path);
// Names (not paths) of the folder's entries, sorted; nil when it is not a readable folder.
Ref<Array> contentsOfDirectory(std::string_view path);
// Size in bytes of a regular file; -1 when there is none.
int64_t fileSize(std::string_view path);
// "dir/name" with exactly one separator.
String join(std::string_view directory, std::string_view name);

// Where the game keeps its saved data: $XDG_DATA_HOME/lumora, else ~/.local/share/lumora,
// unless set explicitly. Created on first use, as the platform's folders always exist.
String userDataDirectory();
// An empty path restores the default.
void setUserDataDirectory(std::string_view path);
// Re-creatable data: $XDG_CACHE_HOME/lumora, else ~/.cache/lumora, unless set explicitly.
String cachesDirectory();
void setCachesDirectory(std::string_view path);
// $TMPDIR, else the system's temporary folder.
String temporaryDirectory();

}  // namespace Files
