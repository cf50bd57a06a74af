#include "apps/client/TextureArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "apps/art/GlyphArt.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using art::Rgb;
namespace palette = art::palette;

// How much shorter the ground looks down the screen than across it from the board camera:
// the sine of its elevation, the camera looking down along (0.495, 0.505, 0.495).
constexpr double kForeshortening = 0.586;

// Draws the texture over its whole width x height pixels, rows from the top; false, with the
// reason, when a glyph's font is missing.
using Draw = std::function<bool(cairo_t* cr, double width, double height, std::string& error)>;

struct Texture {
    std::string fileName;
    int width, height;
    Draw draw;
};

void setSource(cairo_t* cr, Rgb colour, double alpha = 1) { cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha); }

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A glyph as the art library draws it, placed by the caller.
struct Glyph {
    const char* text;
    const char* font = art::kColourFont;
    std::optional<Rgb> colour = std::nullopt;
    bool mirrored = false;
    double alpha = 1;
};

// The glyph centred on (x, y) in the context's space as it is (a shear set on it slants the
// glyph too), its drawn part's longer side `size` pixels.
bool stamp(cairo_t* cr, const Glyph& glyph, double x, double y, double size, std::string& error) {
    art::Picture picture;
    picture.fileName = glyph.text;
    picture.width = picture.height = static_cast<int>(std::ceil(size)) + 2;
    picture.glyph = glyph.text;
    picture.glyphShare = size / picture.width;
    picture.font = glyph.font;
    picture.glyphColour = glyph.colour;
    Surface drawn(art::drawPicture(picture, 1, error), cairo_surface_destroy);
    if (!drawn) return false;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (glyph.mirrored) cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, drawn.get(), -picture.width / 2.0, -picture.height / 2.0);
    cairo_paint_with_alpha(cr, glyph.alpha);
    cairo_restore(cr);
    return true;
}

// A soft shadow on the ground around (x, y), `radius` across.
void groundShadow(cairo_t* cr, double x, double y, double radius) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, kForeshortening);
    cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 0, 0, 0, radius);
    cairo_pattern_add_color_stop_rgba(fade, 0, palette::kDark.r, palette::kDark.g, palette::kDark.b, 0.45);
    cairo_pattern_add_color_stop_rgba(fade, 1, palette::kDark.r, palette::kDark.g, palette::kDark.b, 0);
    cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}

// Slants what is drawn after it about the picture's middle so that its horizontals run along
// one of the board's edges as the camera shows them: the x edge falling to the right, the z
// edge to the left. Uprights stay upright.
enum class Edge { X, Z };
void alongEdge(cairo_t* cr, double width, double height, Edge edge) {
    cairo_translate(cr, width / 2, height / 2);
    cairo_matrix_t shear;
    cairo_matrix_init(&shear, 1, edge == Edge::X ? kForeshortening : -kForeshortening, 0, 1, 0, 0);
    cairo_transform(cr, &shear);
    cairo_translate(cr, -width / 2, -height / 2);
}

// A filled path in a rim.
void fillAndRim(cairo_t* cr, Rgb fill, Rgb rim, double line) {
    setSource(cr, fill);
    cairo_fill_preserve(cr);
    setSource(cr, rim);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// ---- the cursor's footprints ----

// The placement cursor's outline of an item `across` x `deep` cells (its x and z sides) on
// its camera-facing billboard of `size` (the cursor's table gives it), at the board's scale
// where it fits: a faint fill inside a solid rim, both white so that the cursor's colour
// tints them, as the sample world's select1x1 and select2x2 are drawn.
Draw footprint(double across, double deep, double size) {
    return [=](cairo_t* cr, double width, double height, std::string&) {
        // A billboard of `size` is size x the cell's diagonal wide, which a cell's side spans
        // half of across the screen.
        const double unit = std::min(width / (2 * size), 0.96 * width / (across + deep));
        const double rise = unit * kForeshortening;
        const double x0 = width / 2 - (across - deep) * unit / 2, y0 = height / 2 - (across + deep) * rise / 2;
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0 + across * unit, y0 + across * rise);
        cairo_line_to(cr, x0 + (across - deep) * unit, y0 + (across + deep) * rise);
        cairo_line_to(cr, x0 - deep * unit, y0 + deep * rise);
        cairo_close_path(cr);
        setSource(cr, palette::kLight, 64 / 255.0);
        cairo_fill_preserve(cr);
        // The rim inside the outline, a tenth of a cell wide wherever the cursor shows it.
        cairo_clip_preserve(cr);
        cairo_set_line_width(cr, 2 * std::max(2.0, 0.1 * unit));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        setSource(cr, palette::kLight);
        cairo_stroke(cr);
        return true;
    };
}

