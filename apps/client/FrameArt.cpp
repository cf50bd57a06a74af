#include "apps/client/FrameArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "apps/art/GlyphArt.h"

namespace {

using art::Rgb;
namespace palette = art::palette;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using Pattern = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kBlack{0, 0, 0};

Rgb mix(Rgb a, Rgb b, double share) { return {a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share}; }
Rgb lighter(Rgb c, double share) { return mix(c, palette::kLight, share); }
Rgb darker(Rgb c, double share) { return mix(c, kBlack, share); }

void paint(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// A linear gradient through the stops (share of the way, colour) from (x0, y0) to (x1, y1),
// made the source.
void gradient(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<std::pair<double, Rgb>> stops) {
    Pattern pattern(cairo_pattern_create_linear(x0, y0, x1, y1), cairo_pattern_destroy);
    for (const auto& stop : stops) cairo_pattern_add_color_stop_rgb(pattern.get(), stop.first, stop.second.r, stop.second.g, stop.second.b);
    cairo_set_source(cr, pattern.get());
}

// A glow around (x, y): the colour at `alpha` in the middle, gone at `radius`.
void glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
    Pattern pattern(cairo_pattern_create_radial(x, y, 0, x, y, radius), cairo_pattern_destroy);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, pattern.get());
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_fill(cr);
}

