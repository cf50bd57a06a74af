// Arbitrary layout files through the inflater and the theme reader: every name a file asks
// for (includes, "GlobalStyles") is the same file, so includes nest and repeat as far as the
// limits let them. Nothing may crash, and the shared empty layout never joins a tree.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vannic/framework/Widgets/layout/Archive.h"
#include "vannic/framework/Widgets/layout/Layout.h"
#include "vannic/framework/Widgets/layout/Theme.h"
#include "vannic/framework/Widgets/widgets/ButtonView.h"

namespace {

std::string currentFile;

Drawing::Layer* fuzzLayer() { return Core::create<Drawing::Layer>(); }
Views::View* fuzzButton() { return Widgets::ButtonView::create(); }
Views::View* fuzzLayout() { return Views::Layout::create(); }

Core::Archive* fuzzArchive(const std::string&) {
    Core::Archive* archive = Core::create<Core::Archive>();
    archive->document().Parse(currentFile.data(), currentFile.size());
    return archive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    currentFile.assign(reinterpret_cast<const char*>(data), size);
    Views::Layout::defaultInstance();
    Drawing::LayerFactory = &fuzzLayer;
    Views::viewFactories = {{"GLView", &Views::View::create}, {"GLLayout", &fuzzLayout}, {"GLButton", &fuzzButton}};
    Core::ArchiveLoader = &fuzzArchive;
    {
        Core::AutoreleaseScope scope;
        Views::View* loaded = Views::Layout::load("fuzz");
        Core::Archive* archive = fuzzArchive("styles");
        Views::Theme* theme = Views::Theme::create(archive->document().FirstChildElement());
        Views::View* themed = Views::inflate(theme, archive->document().FirstChildElement(), Views::Layout::create());
        Views::Theme::apply(theme, loaded, "fuzz");
        if (!loaded || !themed || Views::Layout::defaultInstance()->superview() ||
            !Views::Layout::defaultInstance()->subviews().empty())
            std::abort();
    }
    Drawing::LayerFactory = nullptr;
    return 0;
}