// ---- marks ----

// A confirm mark: a wide cream plate with a green check and the action's glyph.
Draw confirmMark(const char* glyph) {
    return [=](cairo_t* cr, double width, double height, std::string& error) {
        art::plate()(cr, width, height);
        const double badge = height * 0.36;
        cairo_arc(cr, height / 2, height / 2, badge, 0, 2 * M_PI);
        fillAndRim(cr, palette::kReadyPlate, palette::kReadyPlateEdge, height / 16);
        if (!stamp(cr, {"\uF00C", art::kSymbolFont, palette::kLight}, height / 2, height / 2, badge * 1.1, error)) return false;
        return stamp(cr, {glyph}, (height + width) / 2, height / 2, height * 0.8, error);
    };
}

// A round mark over an item: a glyph on a disc.
Draw disc(Rgb fill, Rgb rim, Glyph glyph, double share) {
    return [=](cairo_t* cr, double width, double height, std::string& error) {
        const double radius = std::min(width, height) * 0.42;
        cairo_arc(cr, width / 2, height / 2, radius, 0, 2 * M_PI);
        fillAndRim(cr, fill, rim, radius / 10);
        return stamp(cr, glyph, width / 2, height / 2, std::min(width, height) * share, error);
    };
}

// A ring on the ground round a chosen creature, glowing.
bool selectionRing(cairo_t* cr, double width, double height, std::string&) {
    cairo_translate(cr, width / 2, height / 2);
    cairo_scale(cr, 1, kForeshortening);
    const double radius = width * 0.4;
    for (const auto& [line, alpha] : {std::pair{width * 0.12, 0.25}, {width * 0.07, 0.5}, {width * 0.035, 1.0}}) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
        cairo_set_line_width(cr, line);
        setSource(cr, alpha < 1 ? palette::kGold : palette::kPlate, alpha);
        cairo_stroke(cr);
    }
    return true;
}

// Drops of water over a watered crop, `count` of them.
Draw drops(int count) {
    return [=](cairo_t* cr, double width, double height, std::string& error) {
        for (int i = 0; i < count; ++i) {
            const double along = count == 1 ? 0.5 : 0.25 + 0.5 * i / (count - 1);
            const double lift = i % 2 == 0 ? 0.56 : 0.44;
            if (!stamp(cr, {"\U0001F4A7"}, width * along, height * lift, width * 0.4, error)) return false;
        }
        return true;
    };
}

// ---- scenery ----

// A glyph standing on its shadow: the land's cars, rocks, shrubs and trees, the building
// site's barrier.
Draw standing(Glyph glyph, double share) {
    return [=](cairo_t* cr, double width, double height, std::string& error) {
        const double size = std::min(width, height) * share;
        groundShadow(cr, width / 2, height / 2 + size * 0.42, size * 0.45);
        return stamp(cr, glyph, width / 2, height / 2, size, error);
    };
}

// A second rock beside a smaller one, mirrored, so the two rocks of the land differ.
bool rocks(cairo_t* cr, double width, double height, std::string& error) {
    groundShadow(cr, width * 0.45, height * 0.72, width * 0.38);
    return stamp(cr, {"\U0001FAA8", art::kColourFont, std::nullopt, true}, width * 0.62, height * 0.58, width * 0.42, error) &&
           stamp(cr, {"\U0001FAA8"}, width * 0.4, height * 0.5, width * 0.6, error);
}

