#pragma once
// Screens from layout files: each element of the file names a widget class, carries its
// settings as attributes and holds its subviews; "include" splices in another file's root.
// Views::Layout is the view class of "GLLayout" and of a screen's root.

#include <map>
#include <string>

#include "vannic/framework/Widgets/views/View.h"

namespace tinyxml2 {
class XMLElement;
class XMLNode;
}

namespace Views {

class Theme;

class Layout : public View {
public:
    Layout();
    // A new layout in the innermost release scope, fitting its content.
    static Layout* create();
    // The shared empty layout, returned for a layout that yields no view.
    static Layout* defaultInstance();
    // The view built from the file's root element, filled into the given view when there is
    // one. A missing file, or one without a root element, gives the shared empty layout.
    static View* load(const std::string& name, View* view = nullptr);
};

// A new view in the innermost release scope.
using ViewFactory = View* (*)();
// Widget class name to factory, filled by the UI scene layer.
inline std::map<std::string, ViewFactory, std::less<>> viewFactories;

// Layout and picture names are plain file names: no folders, no "..".
bool isSafeResourceName(const std::string& name);

// Never null: an element that yields no view gives the shared empty layout.
View* inflate(const Theme* theme, const tinyxml2::XMLNode* node, View* view);
// Hands every attribute of the element (the last of a repeated name) to the view's reader.
void applyElementAttributes(const tinyxml2::XMLElement* element, View* view);

// Includes nest at most this deep, and one load makes at most this many; the ones past
// either limit (a file including itself) give an empty layout.
inline constexpr int kMaxIncludeDepth = 32;
inline constexpr int kMaxIncludes = 1024;

}  // namespace Views
