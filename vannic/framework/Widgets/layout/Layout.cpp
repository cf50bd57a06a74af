#include "vannic/framework/Widgets/layout/Layout.h"

#include <tinyxml2.h>

#include "vannic/framework/Widgets/layout/Archive.h"
#include "vannic/framework/Widgets/layout/Theme.h"

namespace Views {

namespace {

// How many includes the layout being built is inside, and how many it has made so far
// (a file including itself twice would otherwise double at every level); main thread only.
int includeDepth = 0;
int includesMade = 0;

View* makeView(std::string_view className) {
    const auto found = viewFactories.find(className);
    return found == viewFactories.end() || !found->second ? nullptr : found->second();
}


View* loadIncluded(const tinyxml2::XMLElement* include) {
    const char* name = include->Attribute("layout");
    if (!name || includeDepth >= kMaxIncludeDepth || includesMade >= kMaxIncludes) return nullptr;
    ++includeDepth;
    ++includesMade;
    View* root = Layout::load(name);
    --includeDepth;
    // The shared empty layout never goes under a parent: the child gets one of its own.
    return root == Layout::defaultInstance() ? nullptr : root;
}

}  // namespace

bool isSafeResourceName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

Layout::Layout() : View(Margin{}, Size{kFitContent, kFitContent}, Drawing::LayerFactory) {}

Layout* Layout::create() { return Core::create<Layout>(); }

Layout* Layout::defaultInstance() {
    static Layout* const instance = Core::makeDefaultInstance<Layout>();
    return instance;
}

View* Layout::load(const std::string& name, View* view) {
    if (!isSafeResourceName(name)) return defaultInstance();
    if (includeDepth == 0) includesMade = 0;
    Core::Archive* archive = Core::ArchiveLoader ? Core::ArchiveLoader(name) : nullptr;
    if (!archive) archive = Core::Archive::defaultInstance();
    return inflate(Theme::global(), archive->document().FirstChildElement(), view);
}

void applyElementAttributes(const tinyxml2::XMLElement* element, View* view) {
    if (!element || !view) return;
    Core::AttributeMap attributes;
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) attributes[a->Name()] = a->Value();
    view->applyAttributes(attributes);
}

View* inflate(const Theme* theme, const tinyxml2::XMLNode* node, View* view) {
    const tinyxml2::XMLElement* element = node ? node->ToElement() : nullptr;
    if (!element) return Layout::defaultInstance();
    const char* customClass = element->Attribute("customClass");
    if (!view && customClass) view = makeView(customClass);
    if (!view) view = makeView(element->Name());
    if (!view) return Layout::defaultInstance();
    view->className = customClass ? customClass : element->Name();
    applyElementAttributes(element, view);
    const char* style = element->Attribute("style");
    Theme::apply(theme, view, style ? style : "");
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        View* built = nullptr;
        if (std::string_view(child->Name()) == "include") {
            built = loadIncluded(child);
            if (!built) built = Layout::create();
            applyElementAttributes(child, built);
        } else {
            built = inflate(theme, child, nullptr);
            if (built == Layout::defaultInstance()) built = Layout::create();
        }
        view->addSubview(built);
    }
    return view;
}

}  // namespace Views
