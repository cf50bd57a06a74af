#pragma once
// Reading zip archives (minizip).

#include "base/platform/foundation/String.h"

namespace ZipArchive {

// Unpacks every entry into the destination folder, overwriting what is there, and
// checks each entry's CRC. An archive that cannot be opened, holds an entry whose name
// is empty, absolute or has a ".." component, or does not decode is refused with one log
// line: false. Names are all checked before anything is written, so a refused archive
// writes nothing.
bool unzipFileAtPath(const String& zipPath, const String& destination);

}  // namespace ZipArchive
