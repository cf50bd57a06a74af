#pragma once
// An object configured from the attributes of a layout or theme file.

#include <map>
#include <string>

namespace Core {

// Attribute name to attribute text, ordered by name.
using AttributeMap = std::map<std::string, std::string>;

class Archivable {
public:
    virtual ~Archivable() = default;
    // Each class reads the keys it knows and ignores the rest.
    virtual void applyAttributes(const AttributeMap&) {}
    virtual AttributeMap attributes() const { return {}; }
};

}  // namespace Core