// A wooden fence section along an edge of the board: posts with pointed tops and two rails.
Draw fence(Edge edge) {
    return [=](cairo_t* cr, double width, double height, std::string&) {
        alongEdge(cr, width, height, edge);
        const double line = width / 40, left = width * 0.15, right = width * 0.85;
        const Rgb wood = mix(palette::kPlate, palette::kPlateEdge, 0.55);
        for (const double y : {height * 0.44, height * 0.58}) {
            cairo_rectangle(cr, left, y, right - left, height * 0.07);
            fillAndRim(cr, wood, palette::kDark, line);
        }
        const double post = width * 0.09, top = height * 0.32, bottom = height * 0.7;
        for (const double x : {left, width / 2, right}) {
            cairo_move_to(cr, x - post / 2, bottom);
            cairo_line_to(cr, x - post / 2, top + post / 2);
            cairo_line_to(cr, x, top);
            cairo_line_to(cr, x + post / 2, top + post / 2);
            cairo_line_to(cr, x + post / 2, bottom);
            cairo_close_path(cr);
            fillAndRim(cr, palette::kPlateEdge, palette::kDark, line);
        }
        return true;
    };
}

// A low brick wall along an edge of the board.
Draw brickWall(Edge edge) {
    return [=](cairo_t* cr, double width, double height, std::string& error) {
        alongEdge(cr, width, height, edge);
        return stamp(cr, {"\U0001F9F1"}, width / 2, height / 2, width * 0.6, error);
    };
}

// The land's gate, tall, in the line of the board's z edge: two pillars with gold knobs, an
// iron gate between them and a sign with a paw over it.
bool gate(cairo_t* cr, double width, double height, std::string& error) {
    alongEdge(cr, width, height, Edge::Z);
    const double line = width / 40, pillar = width * 0.16, top = height * 0.3, bottom = height * 0.86;
    for (double x = width * 0.3; x <= width * 0.7 + 1; x += width * 0.067) {
        cairo_rectangle(cr, x - line, top + height * 0.06, 2 * line, bottom - top - height * 0.06);
        setSource(cr, palette::kDark);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, width * 0.2, height * 0.6, width * 0.6, 2 * line);
    cairo_fill(cr);
    for (const double x : {width * 0.2, width * 0.8}) {
        cairo_rectangle(cr, x - pillar / 2, top, pillar, bottom - top);
        fillAndRim(cr, palette::kPanel, palette::kPanelEdge, line);
        cairo_arc(cr, x, top - pillar * 0.35, pillar * 0.4, 0, 2 * M_PI);
        fillAndRim(cr, palette::kGold, palette::kGoldEdge, line);
    }
    cairo_rectangle(cr, width * 0.2, top + height * 0.02, width * 0.6, height * 0.04);
    fillAndRim(cr, palette::kPlateEdge, palette::kDark, line);
    art::roundedRectangle(cr, width * 0.26, height * 0.14, width * 0.48, height * 0.15, width * 0.08);
    fillAndRim(cr, palette::kPlate, palette::kPlateEdge, 1.5 * line);
    return stamp(cr, {"\U0001F43E"}, width / 2, height * 0.215, width * 0.3, error);
}

// A cloud drifting over the land, a little see-through; the second is a pair.
bool cloud(cairo_t* cr, double width, double height, std::string& error) {
    return stamp(cr, {"\u2601\uFE0F", art::kColourFont, std::nullopt, false, 0.9}, width / 2, height / 2, width * 0.9, error);
}
bool cloudPair(cairo_t* cr, double width, double height, std::string& error) {
    return stamp(cr, {"\u2601\uFE0F", art::kColourFont, std::nullopt, true, 0.9}, width * 0.38, height * 0.56, width * 0.6, error) &&
           stamp(cr, {"\u2601\uFE0F", art::kColourFont, std::nullopt, false, 0.9}, width * 0.64, height * 0.42, width * 0.5, error);
}

