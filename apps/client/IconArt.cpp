#include "apps/client/IconArt.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kIconFont = "Noto Color Emoji";

// What lies under a glyph: nothing, or a button's rounded plate, cream or, for a button
// that says something is ready, green.
enum class Face { None, Plate, ReadyPlate };

struct Icon {
    const char* fileName;
    const char* glyph;  // UTF-8
    int points;         // the side of the square picture
    Face face = Face::None;
};

struct Rgb {
    double r, g, b;
};
constexpr Rgb kPlate{0.96, 0.84, 0.5}, kPlateEdge{0.6, 0.45, 0.2}, kReadyPlate{0.45, 0.75, 0.35}, kReadyPlateEdge{0.2, 0.45, 0.15};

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
    // The game screen's buttons.
    {"hud_button_goals.png",             "\U0001F4DC", 48, Face::Plate},       // scroll
    {"hud_button_addegg.png",            "\U0001F95A", 48, Face::Plate},       // egg
    {"hud_button_eggready.png",          "\U0001F95A", 48, Face::ReadyPlate},
    {"hud_button_album.png",             "\U0001F4D6", 48, Face::Plate},       // open book
    {"hud_button_albumready.png",        "\U0001F4D6", 48, Face::ReadyPlate},
    {"hud_button_breed.png",             "\U0001F49E", 48, Face::Plate},       // revolving hearts
    {"hud_button_breedready.png",        "\U0001F49E", 48, Face::ReadyPlate},
    {"hud_button_adventureready.png",    "\U0001F9ED", 48, Face::ReadyPlate},  // compass
    {"hud_button_craftready.png",        "\U0001F528", 48, Face::ReadyPlate},  // hammer
    {"hud_button_morphready.png",        "\U0001F98B", 48, Face::ReadyPlate},  // butterfly
    {"hud_button_checktime.png",         "\u23F0",     48, Face::Plate},       // alarm clock
    {"hud_button_clear.png",             "\U0001FA93", 48, Face::Plate},       // axe
    {"hud_button_dragon.png",            "\U0001F409", 48, Face::Plate},       // dragon
    {"hud_button_stable.png",            "\U0001F3E0", 48, Face::Plate},       // house
    {"hud_button_heal.png",              "\U0001FA79", 48, Face::Plate},       // bandage
    {"hud_button_plant.png",             "\U0001F331", 48, Face::Plate},       // seedling
    {"hud_button_upgrade.png",           "\u2B06",     48, Face::Plate},       // up arrow
    {"hud_button_goldcave.png",          "\u26CF",     48, Face::Plate},       // pick
    {"hud_button_goldcave_collect.png",  "\U0001F4B0", 48, Face::ReadyPlate},  // money bag
    {"hud_button_finish.png",            "\u23E9",     48, Face::Plate},       // fast forward
    {"hud_button_speedupadventure.png",  "\u23E9",     48, Face::Plate},
    {"hud_button_speedupbreed.png",      "\u23E9",     48, Face::Plate},
    {"hud_button_speedupclear.png",      "\u23E9",     48, Face::Plate},
    {"hud_button_speedupcraft.png",      "\u23E9",     48, Face::Plate},
    {"hud_button_speedupegg.png",        "\u23E9",     48, Face::Plate},
    {"hud_button_speedupmorph.png",      "\u23E9",     48, Face::Plate},
    // The players' faces in the social lists, one a shipped avatar.
    {"avatar_female_1_thumb.png", "\U0001F469",                       48, Face::Plate},  // woman
    {"avatar_female_2_thumb.png", "\U0001F469\U0001F3FB",             48, Face::Plate},  // with the five skin tones
    {"avatar_female_3_thumb.png", "\U0001F469\U0001F3FC",             48, Face::Plate},
    {"avatar_female_4_thumb.png", "\U0001F469\U0001F3FD",             48, Face::Plate},
    {"avatar_female_5_thumb.png", "\U0001F469\U0001F3FE",             48, Face::Plate},
    {"avatar_female_6_thumb.png", "\U0001F469\U0001F3FF",             48, Face::Plate},
    {"avatar_male_1_thumb.png",   "\U0001F468",                       48, Face::Plate},  // man
    {"avatar_male_2_thumb.png",   "\U0001F468\U0001F3FD",             48, Face::Plate},
    {"avatar_male_3_thumb.png",   "\U0001F468\U0001F3FF",             48, Face::Plate},
};
// clang-format on

void roundedSquare(cairo_t* cr, double inset, double side, double radius) {
    const double a = inset, b = side - inset;
    cairo_new_sub_path(cr);
    cairo_arc(cr, b - radius, a + radius, radius, -G_PI / 2, 0);
    cairo_arc(cr, b - radius, b - radius, radius, 0, G_PI / 2);
    cairo_arc(cr, a + radius, b - radius, radius, G_PI / 2, G_PI);
    cairo_arc(cr, a + radius, a + radius, radius, G_PI, 3 * G_PI / 2);
    cairo_close_path(cr);
}

// The plate: filled, with a darker edge a twentieth of the side wide.
void drawFace(cairo_t* cr, Face face, int side) {
    if (face == Face::None) return;
    const Rgb fill = face == Face::ReadyPlate ? kReadyPlate : kPlate, edge = face == Face::ReadyPlate ? kReadyPlateEdge : kPlateEdge;
    const double line = side / 20.0;
    roundedSquare(cr, line / 2, side, side / 5.0);
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

std::string withScale(const std::string& fileName, int scale) {
    if (scale == 1) return fileName;
    const size_t dot = fileName.rfind('.');
    return fileName.substr(0, dot) + "@" + std::to_string(scale) + "x" + fileName.substr(dot);
}

void unrefLayout(PangoLayout* layout) { g_object_unref(layout); }
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using Layout = std::unique_ptr<PangoLayout, decltype(&unrefLayout)>;
using FontDescription = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

// Whether the layout's first glyph is drawn from the icon font, not from a fallback.
bool drawsFromIconFont(PangoLayout* layout) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    bool found = false;
    if (run && run->item && run->item->analysis.font) {
        FontDescription used(pango_font_describe(run->item->analysis.font), pango_font_description_free);
        const char* family = pango_font_description_get_family(used.get());
        found = family && std::string(family) == kIconFont;
    }
    pango_layout_iter_free(iter);
    return found;
}

// The glyph centred in a square of `side` pixels over its face, its drawn part filling nine
// tenths of the square, or two thirds of a plate.
bool drawIcon(const Icon& icon, int side, const std::string& path, std::string& error) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    Layout layout(pango_cairo_create_layout(cr.get()), unrefLayout);
    FontDescription font(pango_font_description_from_string(kIconFont), pango_font_description_free);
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
    drawFace(cr.get(), icon.face, side);
    const double scale = (icon.face == Face::None ? 0.9 : 0.68) * side / std::max(ink.width, ink.height);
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
