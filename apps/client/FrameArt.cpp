#include "apps/client/FrameArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

art::Picture frame(const std::string& fileName, int width, int height, Drawing drawing) {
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
        auto shape = [&] { art::corneredRectangle(cr, inset, inset, w - 2 * inset, h - 2 * inset, top, top, p.radius, p.radius); };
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
        auto shape = [&] { art::corneredRectangle(cr, 1, 1, w - 2, h + radius, radius, radius, 0, 0); };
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
        auto shape = [&] { art::corneredRectangle(cr, 1, 1, w - 2, h + 8, 8, 8, 0, 0); };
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

// A colour's button: a drop of the colour on a plate.
Drawing swatch(Rgb c) {
    return layered(art::plate(), [=](cairo_t* cr, double w, double h) {
        const double x = w / 2, y = h / 2, r = std::min(w, h) * 0.32;
        Pattern drop(cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r), cairo_pattern_destroy);
        for (const auto& stop : {std::pair{0.0, lighter(c, 0.45)}, std::pair{0.6, c}, std::pair{1.0, darker(c, 0.25)}})
            cairo_pattern_add_color_stop_rgb(drop.get(), stop.first, stop.second.r, stop.second.g, stop.second.b);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_set_source(cr, drop.get());
        cairo_fill_preserve(cr);
        paint(cr, darker(c, 0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
}

// The gleam swept across a dialog: a slanting band of light, clear elsewhere.
void shine(cairo_t* cr, double w, double h) {
    Pattern band(cairo_pattern_create_linear(0, h / 2 + w / 2, w, h / 2 - w / 2), cairo_pattern_destroy);
    const std::pair<double, double> stops[] = {{0.3, 0}, {0.45, 0.6}, {0.5, 0.9}, {0.55, 0.6}, {0.7, 0}};  // share of the way, opacity
    for (const auto& stop : stops) cairo_pattern_add_color_stop_rgba(band.get(), stop.first, 1, 1, 1, stop.second);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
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

// A slider's track left of its knob, and a small bar's fill: a rod with round ends, which stay
// within the caps the code keeps when it stretches it.
Drawing rod(Rgb c) {
    return [=](cairo_t* cr, double w, double h) {
        auto shape = [&] { art::roundedRectangle(cr, 0.5, 0.5, w - 1, h - 1, h / 2); };
        cairo_save(cr);
        shape();
        cairo_clip(cr);
        barFill(c)(cr, w, h);
        cairo_restore(cr);
        shape();
        paint(cr, darker(c, 0.5));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    };
}

// The game screen's bottom bar under a context menu's buttons, slid in from the screen's
// edge: rounded at the end that shows, running off the other.
Drawing strip(bool roundedRight) {
    return [=](cairo_t* cr, double w, double h) {
        const double r = h / 2 - 1;
        auto shape = [&] {
            if (roundedRight) art::corneredRectangle(cr, -r, 1, w - 1 + r, h - 2, 0, r, r, 0);
            else art::corneredRectangle(cr, 1, 1, w - 1 + r, h - 2, r, 0, 0, r);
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

// A medal, or a slider's knob: a metal disc lit from the top left, under the stage's number.
Drawing medal(Rgb metal, Rgb edge) {
    return [=](cairo_t* cr, double w, double h) {
        const double x = w / 2, y = h / 2, r = std::min(w, h) / 2 - 2;
        Pattern pattern(cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r), cairo_pattern_destroy);
        const Rgb light = lighter(metal, 0.5);
        cairo_pattern_add_color_stop_rgb(pattern.get(), 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(pattern.get(), 0.6, metal.r, metal.g, metal.b);
        cairo_pattern_add_color_stop_rgb(pattern.get(), 1, edge.r, edge.g, edge.b);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_set_source(cr, pattern.get());
        cairo_fill_preserve(cr);
        paint(cr, darker(edge, 0.3));
        cairo_set_line_width(cr, std::max(1.0, r / 8));
        cairo_stroke(cr);
        cairo_arc(cr, x, y, r * 0.78, 0, 2 * kPi);
        paint(cr, edge, 0.8);
        cairo_set_line_width(cr, std::max(0.5, r / 20));
        cairo_stroke(cr);
    };
}

// A dialog's corner decal: leaves along its two edges from a gold rosette in its corner, open
// towards the dialog's middle. Drawn for the top left corner and mirrored for the others.
Drawing decal(bool right, bool bottom) {
    return [=](cairo_t* cr, double w, double h) {
        cairo_translate(cr, right ? w : 0, bottom ? h : 0);
        cairo_scale(cr, right ? -1 : 1, bottom ? -1 : 1);
        const double s = std::min(w, h), edge = s * 0.12;
        const Rgb leaf = palette::kHeader;
        for (const bool across : {false, true}) {
            // A point `along` the edge, `edge` in from it.
            auto at = [&](double along) { return across ? std::pair{edge, along} : std::pair{along, edge}; };
            cairo_move_to(cr, at(s * 0.2).first, at(s * 0.2).second);
            cairo_line_to(cr, at(s * 0.92).first, at(s * 0.92).second);
            paint(cr, darker(leaf, 0.45));
            cairo_set_line_width(cr, s / 40);
            cairo_stroke(cr);
            // Its leaves, turned to either side of the stem in turn.
            for (int i = 0; i < 4; ++i) {
                const double size = s * (0.13 - 0.02 * i), tilt = i % 2 ? -0.5 : 0.5;
                cairo_save(cr);
                cairo_translate(cr, at(s * (0.36 + 0.16 * i)).first, at(s * (0.36 + 0.16 * i)).second);
                cairo_rotate(cr, across ? kPi / 2 + tilt : tilt);
                cairo_scale(cr, size, size * 0.45);
                cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(cr);
                paint(cr, i % 2 ? lighter(leaf, 0.15) : leaf);
                cairo_fill_preserve(cr);
                paint(cr, darker(leaf, 0.45));
                cairo_set_line_width(cr, s / 60);
                cairo_stroke(cr);
            }
        }
        cairo_translate(cr, s * 0.02, s * 0.02);
        medal(palette::kGold, palette::kGoldEdge)(cr, s * 0.36, s * 0.36);
    };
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

// The level's plate inside the ring, under its dark number: cream, so the number's button
// stands apart from the header's band round the ring.
void levelPlate(cairo_t* cr, double w, double h) {
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 * (kRingInner - 0.05), 0, 2 * kPi);
    paint(cr, palette::kPlate);
    cairo_fill_preserve(cr);
    paint(cr, palette::kPlateEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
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

// The market lists three tiles a page, each 140 x 130 points in the middle of its third of the
// 440-point list: the left edge of tile `slot` (0 the first) as the list lays it out.
constexpr double kMarketList = 440, kMarketTile = 140, kMarketTileHeight = 130;

double marketTileLeft(int slot) {
    const double column = kMarketList / 3;
    return std::floor(slot * column) + std::floor((column - kMarketTile) / 2);
}

// The market tutorial's cover over the list: dark but for the tile the player is to tap, which
// a gold ring shows.
Drawing tutorialCover(int slot) {
    return [=](cairo_t* cr, double w, double h) {
        const double x = marketTileLeft(slot);
        cairo_rectangle(cr, 0, 0, w, h);
        art::roundedRectangle(cr, x, 0, kMarketTile, kMarketTileHeight, 8);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        paint(cr, palette::kDark, 0.6);
        cairo_fill(cr);
        for (const auto& line : {std::pair{7.0, 0.35}, std::pair{3.0, 1.0}}) {  // width, opacity
            art::roundedRectangle(cr, x, 0, kMarketTile, kMarketTileHeight, 8);
            paint(cr, palette::kGold, line.second);
            cairo_set_line_width(cr, line.first);
            cairo_stroke(cr);
        }
    };
}

// A list's section header: a wooden band the width of the list, lit along its top.
void sectionBand(cairo_t* cr, double w, double h) {
    const Rgb wood = lighter(palette::kPanelEdge, 0.15);
    auto shape = [&] { art::roundedRectangle(cr, 1, 1, w - 2, h - 2, 6); };
    shape();
    gradient(cr, 0, 0, 0, h, {{0, lighter(wood, 0.25)}, {1, darker(wood, 0.15)}});
    cairo_fill(cr);
    cairo_rectangle(cr, 5, 3, w - 10, 1.5);
    paint(cr, palette::kLight, 0.35);
    cairo_fill(cr);
    shape();
    paint(cr, darker(wood, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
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

// A rock face of scattered stones, the same on every build: as many to a point across as the
// phone's 90 across its 568.
void rockFace(cairo_t* cr, double w, double h, Rgb rock) {
    cairo_rectangle(cr, 0, 0, w, h);
    gradient(cr, 0, 0, 0, h, {{0, lighter(rock, 0.15)}, {1, darker(rock, 0.3)}});
    cairo_fill(cr);
    Scatter scatter{7};
    const int stones = static_cast<int>(90 * w / 568);
    for (int i = 0; i < stones; ++i) {
        const double x = scatter.next() * w, y = scatter.next() * h, r = 6 + scatter.next() * 14;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, r, r * 0.7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        paint(cr, i % 3 ? lighter(rock, 0.12) : darker(rock, 0.2), 0.8);
        cairo_fill(cr);
    }
}

// A squared timber, lit along its length.
void beam(cairo_t* cr, double x, double y, double bw, double bh) {
    const Rgb timber = palette::kPanelEdge;
    cairo_rectangle(cr, x, y, bw, bh);
    gradient(cr, x, y, bw > bh ? x : x + bw, bw > bh ? y + bh : y, {{0, lighter(timber, 0.2)}, {1, darker(timber, 0.3)}});
    cairo_fill_preserve(cr);
    paint(cr, palette::kDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The cave's dark round the edges, wholly dark from `reach` away from the middle.
void caveDark(cairo_t* cr, double w, double h, Rgb c, double reach) {
    Pattern dark(cairo_pattern_create_radial(w / 2, h / 2, reach * 0.5, w / 2, h / 2, reach), cairo_pattern_destroy);
    cairo_pattern_add_color_stop_rgba(dark.get(), 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(dark.get(), 1, c.r, c.g, c.b, 1);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, dark.get());
    cairo_fill(cr);
}

// A backdrop drawn for a screen 320 points high, scaled to the picture's height: the same
// scene on every screen, wider or narrower.
constexpr double kSceneHeight = 320;

Drawing onScreenHeight(Drawing scene) {
    return [scene](cairo_t* cr, double w, double h) {
        const double unit = h / kSceneHeight;
        cairo_scale(cr, unit, unit);
        scene(cr, w / unit, kSceneHeight);
    };
}

const Rgb kRock = mix(palette::kDark, palette::kPanelEdge, 0.35);

// The mine's entrance: a timbered tunnel mouth in a rock face.
void mineEntrance(cairo_t* cr, double w, double h) {
    rockFace(cr, w, h, kRock);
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
    beam(cr, left - 22, top + 20, 22, h - top - 20);
    beam(cr, right, top + 20, 22, h - top - 20);
    beam(cr, left - 34, top, right - left + 68, 24);
    // The corners wholly in the dark.
    caveDark(cr, w, h, palette::kDark, std::hypot(w, h) / 2 * 0.95);
}

// Inside the mine, round the field of rocks the player digs through: a darker rock face,
// propped by timbers at its sides and along its top, lit by two hanging lanterns.
void mineInside(cairo_t* cr, double w, double h) {
    rockFace(cr, w, h, darker(kRock, 0.2));
    // The field's floor, where the rocks lie: trodden earth, dark at its edges.
    const double fieldLeft = w * 0.1, fieldRight = w * 0.9, fieldTop = h * 0.17;
    art::roundedRectangle(cr, fieldLeft, fieldTop, fieldRight - fieldLeft, h - fieldTop + 20, 18);
    Pattern floor(cairo_pattern_create_radial(w / 2, h * 0.6, 20, w / 2, h * 0.6, w * 0.45), cairo_pattern_destroy);
    const Rgb earth = mix(palette::kPanelEdge, palette::kDark, 0.3);
    cairo_pattern_add_color_stop_rgb(floor.get(), 0, earth.r, earth.g, earth.b);
    cairo_pattern_add_color_stop_rgb(floor.get(), 1, palette::kDark.r, palette::kDark.g, palette::kDark.b);
    cairo_set_source(cr, floor.get());
    cairo_fill(cr);
    beam(cr, fieldLeft - 20, fieldTop, 20, h - fieldTop);
    beam(cr, fieldRight, fieldTop, 20, h - fieldTop);
    beam(cr, fieldLeft - 30, fieldTop - 22, fieldRight - fieldLeft + 60, 22);
    for (const double x : {w * 0.3, w * 0.7}) {
        glow(cr, x, fieldTop + 26, 46, palette::kGold, 0.55);
        cairo_move_to(cr, x, fieldTop);
        cairo_line_to(cr, x, fieldTop + 16);
        paint(cr, palette::kDark);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        art::roundedRectangle(cr, x - 6, fieldTop + 16, 12, 18, 4);
        paint(cr, lighter(palette::kGold, 0.4));
        cairo_fill_preserve(cr);
        paint(cr, palette::kDark);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Wholly dark at the side edges, in the mining page's own colour (its file's 0.16, 0.12,
    // 0.1), which shows wherever the page's picture does not reach.
    caveDark(cr, w, h, darker(palette::kDark, 0.27), w / 2 - 4);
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

// A phone's launch picture is read at one pixel a point and turned a quarter anticlockwise
// onto the landscape screen: it holds the landscape scene turned a quarter clockwise, one for
// each phone screen the launch tells apart, by its points.
struct PhoneTitle {
    const char* fileName;
    int longSide, shortSide;
};
constexpr PhoneTitle kPhoneTitles[] = {
    {"Default-568h@2x.png", 568, 320},
    {"Default-667h@2x.png", 667, 375},
    {"Default-736h@3x.png", 736, 414},
};

bool writePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
    if (cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS) return true;
    error = "cannot write " + path;
    return false;
}

bool writePhoneTitle(const PhoneTitle& title, const std::string& folder, std::string& error) {
    Surface scene(art::drawPicture(titlePicture(title.fileName, title.longSide, title.shortSide), 1, error), cairo_surface_destroy);
    if (!scene) return false;
    Surface turned(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, title.shortSide, title.longSide), cairo_surface_destroy);
    Context cr(cairo_create(turned.get()), cairo_destroy);
    cairo_translate(cr.get(), title.shortSide, 0);
    cairo_rotate(cr.get(), kPi / 2);
    cairo_set_source_surface(cr.get(), scene.get(), 0, 0);
    cairo_paint(cr.get());
    return writePng(turned.get(), folder + "/" + title.fileName, error);
}

// ---------------------------------------------------------------- titles of their own

// A picture shown where no label stands, which carries its title itself: white inside a dark
// rim in the text face at an em of `size` points, from `left` points or, when negative,
// in the middle.
struct Captioned {
    art::Picture picture;
    std::string title;
    double left = -1, size = 14;
};

bool writeCaptioned(const Captioned& captioned, const std::string& folder, std::string& error) {
    for (const int scale : {1, 2}) {
        Surface surface(art::drawPicture(captioned.picture, scale, error), cairo_surface_destroy);
        if (!surface) return false;
        const double size = captioned.size * scale;
        art::TextInk ink;
        if (!art::measureText(captioned.title, art::kTextFont, true, size, ink, error)) return false;
        const double width = captioned.picture.width * scale, height = captioned.picture.height * scale;
        const double left = captioned.left < 0 ? (width - ink.width) / 2 : captioned.left * scale;
        Context cr(cairo_create(surface.get()), cairo_destroy);
        if (!art::drawOutlinedText(cr.get(), captioned.title, art::kTextFont, true, size, std::round(left - ink.x),
                                   std::round((height - ink.height) / 2 - ink.y), 1.5 * scale, palette::kLight, palette::kDark, error))
            return false;
        cairo_surface_flush(surface.get());
        if (!writePng(surface.get(), folder + "/" + art::withScale(captioned.picture.fileName, scale), error)) return false;
    }
    return true;
}

// A list's section header, shown where the header has no label of its own: its glyph at its
// left end, then its title where the label would stand.
Captioned sectionHeader(const char* fileName, const char* glyph, const char* title) {
    art::Picture picture = withGlyph(frame(fileName, 440, 32, sectionBand), glyph, 0.7);
    picture.glyphX = 18.0 / picture.width;
    return {picture, title, 36, 14};
}

// Each with the title the page's label would show (en.lproj).
std::vector<Captioned> captioned() {
    art::Picture gift = withGlyph(frame("header_pickagift.png", 200, 30, ribbon(palette::kAlert, false)), "\U0001F381", 0.7);
    gift.glyphX = 0.15;
    art::Picture storage = withGlyph(frame("header_storage.png", 200, 30, ribbon(palette::kBlue, false)), "\U0001F4E6", 0.7);
    storage.glyphX = 0.15;
    return {
        // The gift page's and the storage page's titles, where the page has no label for it.
        {gift, "Pick a gift", -1, 15},
        {storage, "Storage", -1, 15},  // package
        sectionHeader("section_header_pending_gifts.png", "\U0001F381", "Gifts for you"),               // wrapped gift
        sectionHeader("section_header_neighbor_requests.png", "\u2709", "Neighbour requests"),          // envelope
        sectionHeader("section_header_materials_requests.png", "\U0001FAB5", "Materials requests"),     // wood
        sectionHeader("section_header_boosts_requests.png", "\u26A1", "Boost requests"),                // high voltage
        sectionHeader("section_header_news_feed.png", "\U0001F4F0", "News"),                            // newspaper
        sectionHeader("section_header_neighbors.png", "\U0001F465", "Neighbours"),                      // busts
    };
}

// ---------------------------------------------------------------- the table

// A message dialog's header behind its title, as the success and failure headers are: a
// plate with a glyph above where the title stands.
art::Picture header(const char* fileName, art::Face face, const char* glyph) {
    art::Picture picture = withGlyph(frame(fileName, 100, 40, face), glyph, 0.32);
    picture.glyphY = 0.24;
    return picture;
}

// The style word of the skinned dialog backgrounds, which the server names: the one skin the
// bundle carries.
constexpr const char* kDialogStyle = "gold";

std::string styled(const char* name) { return std::string(name) + "_" + kDialogStyle + ".png"; }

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
    using palette::kPlate;
    using palette::kPlateEdge;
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
    Panel secondBoard = dialog;  // the second board's, rimmed in its sea's blue
    secondBoard.rim = kBlueEdge;
    secondBoard.rimWidth = 5;
    Panel skinned = dialog;
    skinned.rim = kGoldEdge;
    skinned.radius = 14;
    const Drawing skin = layered(panel(skinned), border(mix(kGoldEdge, kGold, 0.35), 8, 14));
    const Rgb silver = mix(palette::kLight, palette::kDark, 0.25), bronze = mix(kPanelEdge, kGold, 0.45);

    art::Picture levelBadge;
    levelBadge.fileName = "profile_level_overlay.png";  // the star beside the profile's level
    levelBadge.width = levelBadge.height = 30;
    levelBadge.face = art::readyPlate();
    levelBadge = withGlyph(levelBadge, "\u2B50", 0.7);
    art::Picture palettes;
    palettes.fileName = "thumbnail_palette.png";  // a market item that comes in several looks
    palettes.width = palettes.height = 14;
    palettes = withGlyph(palettes, "\U0001F3A8", 0.95);

    art::Picture timer;
    timer.fileName = "thumbnail_timer.png";  // a market item that grows
    timer.width = timer.height = 14;
    timer = withGlyph(timer, "\u23F1", 0.95);  // stopwatch
    art::Picture build = timer;
    build.fileName = "thumbnail_build.png";  // one built from parts
    build.glyph = "\U0001F3D7";             // building construction

    std::vector<art::Picture> pictures = {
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
        frame("vurira_dialog_backgr_large_9sliced.png", 480, 320, panel(secondBoard)),
        // The skinned dialog backgrounds, each as large as the dialog it skins, and their
        // corner decals, which show at half their size (the bare names give that size).
        frame(styled("dialog_bg_regular_border"), 480, 320, skin),
        frame(styled("dialog_bg_medium_border"), 340, 240, skin),
        frame(styled("dialog_bg_small_border"), 320, 220, skin),
        frame("dialog_bg_decal_topleft.png", 120, 120, decal(false, false)),
        frame(styled("dialog_bg_decal_topleft"), 120, 120, decal(false, false)),
        frame("dialog_bg_decal_bottomleft.png", 100, 100, decal(false, true)),
        frame(styled("dialog_bg_decal_bottomleft"), 100, 100, decal(false, true)),
        frame("dialog_bg_decal_bottomright.png", 100, 100, decal(true, true)),
        frame(styled("dialog_bg_decal_bottomright"), 100, 100, decal(true, true)),
        frame("dialog_anim_shine.png", 160, 320, shine),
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
        frame("shop_sale_card.png", 160, 200, panel(card(palette::kAlertEdge, 4))),
        // The item details' frames around the picture of a sale or a featured item.
        frame("shop_popup_frame_new.png", 150, 150, panel(card(palette::kAlertEdge, 4))),
        frame("shop_popup_frame_feature.png", 150, 150, panel(featured)),
        frame("thumbnail_backgr.png", 140, 130, thumbnail(palette::kLight)),
        frame("thumbnail_backgr_02.png", 140, 130, thumbnail(lighter(kGold, 0.3))),  // the gleaming tile's other frame
        frame("thumbnail_backgr_animal.png", 140, 130, thumbnail(lighter(kReadyPlate, 0.4))),
        withGlyph(frame("locked_market_item_overlay.png", 140, 130, lockedShade), "\U0001F512", 0.32),                // lock
        withGlyph(frame("limit_reached_market_item_overlay.png", 140, 130, lockedShade), "\U0001F6AB", 0.32),         // no more
        palettes,
        timer,
        build,
        // The production page's crop card: a field's green behind the crop's picture (its 64
        // points from (8, 26)).
        frame("farm_item_backgr.png", 220, 131,
              layered(panel(card()), [](cairo_t* cr, double, double) { glow(cr, 40, 58, 44, lighter(palette::kReadyPlate, 0.2), 0.7); })),
        // The market tutorial's covers, clear over the first tile or the second.
        frame("tutorial_overlay_1.png", 440, 210, tutorialCover(0)),
        frame("tutorial_overlay_2.png", 440, 210, tutorialCover(1)),
        // The daily bonus's days: those taken, today's, those to come.
        withGlyph(frame("bonus_prev_day_backgr.png", 56, 56, well({})), "\u2705", 0.5),  // check mark
        withGlyph(frame("bonus_curr_day_backgr.png", 56, 56,
                        layered(panel(featured), [](cairo_t* cr, double w, double h) { glow(cr, w / 2, h / 2, w / 2, palette::kGold, 0.8); })),
                  "\U0001FA99", 0.55),  // coin
        withGlyph(frame("bonus_next_day_backgr.png", 56, 56, panel(card())), "\U0001F381", 0.45),  // wrapped gift
        // Buttons' faces under their titles.
        frame("dialog_button_large.png", 160, 50, button(kReadyPlate, kReadyPlateEdge)),
        frame("dialog_button_currency_large.png", 160, 50, button(kBlue, kBlueEdge)),
        frame("dialog_button_feed.png", 120, 44, button(kReadyPlate, kReadyPlateEdge)),
        frame("dialog_button_accept.png", 100, 40, button(kReadyPlate, kReadyPlateEdge)),
        frame("dialog_button_currency_9sliced.png", 130, 40, button(kBlue, kBlueEdge)),
        frame("dialog_button_medium_negative.png", 140, 40, button(palette::kAlert, palette::kAlertEdge)),
        // The quiet answer beside the main one (Close, No, Wait), in the panels' wood under a
        // white title; stretched to the dialogs' buttons, 64 to 180 points by 30 to 44.
        frame("dialog_button_secondary.png", 100, 36, button(darker(kPanelEdge, 0.25), darker(kPanelEdge, 0.55))),
        // The HUD's notice slots stand on that wood two points round their served tiles, so a
        // tile titled with its time left shows as a button over any board.
        frame("hud_notice_plate.png", 48, 48, button(darker(kPanelEdge, 0.25), darker(kPanelEdge, 0.55))),
        frame("mine_help.png", 44, 44, button(kBlue, kBlueEdge)),
        // Over the board: the edit bar's tools on the plate's cream, the answers (the placing's
        // OK, the edit bar's Done, the tools' and the replay's buttons) on green; dark titles.
        frame("board_button_plate.png", 120, 36, art::boardFace(button(kPlate, kPlateEdge))),
        frame("board_button_accept.png", 120, 36, art::boardFace(button(kReadyPlate, kReadyPlateEdge))),
        // Message dialogs' headers behind their titles.
        header("header_congrats.png", art::readyPlate(), "\U0001F389"),                                                      // party popper
        header("header_redeemfood.png", art::roundedFace(palette::kAlert, palette::kAlertEdge), "\U0001F356"),               // meat on bone
        header("dialog_header_not_enough_dragons.png", art::roundedFace(palette::kAlert, palette::kAlertEdge), "\U0001F409"),  // dragon
        frame("hud_buttonframe_left.png", 240, 24, strip(true)),
        frame("hud_buttonframe_right.png", 480, 24, strip(false)),
        // Bars: the fights' health, the profile's experience track, the header's ring.
        frame("progress_bar_fill_green.png", 160, 12, barFill(kReadyPlate)),
        frame("progress_bar_fill_yellow.png", 160, 12, barFill(kGold)),
        frame("progress_bar_fill_red.png", 160, 12, barFill(palette::kAlert)),
        frame("profile_level_backgr.png", 200, 16, track),
        // The sliders' tracks, stretched between their 8-point ends, and their knob, 20 points
        // across as the slider reaches; the small bars', stretched between 5-point ends.
        frame("dialog_slider_track.png", 17, 10, rod(kReadyPlate)),
        frame("dialog_slider_track_backgr.png", 17, 10, track),
        frame("dialog_slider_thumb.png", 20, 20, medal(kPlate, kPlateEdge)),
        frame("progressBar_background.png", 11, 10, track),
        frame("progressBar_foreground.png", 11, 10, rod(kReadyPlate)),
        frame("progressBar_full.png", 11, 10, rod(kGold)),
        frame("header_xp_bg.png", 36, 36, ringTrack),
        frame("header_xp_fill.png", 36, 36, ringFill),
        frame("experience_progress_bar_mask.png", 36, 36, ringMask),
        frame("header_level_plate.png", 36, 36, levelPlate),
        // The quest bar's beads, read at one pixel a point and shown at half their size.
        frame("progress_bubble_empty.png", 32, 32, bead(false)),
        frame("progress_bubble_fill.png", 32, 32, bead(true)),
        frame("progress_bubble_glow.png", 48, 48, [](cairo_t* cr, double w, double h) { glow(cr, w / 2, h / 2, w / 2, palette::kGold, 0.9); }),
        // Medals, badges and the level-up dialog's banners.
        // An achievement's medal: bronze, silver and gold as its stages are done.
        frame("dialog_achievements_bottom.png", 44, 44, medal(bronze, darker(kPanelEdge, 0.2))),
        frame("dialog_achievements_mid.png", 44, 44, medal(silver, mix(palette::kLight, palette::kDark, 0.6))),
        frame("dialog_achievements_top.png", 44, 44, medal(kGold, kGoldEdge)),
        levelBadge,
        withGlyph(frame("level_up_dialog_your_are_level.png", 120, 24, ribbon(palette::kAlert, false)), "\u2B50", 0.8),  // star
        withGlyph(frame("level_up_dialog_your_are_level_fs.png", 42, 70, ribbon(palette::kAlert, true)), "\u2B50", 0.6),
        withGlyph(frame("level_up_dialog_items_unlocked_message.png", 140, 24, ribbon(kReadyPlate, false)), "\U0001F513", 0.8),  // open lock
        // Backdrops: the mine's entrance on each screen, the tablet's launch picture (read at one
        // pixel a point).
        frame("mine_tunnel_entrance.png", 480, 320, onScreenHeight(mineEntrance)),
        frame("mine_tunnel_entrance_iphone5.png", 568, 320, onScreenHeight(mineEntrance)),
        frame("mine_tunnel_entrance_ipad.png", 1024, 768, onScreenHeight(mineEntrance)),
        titlePicture("default_hd-Landscape.png", 1024, 768),
    };
    // A colour's button for each colour an item's variations can name, one for each of the
    // customising dialog's nine buttons.
    const Rgb colours[] = {palette::kAlert, kBlue,       kReadyPlate,          kGold,         mix(palette::kAlert, kBlue, 0.5),
                           mix(palette::kAlert, kGold, 0.5), palette::kLight, kPanelEdge, palette::kDark};
    for (size_t i = 0; i < std::size(colours); ++i)
        pictures.push_back(frame("color_button_" + std::to_string(i + 1) + ".png", 40, 40, swatch(colours[i])));
    return pictures;
}

// The mine's backdrop behind its field on each screen, named by its size in pixels and read at
// one pixel a point: written once.
std::vector<art::Picture> pixelFrames() {
    std::vector<art::Picture> pictures;
    for (const auto& size : {std::pair{480, 320}, std::pair{960, 640}, std::pair{1136, 640}, std::pair{1024, 768}, std::pair{2048, 1536}})
        pictures.push_back(frame("mine_final_" + std::to_string(size.first) + "x" + std::to_string(size.second) + ".png", size.first,
                                 size.second, onScreenHeight(mineInside)));
    return pictures;
}

}  // namespace

std::vector<std::string> frameArtFiles() {
    std::vector<std::string> names;
    for (const art::Picture& picture : frames()) names.push_back(picture.fileName);
    for (const Captioned& picture : captioned()) names.push_back(picture.picture.fileName);
    for (const art::Picture& picture : pixelFrames()) names.push_back(picture.fileName);
    for (const PhoneTitle& title : kPhoneTitles) names.push_back(title.fileName);
    return names;
}

bool writeFrameArt(const std::string& folder, std::string& error) {
    if (!art::writePictures(frames(), folder, error) || !art::writePictures(pixelFrames(), folder, error, {1})) return false;
    for (const Captioned& picture : captioned())
        if (!writeCaptioned(picture, folder, error)) return false;
    for (const PhoneTitle& title : kPhoneTitles)
        if (!writePhoneTitle(title, folder, error)) return false;
    return true;
}