// The pool the waterfall falls into: dark water in a rocky rim under a wave.
bool waterfallHole(cairo_t* cr, double width, double height, std::string& error) {
    const double cx = width / 2, cy = height * 0.62, radius = width * 0.4;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, kForeshortening);
    cairo_pattern_t* depth = cairo_pattern_create_radial(0, 0, 0, 0, 0, radius);
    cairo_pattern_add_color_stop_rgb(depth, 0, palette::kBlueEdge.r * 0.6, palette::kBlueEdge.g * 0.6, palette::kBlueEdge.b * 0.6);
    cairo_pattern_add_color_stop_rgb(depth, 1, palette::kBlue.r, palette::kBlue.g, palette::kBlue.b);
    cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
    cairo_set_source(cr, depth);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(depth);
    setSource(cr, palette::kDark);
    cairo_set_line_width(cr, width / 40);
    cairo_stroke(cr);
    // Foam where the water lands.
    cairo_arc(cr, 0, -radius * 0.2, radius * 0.45, M_PI * 0.1, M_PI * 0.9);
    setSource(cr, palette::kLight, 0.7);
    cairo_set_line_width(cr, width / 32);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (const auto& [x, y, size] : {std::tuple{0.14, 0.66, 0.16}, {0.86, 0.64, 0.15}, {0.3, 0.82, 0.13}, {0.72, 0.83, 0.14}})
        if (!stamp(cr, {"\U0001FAA8"}, width * x, height * y, width * size, error)) return false;
    return stamp(cr, {"\U0001F30A"}, cx, height * 0.4, width * 0.42, error);
}

// The sign of the next land expansion, facing the other way from the sample world's: a blue
// board on a post, as high and as wide, with a white arrow pointing right.
bool flippedSign(cairo_t* cr, double width, double height, std::string& error) {
    const double line = width / 32;
    cairo_rectangle(cr, width / 2 - width * 0.05, height * 0.66, width * 0.1, height * 0.31);
    fillAndRim(cr, palette::kPlateEdge, palette::kDark, line / 2);
    art::roundedRectangle(cr, width * 0.1 + line / 2, height * 0.19 + line / 2, width * 0.8 - line, height * 0.5 - line, line);
    fillAndRim(cr, palette::kBlue, palette::kBlueEdge, line);
    return stamp(cr, {"\uF061", art::kSymbolFont, palette::kLight}, width / 2, height * 0.44, width * 0.42, error);
}

// ---- grounds that repeat ----

// A repeatable position: the same scatter on every build.
double scatter(uint32_t seed, uint32_t i) {
    uint32_t h = seed * 2654435761u + i * 374761393u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0;
}

// Draws `mark` at (x, y) and wherever the texture's repeats would cut it, so that the tiles
// meet without a seam.
void wrapped(double width, double height, double x, double y, const std::function<void(double, double)>& mark) {
    for (const double dx : {-width, 0.0, width})
        for (const double dy : {-height, 0.0, height}) mark(x + dx, y + dy);
}

// Grass: a ground colour under short blades, darker and lighter, scattered.
Draw turf(Rgb ground, Rgb dark, Rgb light, uint32_t seed, int blades) {
    return [=](cairo_t* cr, double width, double height, std::string&) {
        setSource(cr, ground);
        cairo_paint(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, width / 96);
        for (int i = 0; i < blades; ++i) {
            const double x = scatter(seed, 3 * i) * width, y = scatter(seed, 3 * i + 1) * height;
            const double lean = (scatter(seed, 3 * i + 2) - 0.5) * width / 24, tall = width / 22;
            setSource(cr, i % 3 == 0 ? light : dark, 0.8);
            wrapped(width, height, x, y, [&](double bx, double by) {
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + lean, by - tall);
                cairo_stroke(cr);
            });
        }
        return true;
    };
}

