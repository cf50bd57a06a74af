#include "apps/client/BundleArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "apps/art/GlyphArt.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"

namespace {

// A font atlas: 16 x 16 square cells, a character's at its code, rows from the top, as the
// scene's font reader cuts them.
constexpr int kAtlasCells = 16;
constexpr char kFirstCharacter = '!', kLastCharacter = '~';
// The dark rim round each glyph, which keeps a label legible over any ground, and the clear
// border inside each cell, which keeps a neighbour's ink out of the filtered glyph's edges.
constexpr double kOutlineShare = 0.08, kClearShare = 1.0 / 32;

struct Atlas {
    const char* fileName;
    int cell;  // pixels
};

constexpr Atlas kAtlases[] = {
    // The board's short texts: reward amounts, the times over the bars.
    {"arial_bold.q7i", 32},
    // The region map's level numbers, some three times larger on their badges.
    {"arial_bold_battle_map.q7i", 64},
};

constexpr int kBarWidth = 64, kBarHeight = 16;
constexpr int kGraynessSide = 16;

const Color kText(255, 255, 255, 255), kClear(0, 0, 0, 0);
const Color kBarBackground(70, 50, 40, 255), kBarGroove(50, 36, 28, 255), kBarFill(80, 190, 60, 255), kBarLines(120, 220, 90, 255),
    kBarFrame(220, 170, 50, 255);
const Color kGrayness(0, 0, 0, 255);

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Every printable character in its cell, all on one baseline and at one size: the largest at
// which the tallest reach above and below it and the widest glyph fit every cell.
bool drawAtlas(const Atlas& atlas, std::vector<uint8_t>& rgba, std::string& error) {
    constexpr double kProbe = 100;  // the em the glyphs are measured at first
    double above = 0, below = 0, widest = 0;
    for (char c = kFirstCharacter; c <= kLastCharacter; ++c) {
        art::TextInk ink;
        if (!art::measureText(std::string(1, c), art::kTextFont, true, kProbe, ink, error)) return false;
        above = std::max(above, ink.baseline - ink.y);
        below = std::max(below, ink.y + ink.height - ink.baseline);
        widest = std::max(widest, ink.width);
    }
    const double outline = kOutlineShare * atlas.cell, inset = kClearShare * atlas.cell + outline;
    const double room = atlas.cell - 2 * inset;
    const double em = kProbe * room / std::max(above + below, widest);
    const double baseline = inset + above * em / kProbe;

    const int side = kAtlasCells * atlas.cell;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    for (char c = kFirstCharacter; c <= kLastCharacter; ++c) {
        const std::string text(1, c);
        art::TextInk ink;
        if (!art::measureText(text, art::kTextFont, true, em, ink, error)) return false;
        const int column = c % kAtlasCells, row = c / kAtlasCells;
        // Centred across its cell; the outline keeps clear of the cell's edges.
        const double x = column * atlas.cell + atlas.cell / 2.0 - (ink.x + ink.width / 2);
        const double y = row * atlas.cell + baseline - ink.baseline;
        if (!art::drawOutlinedText(cr.get(), text, art::kTextFont, true, em, x, y, outline, art::palette::kLight, art::palette::kDark, error))
            return false;
    }
    rgba = art::straightRgba(surface.get());
    return true;
}

// A picture written as .q7i, painted pixel by pixel.
struct Painted {
    std::string fileName;
    int width, height;
    std::function<Color(int x, int y)> paint;  // rows counted from the top
};

std::vector<Painted> painted() {
    auto border = [](int x, int y, int w) { return x < w || y < w || x >= kBarWidth - w || y >= kBarHeight - w; };
    return {
        // The empty track, in shadow along its foot as a groove.
        {"progressbar_background_hq.q7i", kBarWidth, kBarHeight,
         [](int, int y) { return y >= kBarHeight - 4 ? kBarGroove : kBarBackground; }},
        // Slanted lines, which scroll along the bar.
        {"progressbar_fill_with_lines_hq.q7i", kBarWidth, kBarHeight,
         [](int x, int y) { return (x + y) % 8 < 2 ? kBarLines : kBarFill; }},
        // A faint light band over the top.
        {"progressbar_shine_hq.q7i", kBarWidth, kBarHeight,
         [](int, int y) { return y >= 3 && y < 6 ? Color(255, 255, 255, 50) : kClear; }},
        {"progressbar_frame_hq.q7i", kBarWidth, kBarHeight,
         [border](int x, int y) { return border(x, y, 2) ? kBarFrame : kClear; }},
        // The widget dialogs' grey layer: opaque black, dimming by the layer's alpha.
        {"grayness.q7i", kGraynessSide, kGraynessSide, [](int, int) { return kGrayness; }},
    };
}

bool writeQ7i(const Painted& picture, const std::string& folder, std::string& error) {
    CRQ7i image;
    image.allocate(picture.width, picture.height, 2, 32, false);
    // The file keeps the bottom row first.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) image.setPixel(x, picture.height - 1 - y, picture.paint(x, y));
    const std::string path = folder + "/" + picture.fileName;
    if (!image.writeFile(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Rays from the middle in two golds, fading out before a circle's rim, clear in the corners, so
// the picture turns behind what stands on it without showing its square.
art::Face rays(int count) {
    return [count](cairo_t* cr, double width, double height) {
        const double cx = width / 2, cy = height / 2, radius = std::min(width, height) / 2;
        const double half = M_PI / count * 0.55;
        for (int i = 0; i < count; ++i) {
            const double a = 2 * M_PI * i / count;
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, radius, a - half, a + half);
            cairo_close_path(cr);
            const art::Rgb colour = i % 2 == 0 ? art::palette::kGold : art::palette::kPlate;
            cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
            cairo_pattern_add_color_stop_rgba(fade, 0, colour.r, colour.g, colour.b, 1);
            cairo_pattern_add_color_stop_rgba(fade, 0.6, colour.r, colour.g, colour.b, 0.8);
            cairo_pattern_add_color_stop_rgba(fade, 1, colour.r, colour.g, colour.b, 0);
            cairo_set_source(cr, fade);
            cairo_fill(cr);
            cairo_pattern_destroy(fade);
        }
        // A glow where the rays meet.
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius * 0.45);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
        cairo_arc(cr, cx, cy, radius * 0.45, 0, 2 * M_PI);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    };
}

// The pictures the interface files name, at the size they show them.
std::vector<art::Picture> drawn() {
    auto picture = [](const char* name, int side, art::Face face) {
        art::Picture p;
        p.fileName = name;
        p.width = p.height = side;
        p.face = std::move(face);
        return p;
    };
    return {
        // Behind the hatched creature, turning.
        picture("starburst.png", 120, rays(16)),
        // The tutorials' pointers (40 to 60 points in their layouts).
        picture("tutorialArrowRight.png", 60, art::arrow(art::Pointing::Right)),
        picture("tutorialArrowLeft.png", 60, art::arrow(art::Pointing::Left)),
        // The shop tutorial's arrow pointing left at a card, the twin of the fight's right one.
        picture("tutorialVisitorHomeArrowLeft.png", 60, art::arrow(art::Pointing::Left)),
    };
}

}  // namespace

Color bundleTextColour() { return kText; }

std::vector<Color> bundleBarColours() { return {kBarBackground, kBarFill, kBarFrame}; }

std::vector<std::string> bundleArtFiles() {
    std::vector<std::string> names;
    for (const Atlas& atlas : kAtlases) names.push_back(atlas.fileName);
    for (const Painted& picture : painted()) names.push_back(picture.fileName);
    for (const art::Picture& picture : drawn()) names.push_back(picture.fileName);
    return names;
}

bool writeBundleArt(const std::string& folder, std::string& error) {
    for (const Atlas& atlas : kAtlases) {
        std::vector<uint8_t> rgba;
        if (!drawAtlas(atlas, rgba, error)) return false;
        const int side = kAtlasCells * atlas.cell;
        const Painted picture{atlas.fileName, side, side, [&rgba, side](int x, int y) {
                                  const uint8_t* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
                                  return Color(p[0], p[1], p[2], p[3]);
                              }};
        if (!writeQ7i(picture, folder, error)) return false;
    }
    for (const Painted& picture : painted())
        if (!writeQ7i(picture, folder, error)) return false;
    return art::writePictures(drawn(), folder, error);
}
