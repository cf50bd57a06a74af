#include "apps/client/IconArt.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kIconFont = "Noto Color Emoji";

struct Icon {
    const char* fileName;
    const char* glyph;  // UTF-8
    int points;         // the side of the square picture
};

// clang-format off
constexpr Icon kIcons[] = {
    {"coins_small.png",  "\U0001FA99", 24},  // coin
    {"coins_xsmall.png", "\U0001FA99", 24},
    {"coin_xsmall.png",  "\U0001FA99", 24},
    {"gem_small.png",    "\U0001F48E", 24},  // gem stone
    {"gem_xsmall.png",   "\U0001F48E", 24},
    {"food_small.png",   "\U0001F356", 24},  // meat on bone
    {"food_xsmall.png",  "\U0001F356", 24},
    {"exp_small.png",    "\u2B50",     24},  // star
    {"water_small.png",  "\U0001F4A7", 24},  // droplet
    {"karma_small.png",  "\U0001F496", 24},  // sparkling heart
};
// clang-format on

std::string withScale(const std::string& fileName, int scale) {
    if (scale == 1) return fileName;
    const size_t dot = fileName.rfind('.');
    return fileName.substr(0, dot) + "@" + std::to_string(scale) + "x" + fileName.substr(dot);
}

template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
void unrefLayout(PangoLayout* l) { g_object_unref(l); }
using Surface = std::unique_ptr<cairo_surface_t, Freer<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Freer<cairo_t, cairo_destroy>>;
using Layout = std::unique_ptr<PangoLayout, Freer<PangoLayout, unrefLayout>>;
using FontDescription = std::unique_ptr<PangoFontDescription, Freer<PangoFontDescription, pango_font_description_free>>;

// Whether the layout's first glyph is drawn from the icon font, not from a fallback.
bool drawsFromIconFont(PangoLayout* layout) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    bool found = false;
    if (run && run->item && run->item->analysis.font) {
        FontDescription used(pango_font_describe(run->item->analysis.font));
        const char* family = pango_font_description_get_family(used.get());
        found = family && std::string(family) == kIconFont;
    }
    pango_layout_iter_free(iter);
    return found;
}

// The glyph centred in a square of `side` pixels, its drawn part filling nine tenths of it.
bool drawIcon(const Icon& icon, int side, const std::string& path, std::string& error) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
    Context cr(cairo_create(surface.get()));
    Layout layout(pango_cairo_create_layout(cr.get()));
    FontDescription font(pango_font_description_from_string(kIconFont));
    pango_font_description_set_absolute_size(font.get(), side * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), icon.glyph, -1);
    if (!drawsFromIconFont(layout.get())) {
        error = std::string("the icon font \"") + kIconFont + "\" is missing (scripts/setup installs fonts-noto-color-emoji)";
        return false;
    }
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0) {
        error = std::string("the icon font draws nothing for ") + icon.fileName;
        return false;
    }
    const double scale = 0.9 * side / std::max(ink.width, ink.height);
    cairo_translate(cr.get(), side / 2.0, side / 2.0);
    cairo_scale(cr.get(), scale, scale);
    cairo_translate(cr.get(), -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
    pango_cairo_show_layout(cr.get(), layout.get());
    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> iconArtFiles() {
    std::vector<std::string> names;
    for (const Icon& icon : kIcons) names.push_back(icon.fileName);
    return names;
}

bool writeIconArt(const std::string& folder, std::string& error) {
    for (const Icon& icon : kIcons)
        for (const int scale : {1, 2})
            if (!drawIcon(icon, icon.points * scale, folder + "/" + withScale(icon.fileName, scale), error)) return false;
    return true;
}