// Squares of paving, `count` along each side, between darker joints, each lit along its upper
// and left rims.
Draw paving(Rgb stone, Rgb joint, int count) {
    return [=](cairo_t* cr, double width, double height, std::string&) {
        setSource(cr, joint);
        cairo_paint(cr);
        const double w = width / count, h = height / count, gap = std::max(1.0, w / 20);
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j) {
                const double x = i * w + gap, y = j * h + gap;
                cairo_rectangle(cr, x, y, w - 2 * gap, h - 2 * gap);
                setSource(cr, stone);
                cairo_fill(cr);
                cairo_move_to(cr, x, y + h - 2 * gap);
                cairo_line_to(cr, x, y);
                cairo_line_to(cr, x + w - 2 * gap, y);
                setSource(cr, palette::kLight, 0.35);
                cairo_set_line_width(cr, gap);
                cairo_stroke(cr);
            }
        return true;
    };
}

// The edit mode's ground: pale green with the grid's lines, ten cells along each side as its
// model repeats it.
bool editModeGround(cairo_t* cr, double width, double height, std::string&) {
    setSource(cr, mix(palette::kReadyPlate, palette::kLight, 0.45));
    cairo_paint(cr);
    setSource(cr, palette::kReadyPlateEdge, 0.45);
    cairo_set_line_width(cr, width / 128);
    for (int i = 0; i <= 10; ++i) {
        cairo_move_to(cr, width * i / 10, 0);
        cairo_line_to(cr, width * i / 10, height);
        cairo_move_to(cr, 0, height * i / 10);
        cairo_line_to(cr, width, height * i / 10);
    }
    cairo_stroke(cr);
    return true;
}

// The expansion being built: trodden earth with pebbles under a faint band of warning stripes.
bool constructionGround(cairo_t* cr, double width, double height, std::string& error) {
    if (!turf(mix(palette::kPlateEdge, palette::kDark, 0.2), palette::kDark, palette::kPlate, 7, 60)(cr, width, height, error)) return false;
    // Stripes across the diagonal, a whole number of them along each side so the tiles meet.
    const double period = width / 4;
    for (int i = -4; i < 8; ++i) {
        cairo_move_to(cr, i * period, 0);
        cairo_line_to(cr, i * period + period / 2, 0);
        cairo_line_to(cr, i * period + period / 2 + height, height);
        cairo_line_to(cr, i * period + height, height);
        cairo_close_path(cr);
    }
    setSource(cr, palette::kGold, 0.3);
    cairo_fill(cr);
    return true;
}

// The unowned land's grey, laid at half strength over the board.
Draw grayGround() { return paving(mix(palette::kLight, palette::kDark, 0.4), mix(palette::kLight, palette::kDark, 0.6), 4); }

// ---- rewards and bars ----

// A pile of a reward on the board: the glyph of its icon in the bundle, two behind one.
Draw pile(const char* glyph) {
    return [=](cairo_t* cr, double width, double height, std::string& error) {
        groundShadow(cr, width / 2, height * 0.8, width * 0.4);
        return stamp(cr, {glyph}, width * 0.32, height * 0.6, width * 0.45, error) &&
               stamp(cr, {glyph, art::kColourFont, std::nullopt, true}, width * 0.68, height * 0.6, width * 0.45, error) &&
               stamp(cr, {glyph}, width / 2, height * 0.44, width * 0.58, error);
    };
}

// The board's progress bar: a dark track, and the green fill the progress crops.
bool progressTrack(cairo_t* cr, double width, double height, std::string&) {
    const double line = height / 8;
    art::roundedRectangle(cr, line / 2, line / 2, width - line, height - line, height / 2);
    fillAndRim(cr, palette::kDark, palette::kPlateEdge, line);
    return true;
}
bool progressFill(cairo_t* cr, double width, double height, std::string&) {
    const double line = height / 8;
    art::roundedRectangle(cr, line / 2, line / 2, width - line, height - line, height / 2);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, height);
    const Rgb top = mix(palette::kReadyPlate, palette::kLight, 0.45);
    cairo_pattern_add_color_stop_rgb(shade, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.45, palette::kReadyPlate.r, palette::kReadyPlate.g, palette::kReadyPlate.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, palette::kReadyPlateEdge.r, palette::kReadyPlateEdge.g, palette::kReadyPlateEdge.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    setSource(cr, palette::kReadyPlateEdge);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    return true;
}

