#include "vannic/framework/Widgets/layout/Theme.h"

#include <tinyxml2.h>

#include "vannic/framework/Widgets/layout/Archive.h"
#include "vannic/framework/Widgets/widgets/ButtonView.h"
#include "vannic/framework/Widgets/widgets/ImageView.h"
#include "vannic/framework/Widgets/widgets/LabelView.h"

namespace Views {

namespace {

// Whether an entry written for the class reaches the view. Scroll and table views are
// reached only through "GLView".
bool reaches(const std::string& className, View* view) {
    if (className == "GLView") return true;
    if (className == "GLButton") return dynamic_cast<Widgets::ButtonView*>(view) != nullptr;
    if (className == "GLLabel") return dynamic_cast<Widgets::LabelView*>(view) != nullptr;
    if (className == "GLImageView") return dynamic_cast<Widgets::ImageView*>(view) != nullptr;
    return false;
}

}  // namespace

Theme* Theme::defaultInstance() {
    static Theme* const instance = Core::makeDefaultInstance<Theme>();
    return instance;
}

Theme* Theme::create(const tinyxml2::XMLNode* node) {
    const tinyxml2::XMLElement* root = node ? node->ToElement() : nullptr;
    if (!root) return defaultInstance();
    Theme* theme = Core::create<Theme>();
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        Entry entry{child->Name(), {}, {}};
        for (const tinyxml2::XMLAttribute* a = child->FirstAttribute(); a; a = a->Next()) {
            if (std::string_view(a->Name()) == "name") entry.styleName = a->Value();
            else entry.attributes[a->Name()] = a->Value();
        }
        theme->entries_.push_back(std::move(entry));
    }
    return theme;
}

void Theme::apply(const Theme* theme, View* view, const std::string& style) {
    if (!theme || !view) return;
    for (const Entry& entry : theme->entries_)
        if (reaches(entry.className, view) && (entry.styleName.empty() || entry.styleName == style))
            view->applyAttributes(entry.attributes);
}

Theme* Theme::global() {
    // Built once under the static guard; it keeps one reference for the process.
    static Theme* const theme = [] {
        Core::AutoreleaseScope scope;
        Core::Archive* archive = Core::ArchiveLoader ? Core::ArchiveLoader("GlobalStyles") : Core::Archive::defaultInstance();
        Theme* built = create(archive ? archive->document().FirstChildElement() : nullptr);
        built->retain();
        return built;
    }();
    return theme;
}

}  // namespace Views
