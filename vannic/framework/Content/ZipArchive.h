#pragma once
// Reading zip archives (minizip).

#include "base/platform/foundation/String.h"

namespace ZipArchive {

// Unpacks every entry into the destination folder, replacing files that are there, and
// checks each entry's CRC. An archive that cannot be opened, holds an entry whose name
// is empty, absolute or has an empty, "." or ".." part, or does not decode is refused
// with one log line: false. Names are all checked before anything is written, so a
// refused archive writes nothing; an entry never removes more than a file at its own path.
bool unzipFileAtPath(const String& zipPath, const String& destination);

}  // namespace ZipArchive