// The arena a fight is drawn over: sky over far hills and trees, a sand floor with a ring
// marked on it, flags at the ring's back.
bool arena(cairo_t* cr, double width, double height, std::string& error) {
    const double horizon = height * 0.45;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
    const Rgb haze = mix(palette::kBlue, palette::kLight, 0.65);
    cairo_pattern_add_color_stop_rgb(sky, 0, palette::kBlue.r, palette::kBlue.g, palette::kBlue.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, haze.r, haze.g, haze.b);
    cairo_rectangle(cr, 0, 0, width, horizon);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    for (const auto& [x, radius] : {std::pair{0.15, 0.22}, {0.5, 0.3}, {0.85, 0.24}}) {
        cairo_save(cr);
        cairo_translate(cr, width * x, horizon);
        cairo_scale(cr, 1, 0.35);
        cairo_arc(cr, 0, 0, width * radius, M_PI, 2 * M_PI);
        cairo_restore(cr);
        setSource(cr, mix(palette::kReadyPlate, palette::kReadyPlateEdge, 0.5));
        cairo_fill(cr);
    }
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, horizon, 0, height);
    cairo_pattern_add_color_stop_rgb(sand, 0, palette::kPlate.r, palette::kPlate.g, palette::kPlate.b);
    const Rgb near = mix(palette::kPlate, palette::kPlateEdge, 0.5);
    cairo_pattern_add_color_stop_rgb(sand, 1, near.r, near.g, near.b);
    cairo_rectangle(cr, 0, horizon, width, height - horizon);
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    cairo_pattern_destroy(sand);
    cairo_save(cr);
    cairo_translate(cr, width / 2, height * 0.72);
    cairo_scale(cr, 1, 0.4);
    cairo_arc(cr, 0, 0, width * 0.38, 0, 2 * M_PI);
    cairo_restore(cr);
    setSource(cr, palette::kPlateEdge);
    cairo_set_line_width(cr, height / 40);
    cairo_stroke(cr);
    for (const double x : {0.08, 0.92})
        if (!stamp(cr, {"\U0001F332"}, width * x, horizon - height * 0.06, height * 0.26, error)) return false;
    for (const double x : {0.3, 0.7})
        if (!stamp(cr, {"\U0001F6A9", art::kColourFont, std::nullopt, x > 0.5}, width * x, horizon + height * 0.02, height * 0.16, error))
            return false;
    return true;
}

