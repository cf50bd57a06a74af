#pragma once
// A style sheet for widget views: entries aimed at one widget class, either at all its views
// (no style name) or at those asking for the entry by name. Applying an entry hands its
// settings to the view's attribute reader, as a layout element's own attributes are.

#include <string>
#include <vector>

#include "vannic/framework/Widgets/core/Archivable.h"
#include "vannic/framework/Widgets/views/View.h"

namespace tinyxml2 {
class XMLNode;
}

namespace Views {

class Theme : public Core::Object, public Core::Archivable {
public:
    struct Entry {
        std::string className;
        std::string styleName;
        Core::AttributeMap attributes;
    };

    // The theme without entries, for when there is no styles file.
    static Theme* defaultInstance();
    // Entries from the element's child elements; the empty theme for no element.
    static Theme* create(const tinyxml2::XMLNode* node);
    // Every entry that reaches the view's class and is a class default or named style, in
    // file order, so a later entry wins a key.
    static void apply(const Theme* theme, View* view, const std::string& style);
    // The theme of "GlobalStyles", read at the first call and kept for the process.
    static Theme* global();

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace Views