// A rectangle's path with a radius for each corner, clockwise from the top left.
void corneredRectangle(cairo_t* cr, double x, double y, double w, double h, double topLeft, double topRight, double bottomRight,
                       double bottomLeft) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - topRight, y + topRight, topRight, -kPi / 2, 0);
    cairo_arc(cr, x + w - bottomRight, y + h - bottomRight, bottomRight, 0, kPi / 2);
    cairo_arc(cr, x + bottomLeft, y + h - bottomLeft, bottomLeft, kPi / 2, kPi);
    cairo_arc(cr, x + topLeft, y + topLeft, topLeft, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A soft shade `depth` deep inside the edge of the path `shape` lays: strongest at the edge.
void innerShade(cairo_t* cr, const std::function<void()>& shape, Rgb c, double depth, double alpha) {
    constexpr int kSteps = 8;
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    for (int step = 0; step < kSteps; ++step) {
        shape();
        paint(cr, c, alpha / kSteps);
        cairo_set_line_width(cr, 2 * depth * (kSteps - step) / kSteps);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Draws in points: the picture's width and height in points.
using Drawing = std::function<void(cairo_t* cr, double width, double height)>;

art::Picture frame(const char* fileName, int width, int height, Drawing drawing) {
    art::Picture picture;
    picture.fileName = fileName;
    picture.width = width;
    picture.height = height;
    picture.face = [width, drawing](cairo_t* cr, double pixelWidth, double pixelHeight) {
        const double scale = pixelWidth / width;
        cairo_scale(cr, scale, scale);
        drawing(cr, pixelWidth / scale, pixelHeight / scale);
    };
    return picture;
}

art::Picture withGlyph(art::Picture picture, const char* glyph, double share) {
    picture.glyph = glyph;
    picture.glyphShare = share;
    return picture;
}

Drawing layered(Drawing under, Drawing over) {
    return [under, over](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        under(cr, w, h);
        cairo_restore(cr);
        over(cr, w, h);
    };
}

// ---------------------------------------------------------------- panels, wells, borders

struct Panel {
    Rgb body = palette::kPanel, rim = palette::kPanelEdge;
    // Small corners: most dialogs' files lay their own square panel under the picture.
    double rimWidth = 4, radius = 6;
    double band = 0;  // a title band's height, 0 for none
    Rgb bandColour = palette::kHeader;
    double shade = 8;  // how deep the soft shade inside the rim reaches
};

// A dialog's or a card's body in one colour, softly shaded inside its rim and lit along it,
// under a title band where its title stands.
Drawing panel(Panel p) {
    return [p](cairo_t* cr, double w, double h) {
        const double inset = p.rimWidth / 2;
        auto shape = [&] { art::roundedRectangle(cr, inset, inset, w - 2 * inset, h - 2 * inset, p.radius); };
        shape();
        paint(cr, p.body);
        cairo_fill(cr);
        if (p.band > 0) {
            cairo_save(cr);
            shape();
            cairo_clip(cr);
            cairo_rectangle(cr, 0, 0, w, p.band);
            paint(cr, p.bandColour);
            cairo_fill(cr);
            cairo_rectangle(cr, 0, p.rimWidth + 1, w, 2);
            paint(cr, palette::kLight, 0.3);
            cairo_fill(cr);
            cairo_rectangle(cr, 0, p.band, w, 1.5);
            paint(cr, darker(p.bandColour, 0.4));
            cairo_fill(cr);
            cairo_rectangle(cr, 0, p.band + 1.5, w, 1);
            paint(cr, palette::kLight, 0.6);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        innerShade(cr, shape, p.rim, p.shade, 0.45);
        shape();
        paint(cr, p.rim);
        cairo_set_line_width(cr, p.rimWidth);
        cairo_stroke(cr);
        // The rim's lit inner edge.
        art::roundedRectangle(cr, p.rimWidth + 0.5, p.rimWidth + 0.5, w - 2 * p.rimWidth - 1, h - 2 * p.rimWidth - 1,
                              std::max(0.0, p.radius - p.rimWidth));
        paint(cr, palette::kLight, 0.5);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    };
}

struct Well {
    Rgb body = palette::kInset;
    double radius = 8;
    double rimWidth = 1.5;
    bool squareTop = false;  // tabs stand on its top edge
};

// A well sunk into a panel: shadowed under its top edge and inside its rim.
Drawing well(Well p) {
    return [p](cairo_t* cr, double w, double h) {
        const double inset = p.rimWidth / 2, top = p.squareTop ? 0 : p.radius;
        auto shape = [&] { corneredRectangle(cr, inset, inset, w - 2 * inset, h - 2 * inset, top, top, p.radius, p.radius); };
        shape();
        gradient(cr, 0, 0, 0, h, {{0, darker(p.body, 0.12)}, {0.25, p.body}, {1, lighter(p.body, 0.15)}});
        cairo_fill(cr);
        innerShade(cr, shape, darker(p.body, 0.5), 6, 0.5);
        shape();
        paint(cr, mix(p.body, palette::kPanelEdge, 0.75));
        cairo_set_line_width(cr, p.rimWidth);
        cairo_stroke(cr);
    };
}

// A page's frame over its other pictures: a carved wooden rim with studs in its corners,
// open in the middle.
Drawing border(Rgb wood, double width, double radius) {
    return [=](cairo_t* cr, double w, double h) {
        auto at = [&](double inset) {
            art::roundedRectangle(cr, inset, inset, w - 2 * inset, h - 2 * inset, std::max(0.0, radius - inset));
        };
        at(width / 2);
        paint(cr, wood);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        at(width / 2);
        paint(cr, lighter(wood, 0.3));
        cairo_set_line_width(cr, width / 4);
        cairo_stroke(cr);
        for (const double inset : {0.75, width - 0.75}) {
            at(inset);
            paint(cr, darker(wood, 0.45));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        for (const double x : {width / 2, w - width / 2})
            for (const double y : {width / 2, h - width / 2}) {
                cairo_arc(cr, x + (x < w / 2 ? radius / 3 : -radius / 3), y + (y < h / 2 ? radius / 3 : -radius / 3), width * 0.45, 0, 2 * kPi);
                paint(cr, palette::kGold);
                cairo_fill_preserve(cr);
                paint(cr, palette::kGoldEdge);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
    };
}

// A band's top part: a title band standing over a panel, rounded where the panel is.
Drawing titleBand(Rgb c, double radius) {
    return [=](cairo_t* cr, double w, double h) {
        auto shape = [&] { corneredRectangle(cr, 1, 1, w - 2, h + radius, radius, radius, 0, 0); };
        shape();
        gradient(cr, 0, 0, 0, h, {{0, lighter(c, 0.3)}, {1, darker(c, 0.1)}});
        cairo_fill(cr);
        shape();
        paint(cr, darker(c, 0.45));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, 0, h - 1.5, w, 1.5);
        paint(cr, darker(c, 0.45));
        cairo_fill(cr);
    };
}

// A tab: rounded at the top, open at the bottom where it meets its well.
Drawing tab(Rgb c) {
    return [=](cairo_t* cr, double w, double h) {
        auto shape = [&] { corneredRectangle(cr, 1, 1, w - 2, h + 8, 8, 8, 0, 0); };
        shape();
        gradient(cr, 0, 0, 0, h, {{0, lighter(c, 0.35)}, {1, c}});
        cairo_fill(cr);
        shape();
        paint(cr, mix(c, palette::kPanelEdge, 0.75));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
}

// A list's thin groove between rows, fading out at its ends.
void separator(cairo_t* cr, double w, double h) {
    const std::pair<Rgb, double> lines[] = {{palette::kPanelEdge, 0}, {palette::kLight, h / 2}};
    const std::pair<double, double> stops[] = {{0, 0}, {0.1, 0.8}, {0.9, 0.8}, {1, 0}};  // share of the way, opacity
    for (const auto& line : lines) {
        Pattern fade(cairo_pattern_create_linear(0, 0, w, 0), cairo_pattern_destroy);
        const Rgb c = line.first;
        for (const auto& stop : stops)
            cairo_pattern_add_color_stop_rgba(fade.get(), stop.first, c.r, c.g, c.b, stop.second);
        cairo_rectangle(cr, 0, line.second, w, h / 2);
        cairo_set_source(cr, fade.get());
        cairo_fill(cr);
    }
}

// Leaves hanging over a page's top edge, open below them.
void foliage(cairo_t* cr, double w, double h) {
    const Rgb leaf = palette::kHeader;
    for (int i = 0; i * 12 < w + 12; ++i) {
        cairo_save(cr);
        cairo_translate(cr, i * 12 + 6, h * 0.5 + (i % 2) * h * 0.1);
        cairo_scale(cr, 8, h * 0.32);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        paint(cr, i % 2 ? lighter(leaf, 0.15) : leaf);
        cairo_fill_preserve(cr);
        paint(cr, darker(leaf, 0.45));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 0, w, h * 0.45);
    gradient(cr, 0, 0, 0, h * 0.45, {{0, darker(leaf, 0.35)}, {1, leaf}});
    cairo_fill(cr);
}

// ---------------------------------------------------------------- buttons, bars, strips

// A button's face under its title: glossy at the top, rimmed.
Drawing button(Rgb fill, Rgb rim) {
    return [=](cairo_t* cr, double w, double h) {
        const double radius = h * 0.3;
        auto shape = [&] { art::roundedRectangle(cr, 1, 1, w - 2, h - 2, radius); };
        shape();
        gradient(cr, 0, 0, 0, h, {{0, lighter(fill, 0.3)}, {0.5, fill}, {1, darker(fill, 0.15)}});
        cairo_fill(cr);
        cairo_save(cr);
        shape();
        cairo_clip(cr);
        art::roundedRectangle(cr, 4, 3, w - 8, h * 0.42, radius * 0.8);
        paint(cr, palette::kLight, 0.25);
        cairo_fill(cr);
        cairo_restore(cr);
        shape();
        paint(cr, rim);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
}

// A health bar's fill: to its very edges, as its view's own colour stands behind it and its
// width shrinks with the health; a lit top and a shadowed bottom make it a rod, not a box.
Drawing barFill(Rgb c) {
    return [=](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        gradient(cr, 0, 0, 0, h, {{0, lighter(c, 0.5)}, {0.4, c}, {1, darker(c, 0.35)}});
        cairo_fill(cr);
        cairo_rectangle(cr, 0, h * 0.18, w, h * 0.12);
        paint(cr, palette::kLight, 0.35);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, h - 1, w, 1);
        paint(cr, darker(c, 0.5));
        cairo_fill(cr);
    };
}

// A bar's empty track, sunk into its panel.
void track(cairo_t* cr, double w, double h) {
    const Rgb c = mix(palette::kDark, palette::kInset, 0.25);
    auto shape = [&] { art::roundedRectangle(cr, 0.5, 0.5, w - 1, h - 1, h / 2); };
    shape();
    gradient(cr, 0, 0, 0, h, {{0, darker(c, 0.3)}, {1, lighter(c, 0.2)}});
    cairo_fill(cr);
    innerShade(cr, shape, kBlack, h / 4, 0.4);
    shape();
    paint(cr, palette::kDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The game screen's bottom bar under a context menu's buttons, slid in from the screen's
// edge: rounded at the end that shows, running off the other.
Drawing strip(bool roundedRight) {
    return [=](cairo_t* cr, double w, double h) {
        const double r = h / 2 - 1;
        auto shape = [&] {
            if (roundedRight) corneredRectangle(cr, -r, 1, w - 1 + r, h - 2, 0, r, r, 0);
            else corneredRectangle(cr, 1, 1, w - 1 + r, h - 2, r, 0, 0, r);
        };
        const Rgb wood = palette::kPanelEdge;
        shape();
        gradient(cr, 0, 0, 0, h, {{0, lighter(wood, 0.2)}, {1, darker(wood, 0.35)}});
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 3, w, 1);
        paint(cr, palette::kLight, 0.3);
        cairo_fill(cr);
        shape();
        paint(cr, palette::kDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
}

// A banner of the level-up dialog: a ribbon with notched ends, or a pennant hanging from
// its top, stitched along its edges.
Drawing ribbon(Rgb c, bool pennant) {
    return [=](cairo_t* cr, double w, double h) {
        auto shape = [&](double in) {
            if (pennant) {
                const double notch = w * 0.35;
                cairo_move_to(cr, in, in);
                cairo_line_to(cr, w - in, in);
                cairo_line_to(cr, w - in, h - in);
                cairo_line_to(cr, w / 2, h - notch);
                cairo_line_to(cr, in, h - in);
            } else {
                const double notch = h * 0.4;
                cairo_move_to(cr, in, in);
                cairo_line_to(cr, w - in, in);
                cairo_line_to(cr, w - notch, h / 2);
                cairo_line_to(cr, w - in, h - in);
                cairo_line_to(cr, in, h - in);
                cairo_line_to(cr, notch, h / 2);
            }
            cairo_close_path(cr);
        };
        shape(1);
        gradient(cr, 0, 0, pennant ? w : 0, pennant ? 0 : h, {{0, lighter(c, 0.25)}, {0.5, c}, {1, darker(c, 0.2)}});
        cairo_fill(cr);
        shape(1);
        paint(cr, darker(c, 0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        const double dash[] = {2, 2};
        cairo_set_dash(cr, dash, 2, 0);
        shape(3.5);
        paint(cr, palette::kLight, 0.6);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    };
}

// ---------------------------------------------------------------- rounds

// A medal: a gold disc lit from the top left, under the stage's number.
void medal(cairo_t* cr, double w, double h) {
    const double x = w / 2, y = h / 2, r = std::min(w, h) / 2 - 2;
    Pattern pattern(cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r), cairo_pattern_destroy);
    const Rgb light = lighter(palette::kGold, 0.5);
    cairo_pattern_add_color_stop_rgb(pattern.get(), 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(pattern.get(), 0.6, palette::kGold.r, palette::kGold.g, palette::kGold.b);
    cairo_pattern_add_color_stop_rgb(pattern.get(), 1, palette::kGoldEdge.r, palette::kGoldEdge.g, palette::kGoldEdge.b);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_set_source(cr, pattern.get());
    cairo_fill_preserve(cr);
    paint(cr, darker(palette::kGoldEdge, 0.3));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, r * 0.78, 0, 2 * kPi);
    paint(cr, palette::kGoldEdge, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A quest's step on its progress bar: an empty socket or a green bead in it.
Drawing bead(bool filled) {
    return [=](cairo_t* cr, double w, double h) {
        const double x = w / 2, y = h / 2, r = std::min(w, h) / 2 - 2;
        const Rgb body = filled ? palette::kReadyPlate : palette::kInset, rim = filled ? palette::kReadyPlateEdge : palette::kPanelEdge;
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        gradient(cr, 0, y - r, 0, y + r, {{0, filled ? lighter(body, 0.35) : darker(body, 0.2)}, {1, filled ? darker(body, 0.2) : lighter(body, 0.3)}});
        cairo_fill_preserve(cr);
        paint(cr, rim);
        cairo_set_line_width(cr, r / 5);
        cairo_stroke(cr);
        if (filled) {
            cairo_save(cr);
            cairo_translate(cr, x - r * 0.3, y - r * 0.35);
            cairo_scale(cr, r * 0.35, r * 0.22);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            paint(cr, palette::kLight, 0.6);
            cairo_fill(cr);
        }
    };
}

// The ring the header's experience fills, as the ring's own picture draws it
// (boss_progress_bar_green.png): outer and inner radii as shares of half the side.
constexpr double kRingOuter = 0.96, kRingInner = 0.69;

void ring(cairo_t* cr, double w, double h, double outer, double inner) {
    const double r = std::min(w, h) / 2;
    cairo_arc(cr, w / 2, h / 2, r * outer, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, w / 2, h / 2, r * inner, 2 * kPi, 0);
}

// The mask: opaque on the ring alone.
void ringMask(cairo_t* cr, double w, double h) {
    ring(cr, w, h, kRingOuter, kRingInner);
    paint(cr, palette::kLight);
    cairo_fill(cr);
}

// The ring's empty track, a little wider than the mask so its edges stay under it.
void ringTrack(cairo_t* cr, double w, double h) {
    ring(cr, w, h, 1, kRingInner - 0.05);
    paint(cr, palette::kDark, 0.85);
    cairo_fill(cr);
}

// The fill slides up from below the ring as experience grows: a whole square of gold with its
// surface lit at the top, so the mask cuts it into a level rising round the ring.
void ringFill(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    gradient(cr, 0, 0, 0, h, {{0, lighter(palette::kGold, 0.3)}, {1, palette::kGoldEdge}});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, std::max(1.0, h / 18));
    paint(cr, palette::kLight, 0.8);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- cards, overlays

// A card: paler than the panel it lies on, so it stands out there.
Panel card(Rgb rim = palette::kPanelEdge, double rimWidth = 3) { return {lighter(palette::kPanel, 0.7), rim, rimWidth, 8, 0, palette::kHeader, 6}; }

// A market card: a spotlight behind the picture (its 60-point square from (40, 20)).
Drawing thumbnail(Rgb spot) {
    return layered(panel(card()), [=](cairo_t* cr, double w, double) { glow(cr, w / 2, 50, 46, spot, 0.7); });
}

// Darkens a card that cannot be bought yet; the lock says why.
void lockedShade(cairo_t* cr, double w, double h) {
    art::roundedRectangle(cr, 0, 0, w, h, 8);
    paint(cr, palette::kDark, 0.5);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- backdrops

// A seeded run of numbers in [0, 1) for scattering rocks the same way on every build.
struct Scatter {
    unsigned state;
    double next() {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xFFFF) / 65536.0;
    }
};

// The mine's entrance on a phone's screen: a timbered tunnel mouth in a rock face.
void mineEntrance(cairo_t* cr, double w, double h) {
    const Rgb rock = mix(palette::kDark, palette::kPanelEdge, 0.35);
    cairo_rectangle(cr, 0, 0, w, h);
    gradient(cr, 0, 0, 0, h, {{0, lighter(rock, 0.15)}, {1, darker(rock, 0.3)}});
    cairo_fill(cr);
    Scatter scatter{7};
    for (int i = 0; i < 90; ++i) {
        const double x = scatter.next() * w, y = scatter.next() * h, r = 6 + scatter.next() * 14;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, r, r * 0.7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        paint(cr, i % 3 ? lighter(rock, 0.12) : darker(rock, 0.2), 0.8);
        cairo_fill(cr);
    }
    // The tunnel's mouth, dark deeper in.
    const double left = w * 0.2, right = w * 0.8, top = h * 0.22;
    cairo_move_to(cr, left, h);
    cairo_line_to(cr, left, top + 40);
    cairo_curve_to(cr, left, top - 10, right, top - 10, right, top + 40);
    cairo_line_to(cr, right, h);
    cairo_close_path(cr);
    Pattern deep(cairo_pattern_create_radial(w / 2, h * 0.7, 10, w / 2, h * 0.7, w * 0.35), cairo_pattern_destroy);
    cairo_pattern_add_color_stop_rgb(deep.get(), 0, 0.02, 0.02, 0.02);
    cairo_pattern_add_color_stop_rgb(deep.get(), 1, palette::kDark.r, palette::kDark.g, palette::kDark.b);
    cairo_set_source(cr, deep.get());
    cairo_fill(cr);
    // Its timbers: two posts and a lintel.
    const Rgb timber = palette::kPanelEdge;
    auto beam = [&](double x, double y, double bw, double bh) {
        cairo_rectangle(cr, x, y, bw, bh);
        gradient(cr, x, y, bw > bh ? x : x + bw, bw > bh ? y + bh : y, {{0, lighter(timber, 0.2)}, {1, darker(timber, 0.3)}});
        cairo_fill_preserve(cr);
        paint(cr, palette::kDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
    beam(left - 22, top + 20, 22, h - top - 20);
    beam(right, top + 20, 22, h - top - 20);
    beam(left - 34, top, right - left + 68, 24);
    // The cave's dark round the edges: the corners wholly in it.
    const double reach = std::hypot(w, h) / 2 * 0.95;
    Pattern dark(cairo_pattern_create_radial(w / 2, h / 2, reach * 0.5, w / 2, h / 2, reach), cairo_pattern_destroy);
    cairo_pattern_add_color_stop_rgba(dark.get(), 0, palette::kDark.r, palette::kDark.g, palette::kDark.b, 0);
    cairo_pattern_add_color_stop_rgba(dark.get(), 1, palette::kDark.r, palette::kDark.g, palette::kDark.b, 1);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, dark.get());
    cairo_fill(cr);
}

// The title backdrop behind the launch: a sky over green hills, the sun up to the right,
// a dragon in the middle (the picture's glyph).
void titleScene(cairo_t* cr, double w, double h) {
    const double horizon = h * 0.62;
    cairo_rectangle(cr, 0, 0, w, h);
    gradient(cr, 0, 0, 0, horizon, {{0, lighter(palette::kBlue, 0.2)}, {1, lighter(palette::kBlue, 0.75)}});
    cairo_fill(cr);
    glow(cr, w * 0.82, h * 0.2, h * 0.2, palette::kGold, 0.6);
    cairo_arc(cr, w * 0.82, h * 0.2, h * 0.08, 0, 2 * kPi);
    paint(cr, palette::kGold);
    cairo_fill(cr);
    auto hill = [&](double y0, double lift, Rgb c) {
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, y0);
        cairo_curve_to(cr, w * 0.3, y0 - lift, w * 0.6, y0 + lift * 0.6, w, y0 - lift * 0.4);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        gradient(cr, 0, y0 - lift, 0, h, {{0, lighter(c, 0.2)}, {1, darker(c, 0.3)}});
        cairo_fill(cr);
    };
    hill(horizon, h * 0.12, lighter(palette::kHeader, 0.2));
    hill(horizon + h * 0.12, h * 0.1, palette::kHeader);
}

art::Picture titlePicture(const char* fileName, int width, int height) {
    return withGlyph(frame(fileName, width, height, titleScene), "\U0001F409", 0.5);  // dragon
}

// The phone's launch picture is read at one pixel a point and turned a quarter anticlockwise
// onto the landscape screen: it holds the landscape scene turned a quarter clockwise.
constexpr const char* kPhoneTitle = "Default-568h@2x.png";
constexpr int kPhoneLong = 568, kPhoneShort = 320;

bool writePhoneTitle(const std::string& folder, std::string& error) {
    Surface scene(art::drawPicture(titlePicture(kPhoneTitle, kPhoneLong, kPhoneShort), 1, error), cairo_surface_destroy);
    if (!scene) return false;
    Surface turned(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPhoneShort, kPhoneLong), cairo_surface_destroy);
    Context cr(cairo_create(turned.get()), cairo_destroy);
    cairo_translate(cr.get(), kPhoneShort, 0);
    cairo_rotate(cr.get(), kPi / 2);
    cairo_set_source_surface(cr.get(), scene.get(), 0, 0);
    cairo_paint(cr.get());
    const std::string path = folder + "/" + kPhoneTitle;
    if (cairo_surface_write_to_png(turned.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the table

// Each at the size its interface file or code shows it in points (the 568-point phone layout
// where there is one); a picture stretched to several views is made at its main one's.
std::vector<art::Picture> frames() {
    using palette::kBlue;
    using palette::kBlueEdge;
    using palette::kGold;
    using palette::kGoldEdge;
    using palette::kHeader;
    using palette::kInset;
    using palette::kPanel;
    using palette::kPanelEdge;
    using palette::kReadyPlate;
    using palette::kReadyPlateEdge;
    const Panel dialog{};
    auto titled = [&](double band) {
        Panel p = dialog;
        p.band = band;
        return panel(p);
    };
    Panel selector = dialog;
    selector.body = kInset;
    selector.radius = 10;
    Panel evolve = dialog;
    evolve.band = 40;
    Panel storage = evolve;
    storage.bandColour = kBlue;
    Panel chainHeader = card(darker(kHeader, 0.3));
    chainHeader.body = mix(kPanel, kHeader, 0.3);
    Panel partHeader = card(kGoldEdge);
    partHeader.body = mix(kPanel, kGold, 0.3);
    const Panel featured = card(kGoldEdge, 4);

    art::Picture levelBadge;
    levelBadge.fileName = "profile_level_overlay.png";  // the star beside the profile's level
    levelBadge.width = levelBadge.height = 30;
    levelBadge.face = art::readyPlate();
    levelBadge = withGlyph(levelBadge, "\u2B50", 0.7);
    art::Picture palettes;
    palettes.fileName = "thumbnail_palette.png";  // a market item that comes in several looks
    palettes.width = palettes.height = 14;
    palettes = withGlyph(palettes, "\U0001F3A8", 0.95);

    return {
        // Dialogs' and pages' panels, titled where their title stands in a band at the top.
        frame("dialog_backgr_large.png", 480, 320, titled(42)),
        frame("dialog_backgr_large_no_header.png", 480, 320, panel(dialog)),
        frame("dialog_backgr_medium.png", 340, 240, titled(42)),
        frame("dialog_backgr_small.png", 320, 220, titled(40)),
        frame("announcement_dialog_bg.png", 400, 280, titled(50)),
        frame("animation_dialog_backgr.png", 200, 120, panel(card())),
        frame("dialog_ind_dragon_view_info.png", 296, 262, panel(dialog)),
        frame("dialog_ind_dragon_view_top.png", 296, 34, titleBand(kHeader, dialog.radius)),
        frame("profile_stats_backgr.png", 440, 250, panel(dialog)),
        frame("dialog_backgr_selector.png", 280, 220, panel(selector)),
        frame("dialog_backgr_selector_evolve.png", 568, 320, panel(evolve)),
        frame("dialog_backgr_selector_storage.png", 568, 320, panel(storage)),
        // A page's frame and leaves over its panel, open in the middle and below.
        frame("bg_large_border.png", 480, 320, border(kPanelEdge, 8, 16)),
        frame("dialog_combat_plan_border_9sliced.png", 480, 320, border(darker(kPanelEdge, 0.2), 6, 12)),
        frame("dialog_backgr_top_foliage.png", 480, 20, foliage),
        // Wells the pages' lists and tabs' contents sit in.
        frame("dialog_bevel_inside.png", 448, 270, well({})),
        frame("dialog_bevel_inside_tabbed.png", 460, 270, well({kInset, 8, 1.5, true})),
        frame("dialog_bevel_social_rating.png", 60, 90, well({})),
        frame("dialog_info_container.png", 230, 140, well({})),
        // Its header's 22 points over a groove.
        frame("dialog_info_separated_container.png", 230, 140,
              layered(well({}), [](cairo_t* cr, double w, double) {
                  cairo_translate(cr, 6, 23);
                  separator(cr, w - 12, 2);
              })),
        frame("dialog_info_item_container.png", 160, 160, well({kInset, 12, 3})),
        frame("chain_quest_list_backgr.png", 356, 276, well({})),
        frame("quest_manager_backgr.png", 340, 270, well({})),
        frame("flexible_tab_bevel.png", 70, 30, tab(kInset)),
        frame("dialog_list_separator.png", 440, 2, separator),
        // Quest lists' headers and rows.
        frame("chain_quest_list_header_backgr.png", 356, 90, panel(chainHeader)),
        frame("part_quest_list_header_backgr.png", 356, 90, panel(partHeader)),
        frame("chain_quest_row_backgr.png", 356, 64, panel(card())),
        frame("crosspromo_row.png", 480, 70, panel(card())),
        // Cards of the shop and the market.
        frame("shop_item_card.png", 160, 200, panel(card())),
        frame("shop_feature_card.png", 160, 200, panel(featured)),
        frame("thumbnail_backgr.png", 140, 130, thumbnail(palette::kLight)),
        frame("thumbnail_backgr_animal.png", 140, 130, thumbnail(lighter(kReadyPlate, 0.4))),
        withGlyph(frame("locked_market_item_overlay.png", 140, 130, lockedShade), "\U0001F512", 0.32),  // lock
        palettes,
        // Buttons' faces under their titles.
        frame("dialog_button_large.png", 160, 50, button(kReadyPlate, kReadyPlateEdge)),
        frame("dialog_button_currency_large.png", 160, 50, button(kBlue, kBlueEdge)),
        frame("dialog_button_feed.png", 120, 44, button(kReadyPlate, kReadyPlateEdge)),
        frame("hud_buttonframe_left.png", 240, 24, strip(true)),
        frame("hud_buttonframe_right.png", 480, 24, strip(false)),
        // Bars: the fights' health, the profile's experience track, the header's ring.
        frame("progress_bar_fill_green.png", 160, 12, barFill(kReadyPlate)),
        frame("progress_bar_fill_yellow.png", 160, 12, barFill(kGold)),
        frame("progress_bar_fill_red.png", 160, 12, barFill(palette::kAlert)),
        frame("profile_level_backgr.png", 200, 16, track),
        frame("header_xp_bg.png", 36, 36, ringTrack),
        frame("header_xp_fill.png", 36, 36, ringFill),
        frame("experience_progress_bar_mask.png", 36, 36, ringMask),
        // The quest bar's beads, read at one pixel a point and shown at half their size.
        frame("progress_bubble_empty.png", 32, 32, bead(false)),
        frame("progress_bubble_fill.png", 32, 32, bead(true)),
        frame("progress_bubble_glow.png", 48, 48, [](cairo_t* cr, double w, double h) { glow(cr, w / 2, h / 2, w / 2, palette::kGold, 0.9); }),
        // Medals, badges and the level-up dialog's banners.
        frame("dialog_achievements_top.png", 44, 44, medal),
        levelBadge,
        withGlyph(frame("level_up_dialog_your_are_level.png", 120, 24, ribbon(palette::kAlert, false)), "\u2B50", 0.8),  // star
        withGlyph(frame("level_up_dialog_your_are_level_fs.png", 60, 100, ribbon(palette::kAlert, true)), "\u2B50", 0.6),
        withGlyph(frame("level_up_dialog_items_unlocked_message.png", 140, 24, ribbon(kReadyPlate, false)), "\U0001F513", 0.8),  // open lock
        // Backdrops.
        frame("mine_tunnel_entrance_iphone5.png", 568, 320, mineEntrance),
        titlePicture("default_hd-Landscape.png", 1024, 768),  // a tablet's, read at one pixel a point
    };
}

}  // namespace

std::vector<std::string> frameArtFiles() {
    std::vector<std::string> names;
    for (const art::Picture& picture : frames()) names.push_back(picture.fileName);
    names.push_back(kPhoneTitle);
    return names;
}

bool writeFrameArt(const std::string& folder, std::string& error) {
    return art::writePictures(frames(), folder, error) && writePhoneTitle(folder, error);
}