std::vector<Texture> textures() {
    std::vector<Texture> list;
    // The cursor's footprints by the item's size, x side first, at the sizes of the cursor's
    // table; the 1 x 1 and 2 x 2 ones come with the world.
    struct Footprint {
        const char* name;
        double across, deep, size;
    };
    for (const Footprint& f : {Footprint{"select0_5x0_5.q7i", 0.5, 0.5, 0.7}, {"select0_5x1.q7i", 0.5, 1, 1.1},
                               {"select1x0_5.q7i", 1, 0.5, 1.1}, {"select1_5x0_5.q7i", 1.5, 0.5, 1.1},
                               {"select0_5x1_5.q7i", 0.5, 1.5, 1.1}, {"select2x4.q7i", 2, 4, 4.1}, {"select4x2.q7i", 4, 2, 4.1},
                               {"select4x4.q7i", 4, 4, 4.1}, {"select2x1.q7i", 2, 1, 2.2}, {"select1x2.q7i", 1, 2, 2.2},
                               {"select3x3.q7i", 3, 3, 4.3}, {"select1x3.q7i", 1, 3, 4.4}, {"select3x1.q7i", 3, 1, 4.3},
                               {"select3x2.q7i", 3, 2, 4.15}, {"select2x3.q7i", 2, 3, 4.15}}) {
        const int side = f.size > 2.2 ? 256 : 128;
        list.push_back({f.name, side, side, footprint(f.across, f.deep, f.size)});
    }
    // The confirm marks, four times as wide as high as their billboards are.
    for (const auto& [name, glyph] : {std::pair{"confirmActionBuyAnimal.q7i", "\U0001F43E"},     // paw prints
                                      {"confirmActionClear.q7i", "\U0001FA93"},                  // axe
                                      {"confirmActionDelete.q7i", "\U0001F5D1\uFE0F"},           // wastebasket
                                      {"confirmActionMarket.q7i", "\U0001F6D2"},                 // shopping cart
                                      {"confirmActionPlaceDecoration.q7i", "\U0001FAB4"},        // potted plant
                                      {"confirmActionPrepare.q7i", "\U0001F373"},                // cooking
                                      {"confirmActionshop.q7i", "\U0001F3EA"},                   // convenience store
                                      {"confirmModeHarvest.q7i", "\U0001F33E"},                  // sheaf of rice
                                      {"confirmModePlant.q7i", "\U0001F331"},                    // seedling
                                      {"confirmModePlow.q7i", "\U0001F69C"},                     // tractor
                                      {"confirmModeWater.q7i", "\U0001F4A7"}})                   // droplet
        list.push_back({name, 256, 64, confirmMark(glyph)});
    // The land's scenery, square as its billboards are: cars three cells long, the foliage
    // one cell, the edges two thirds of one.
    list.push_back({"cars1.q7i", 128, 128, standing({"\U0001F697"}, 0.8)});                                  // automobile
    list.push_back({"cars2.q7i", 128, 128, standing({"\U0001F697", art::kColourFont, std::nullopt, true}, 0.8)});
    list.push_back({"cars3.q7i", 128, 128, standing({"\U0001F699"}, 0.8)});                                  // sport utility vehicle
    list.push_back({"cars4.q7i", 128, 128, standing({"\U0001F699", art::kColourFont, std::nullopt, true}, 0.8)});
    list.push_back({"rock.q7i", 128, 128, standing({"\U0001FAA8"}, 0.7)});  // rock
    list.push_back({"rock2.q7i", 128, 128, rocks});
    list.push_back({"shrub.q7i", 128, 128, standing({"\U0001F33F"}, 0.75)});  // herb
    list.push_back({"shrub2.q7i", 128, 128, standing({"\U0001F33F", art::kColourFont, std::nullopt, true}, 0.6)});
    list.push_back({"tree1.q7i", 128, 128, standing({"\U0001F333"}, 0.9)});  // deciduous tree
    list.push_back({"tree3.q7i", 128, 128, standing({"\U0001F332"}, 0.9)});  // evergreen tree
    list.push_back({"fence.q7i", 128, 128, fence(Edge::Z)});
    list.push_back({"fence2.q7i", 128, 128, fence(Edge::X)});
    list.push_back({"bricks.q7i", 128, 128, brickWall(Edge::X)});
    list.push_back({"brick2.q7i", 128, 128, brickWall(Edge::Z)});
    list.push_back({"orlenby-gate-vector.q7i", 128, 256, gate});  // two cells wide, four high
    list.push_back({"256cloud1.q7i", 256, 256, cloud});
    list.push_back({"256cloud2.q7i", 256, 256, cloudPair});
    list.push_back({"waterfall_hole.q7i", 256, 256, waterfallHole});
    list.push_back({"construction_cone.q7i", 128, 128, standing({"\U0001F6A7"}, 0.8)});  // construction barrier
    // Grounds that their models repeat.
    const Rgb grass = mix(palette::kReadyPlate, palette::kReadyPlateEdge, 0.25);
    list.push_back({"grass.q7i", 128, 128, turf(grass, palette::kReadyPlateEdge, mix(palette::kReadyPlate, palette::kLight, 0.4), 1, 90)});
    list.push_back({"grassloop.q7i", 128, 128, turf(grass, palette::kReadyPlateEdge, mix(palette::kReadyPlate, palette::kLight, 0.4), 2, 90)});
    list.push_back({"groundloop.q7i", 128, 128, turf(palette::kReadyPlate, palette::kReadyPlateEdge, palette::kPlate, 3, 110)});
    list.push_back({"construction-groundloop.q7i", 128, 128, constructionGround});
    list.push_back({"ZooSideWalk.q7i", 128, 128, paving(palette::kInset, palette::kPlateEdge, 4)});
    list.push_back({"gray_hq.q7i", 128, 128, grayGround()});
    list.push_back({"Edit_mode_color.q7i", 256, 256, editModeGround});
    // Marks over items and creatures.
    list.push_back({"itemLoading.q7i", 128, 128, disc(palette::kPlate, palette::kPlateEdge, {"\u23F3"}, 0.5)});  // hourglass
    list.push_back({"itemReady.q7i", 128, 128,
                    disc(palette::kReadyPlate, palette::kReadyPlateEdge, {"\uF00C", art::kSymbolFont, palette::kLight}, 0.45)});
    list.push_back({"itemSelection.q7i", 128, 128, selectionRing});
    list.push_back({"itemWatered2.q7i", 128, 128, drops(2)});
    list.push_back({"itemWatered3.q7i", 128, 128, drops(3)});
    // The reward piles, in the glyphs of their icons.
    for (const auto& [name, glyph] : {std::pair{"coins_small.q7i", "\U0001FA99"},   // coin
                                      {"exp_small.q7i", "\u2B50"},                  // star
                                      {"food_small.q7i", "\U0001F356"},             // meat on bone
                                      {"gem_small.q7i", "\U0001F48E"},              // gem stone
                                      {"karma_small.q7i", "\U0001F496"},            // sparkling heart
                                      {"energy_small.q7i", "\U0001F50B"},           // battery
                                      {"respect_small.q7i", "\U0001F6E1\uFE0F"},    // shield
                                      {"treasure_box_small.q7i", "\U0001F381"}})    // wrapped present: an item without its own
        list.push_back({name, 128, 128, pile(glyph)});
    // The progress bar's billboard is four times as wide as high.
    list.push_back({"progressBg.q7i", 128, 32, progressTrack});
    list.push_back({"progressFg.q7i", 128, 32, progressFill});
    list.push_back({"arena_BG_final.q7i", 512, 256, arena});
    list.push_back({"expansion_sign_256x256_flip.q7i", 256, 256, flippedSign});
    // The tutorial's board arrow that points left, beside the world's that hangs down.
    list.push_back({"tutorialVisitorHomeArrowLeft.q7i", 128, 128, [](cairo_t* cr, double width, double height, std::string&) {
                        art::arrow(art::Pointing::Left)(cr, width, height);
                        return true;
                    }});
    return list;
}

