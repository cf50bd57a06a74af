// Arbitrary attribute texts and view names, as layout files give them, through the view
// attribute reader, the size and alignment readers and the lookup of named collections:
// nothing may crash, and a collection never grows past the views it was gathered from.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vannic/framework/Widgets/views/View.h"

namespace {
Drawing::Layer* fuzzLayer() { return Core::create<Drawing::Layer>(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Drawing::LayerFactory = &fuzzLayer;
    Core::AutoreleaseScope scope;

    Views::View* view = Views::View::create();
    for (const char* key : {"name", "margin", "size", "align", "alpha", "tint", "level", "anchor", "userData", "visible",
                            "rotation", "events"})
        view->applyAttributes({{key, text}});
    Views::parseSize(text);
    Views::parseAlign(text);

    // Each line names one view; the first line is also the name looked for.
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size() && names.size() < 64) {
        const size_t end = std::min(text.find('\n', start), text.size());
        names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    Views::View* root = Views::View::create();
    Views::View* parent = root;
    for (size_t i = 0; i < names.size(); ++i) {
        Views::View* child = Views::View::create();
        child->name = names[i];
        parent->addSubview(child);
        if (i % 3 == 2) parent = child;
    }
    std::vector<Core::attrib<Views::View>> collection;
    const std::string base = names[0].substr(0, names[0].find('['));
    root->findSubview(base, &collection);
    if (collection.size() > names.size() + 1) std::abort();
    Drawing::LayerFactory = nullptr;
    return 0;
}
