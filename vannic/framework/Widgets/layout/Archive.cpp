#include "vannic/framework/Widgets/layout/Archive.h"

namespace Core {

ArchiveMaker ArchiveLoader = nullptr;

// Entities on, white space kept as written.
Archive::Archive() : document_(true, tinyxml2::PRESERVE_WHITESPACE) {}

Archive* Archive::defaultInstance() {
    static Archive* const instance = makeDefaultInstance<Archive>();
    return instance;
}

}  // namespace Core