// The drawn pixels as a texture file, bottom row first; taps hit the pixels that are not clear.
bool writeQ7i(const Texture& texture, cairo_surface_t* surface, const std::string& folder, std::string& error) {
    const std::vector<uint8_t> rgba = art::straightRgba(surface);
    CRQ7i image;
    image.allocate(texture.width, texture.height, 2, 32, false);
    CRBitImage hits;
    hits.allocate(texture.width, texture.height);
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * texture.width + x) * 4];
            image.setPixel(x, texture.height - 1 - y, Color(p[0], p[1], p[2], p[3]));
            hits.setPixel(x, texture.height - 1 - y, p[3] > 0);
        }
    image.setMask(hits);
    const std::string path = folder + "/" + texture.fileName;
    if (!image.writeFile(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> textureArtFiles() {
    std::vector<std::string> names;
    for (const Texture& texture : textures()) names.push_back(texture.fileName);
    return names;
}

bool writeTextureArt(const std::string& folder, std::string& error) {
    for (const Texture& texture : textures()) {
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, texture.width, texture.height), cairo_surface_destroy);
        Context cr(cairo_create(surface.get()), cairo_destroy);
        if (!texture.draw(cr.get(), texture.width, texture.height, error)) {
            error = texture.fileName + ": " + error;
            return false;
        }
        if (!writeQ7i(texture, surface.get(), folder, error)) return false;
    }
    return true;
}
