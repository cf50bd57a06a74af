#pragma once
// A parsed layout file, and the hook that finds one by layout name.

#include <string>

#include <tinyxml2.h>

#include "vannic/framework/Widgets/core/Object.h"

namespace Core {

class Archive : public Object {
public:
    Archive();
    // The archive of a file that is not there: its document has no element.
    static Archive* defaultInstance();

    tinyxml2::XMLDocument& document() { return document_; }

protected:
    tinyxml2::XMLDocument document_;
};

// Layout name in, archive out (the empty one when there is no file); none until installed.
using ArchiveMaker = Archive* (*)(const std::string& name);
extern ArchiveMaker ArchiveLoader;

}  // namespace Core
