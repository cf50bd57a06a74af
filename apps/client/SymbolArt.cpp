#include "apps/client/SymbolArt.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "apps/art/GlyphArt.h"
#include "apps/client/AvatarFaces.h"

namespace {

using art::Face;
using art::Rgb;
namespace palette = art::palette;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

constexpr double kPi = 3.14159265358979323846;

// A glyph laid over the face: its centre at (x, y), shares of the picture's width and height;
// the longer side of its drawn part `share` of the picture's shorter side; turned `turn`
// degrees clockwise about its centre.
struct Glyph {
    std::string text;  // UTF-8
    const char* font = art::kSymbolFont;
    Rgb colour = palette::kDark;  // for a monochrome font
    double share = 0.55;
    double x = 0.5, y = 0.5, turn = 0;
    bool bold = false;
};

struct Symbol {
    std::string fileName;
    int width = 0, height = 0;  // in points
    Face face;                  // empty for none
    std::vector<Glyph> glyphs;  // in the order they are drawn
};

// ---- faces ----

void fillAndRim(cairo_t* cr, Rgb fill, Rgb rim, double line) {
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, rim.r, rim.g, rim.b);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A round button's face filling the picture (an oval where the button is not square).
Face disc(Rgb fill, Rgb rim) {
    return [=](cairo_t* cr, double width, double height) {
        const double line = std::min(width, height) / 14.0;
        cairo_save(cr);
        cairo_translate(cr, width / 2, height / 2);
        cairo_scale(cr, (width - line) / 2, (height - line) / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        fillAndRim(cr, fill, rim, line);
    };
}

// A price tag lying on its side: pointed on the left, with the hole for its string there.
Face tag(Rgb fill, Rgb rim) {
    return [=](cairo_t* cr, double width, double height) {
        const double line = height / 20.0, inset = line, point = height * 0.42, radius = height / 8;
        const double top = inset, bottom = height - inset, left = inset, right = width - inset, middle = height / 2;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, left, middle);
        cairo_line_to(cr, left + point, top);
        cairo_arc(cr, right - radius, top + radius, radius, -kPi / 2, 0);
        cairo_arc(cr, right - radius, bottom - radius, radius, 0, kPi / 2);
        cairo_line_to(cr, left + point, bottom);
        cairo_close_path(cr);
        // The hole goes through the tag: drawn the other way round, the even-odd fill leaves it out.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, left + point * 0.62, middle, height * 0.07, 2 * kPi, 0);
        cairo_close_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillAndRim(cr, fill, rim, line);
    };
}

// A stamp's starburst of `points` rays filling the picture.
Face starburst(Rgb fill, Rgb rim, int points = 14) {
    return [=](cairo_t* cr, double width, double height) {
        const double line = std::min(width, height) / 30.0;
        const double outer = std::min(width, height) / 2 - line, inner = outer * 0.8;
        cairo_new_sub_path(cr);
        for (int i = 0; i < 2 * points; ++i) {
            const double radius = i % 2 == 0 ? outer : inner, angle = kPi * i / points - kPi / 2;
            cairo_line_to(cr, width / 2 + radius * std::cos(angle), height / 2 + radius * std::sin(angle));
        }
        cairo_close_path(cr);
        fillAndRim(cr, fill, rim, line);
    };
}

// A capsule filling the picture: a switch's track, a count's bubble.
Face pill(Rgb fill, Rgb rim) {
    return [=](cairo_t* cr, double width, double height) {
        const double line = height / 12.0;
        art::roundedRectangle(cr, line / 2, line / 2, width - line, height - line, (height - line) / 2);
        fillAndRim(cr, fill, rim, line);
    };
}

// A photograph's frame lying over the picture it holds: a band `band` (a share of the
// width) round the picture between two rims, the middle left open, and a dark photo corner
// holding each corner of the picture.
Face photoFrame(double band) {
    return [=](cairo_t* cr, double width, double height) {
        const double inset = band * width, line = inset / 4, corner = 3 * inset;
        art::roundedRectangle(cr, line / 2, line / 2, width - line, height - line, inset);
        cairo_rectangle(cr, inset, inset, width - 2 * inset, height - 2 * inset);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillAndRim(cr, palette::kPanel, palette::kPanelEdge, line);
        const double left = inset, right = width - inset, top = inset, bottom = height - inset;
        for (const auto& [x, y, dx, dy] : {std::array{left, top, 1.0, 1.0}, std::array{right, top, -1.0, 1.0},
                                           std::array{left, bottom, 1.0, -1.0}, std::array{right, bottom, -1.0, -1.0}}) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + dx * corner, y);
            cairo_line_to(cr, x, y + dy * corner);
            cairo_close_path(cr);
        }
        cairo_set_source_rgb(cr, palette::kDark.r, palette::kDark.g, palette::kDark.b);
        cairo_fill(cr);
    };
}

// A panel filling the picture, gently rounded: a card under an item or a price, a frame round a
// list.
Face panel(Rgb fill, Rgb rim) {
    return [=](cairo_t* cr, double width, double height) {
        const double side = std::min(width, height), line = std::max(side / 70.0, 1.5);
        art::roundedRectangle(cr, line / 2, line / 2, width - line, height - line, std::max(side / 10.0, 2 * line));
        fillAndRim(cr, fill, rim, line);
    };
}

// The face with a white seam stitched just inside its rim, as on a sewn-on badge.
Face stitched(Face face) {
    return [=](cairo_t* cr, double width, double height) {
        face(cr, width, height);
        const double side = std::min(width, height), inset = side / 10, dash = side / 20;
        art::roundedRectangle(cr, inset, inset, width - 2 * inset, height - 2 * inset, side / 14);
        cairo_set_dash(cr, &dash, 1, 0);
        cairo_set_line_width(cr, side / 40);
        cairo_set_source_rgba(cr, palette::kLight.r, palette::kLight.g, palette::kLight.b, 0.8);
        cairo_stroke(cr);
    };
}

// A red line struck through an old price from its lower left to its upper right (or straight
// across a picture too low for a slant), edged in white so it reads over the figures; the rest
// left clear for the price to show through.
Face strike() {
    return [](cairo_t* cr, double width, double height) {
        const bool flat = height < width / 8;
        const double line = flat ? height / 2 : height / 8;
        const double x0 = 1.2 * line, x1 = width - 1.2 * line;
        const double y0 = flat ? height / 2 : height * 0.8, y1 = flat ? height / 2 : height * 0.2;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (const auto& [colour, thickness] : {std::pair{palette::kLight, flat ? height - 1 : 2.2 * line}, std::pair{palette::kAlert, line}}) {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
            cairo_set_line_width(cr, thickness);
            cairo_stroke(cr);
        }
    };
}

// ---- the table ----

// FontAwesome 4.7's code points.
constexpr const char* kTimes = "\uF00D";
constexpr const char* kCheck = "\uF00C";
constexpr const char* kRotateRight = "\uF01E";
constexpr const char* kUndo = "\uF0E2";
constexpr const char* kChevronLeft = "\uF053";
constexpr const char* kArrowLeft = "\uF060";
constexpr const char* kArrowRight = "\uF061";
constexpr const char* kArrowUp = "\uF062";
constexpr const char* kPencil = "\uF040";
constexpr const char* kCircle = "\uF111";
constexpr const char* kCheckCircle = "\uF058";
constexpr const char* kUser = "\uF007";
constexpr const char* kStar = "\uF005";
constexpr const char* kStarOutline = "\uF006";
constexpr const char* kTagGlyph = "\uF02B";
constexpr const char* kClock = "\uF017";
constexpr const char* kHourglassStart = "\uF251";
constexpr const char* kHourglassHalf = "\uF252";
constexpr const char* kHourglassEnd = "\uF253";

Glyph emoji(const char* text, double share, double x = 0.5, double y = 0.5, double turn = 0) {
    Glyph glyph;
    glyph.text = text;
    glyph.font = art::kColourFont;
    glyph.share = share;
    glyph.x = x;
    glyph.y = y;
    glyph.turn = turn;
    return glyph;
}

Glyph symbol(const char* text, Rgb colour, double share, double x = 0.5, double y = 0.5, double turn = 0) {
    Glyph glyph;
    glyph.text = text;
    glyph.colour = colour;
    glyph.share = share;
    glyph.x = x;
    glyph.y = y;
    glyph.turn = turn;
    return glyph;
}

Glyph text(std::string words, Rgb colour, double share, double x = 0.5, double y = 0.5) {
    Glyph glyph;
    glyph.text = std::move(words);
    glyph.font = art::kTextFont;
    glyph.bold = true;
    glyph.colour = colour;
    glyph.share = share;
    glyph.x = x;
    glyph.y = y;
    return glyph;
}

// The buttons that close a page or a dialog, go back and end editing, and the arrow pointing
// at a new quest. Sized for the pages' 44-point buttons; the dialogs' 30-point ones take them
// smaller.
void addControls(std::vector<Symbol>& out) {
    out.push_back({"close_button.png", 44, 44, disc(palette::kAlert, palette::kAlertEdge), {symbol(kTimes, palette::kLight, 0.5)}});
    out.push_back({"back_button.png", 44, 44, disc(palette::kPlate, palette::kPlateEdge), {symbol(kChevronLeft, palette::kDark, 0.5, 0.46)}});
    // The friends list's header writes its title in the middle: the check keeps to the left.
    out.push_back({"DoneBtn.png", 76, 28, art::roundedFace(palette::kReadyPlate, palette::kReadyPlateEdge),
                   {symbol(kCheck, palette::kLight, 0.6, 0.15)}});
    out.push_back({"EditBtn.png", 76, 28, art::plate(), {symbol(kPencil, palette::kDark, 0.6, 0.15)}});
    // They stand right of the quest button, pointing at it: a new quest's, and one that moved on.
    out.push_back({"new_quest_arrow.png", 32, 32, disc(palette::kAlert, palette::kAlertEdge), {symbol(kArrowLeft, palette::kLight, 0.55)}});
    out.push_back({"progress_quest_arrow.png", 32, 32, disc(palette::kGold, palette::kGoldEdge), {symbol(kArrowLeft, palette::kDark, 0.55)}});
    // The game screen's tool menu tab (30 x 40) and the shop's pointers (30 to 40 points).
    out.push_back({"left_arrow.png", 40, 40, disc(palette::kPlate, palette::kPlateEdge), {symbol(kArrowLeft, palette::kDark, 0.55)}});
    out.push_back({"right_arrow.png", 40, 40, disc(palette::kPlate, palette::kPlateEdge), {symbol(kArrowRight, palette::kDark, 0.55)}});
    // The settings' switches (80 x 24): the knob at the end the state says, the other end
    // marked with what that state means.
    const double knob = 1 - 0.5 * 24 / 80;  // its centre, the track's end cap's
    out.push_back({"btn_toggle_on.png", 80, 24, pill(palette::kReadyPlate, palette::kReadyPlateEdge),
                   {symbol(kCheck, palette::kLight, 0.55, 0.35), symbol(kCircle, palette::kReadyPlateEdge, 0.82, knob),
                    symbol(kCircle, palette::kLight, 0.68, knob)}});
    out.push_back({"btn_toggle_off.png", 80, 24, pill(palette::kInset, palette::kPanelEdge),
                   {symbol(kTimes, palette::kDark, 0.5, 0.65), symbol(kCircle, palette::kPanelEdge, 0.82, 1 - knob),
                    symbol(kCircle, palette::kLight, 0.68, 1 - knob)}});
    // A creature card's turn to its back page, where its story is, and back to its front (18
    // points); a recipient's tick box (40), which writes its tick over it.
    out.push_back({"card_turn_arrow.png", 18, 18, disc(palette::kBlue, palette::kBlueEdge), {symbol(kRotateRight, palette::kLight, 0.6)}});
    out.push_back({"card_turn_back_arrow.png", 18, 18, disc(palette::kBlue, palette::kBlueEdge), {symbol(kUndo, palette::kLight, 0.6)}});
    // The arrow after a player's name in the social rows (16 points): the name leads to the player's board.
    out.push_back({"name_link_arrow.png", 16, 16, disc(palette::kBlue, palette::kBlueEdge), {symbol(kArrowRight, palette::kLight, 0.6)}});
    out.push_back({"tick_box.png", 40, 40, art::roundedFace({0.95, 0.95, 0.95}, palette::kPanelEdge), {}});
    // A promotion's count of news (28 x 20): the button writes the number over it.
    out.push_back({"message_bubble.png", 28, 20, pill(palette::kAlert, palette::kLight), {}});
    // The frame round a screenshot (252 x 172), over the 240 x 160 picture six points inside it.
    out.push_back({"camera_frame_overlay.png", 252, 172, photoFrame(6.0 / 252), {}});
    // The building upgrade's row of steps (24 points each): a step to come and one reached, the
    // step that upgrades the building an arrow over them; the category's unlock badge.
    out.push_back({"upgrade_progress_dot_empty.png", 24, 24, disc(palette::kInset, palette::kPanelEdge), {}});
    out.push_back({"upgrade_progress_dot_fill.png", 24, 24, disc(palette::kReadyPlate, palette::kReadyPlateEdge), {}});
    out.push_back({"upgrade_progress_upgrade_empty.png", 24, 24, disc(palette::kInset, palette::kPanelEdge),
                   {symbol(kArrowUp, palette::kPanelEdge, 0.55)}});
    out.push_back({"upgrade_progress_upgrade_fill.png", 24, 24, disc(palette::kReadyPlate, palette::kReadyPlateEdge),
                   {symbol(kArrowUp, palette::kLight, 0.55)}});
    out.push_back({"upgrade_progress_dot_active.png", 24, 24, disc(palette::kGold, palette::kGoldEdge), {symbol(kStar, palette::kDark, 0.55)}});
    // The prize wheel's line between two wedges (4 points across, stretched along a radius):
    // light in its middle, darker at its sides.
    out.push_back({"wedge_edge.png", 4, 64,
                   [](cairo_t* cr, double width, double height) {
                       cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, width, 0);
                       cairo_pattern_add_color_stop_rgb(across, 0, palette::kPanelEdge.r, palette::kPanelEdge.g, palette::kPanelEdge.b);
                       cairo_pattern_add_color_stop_rgb(across, 0.5, palette::kLight.r, palette::kLight.g, palette::kLight.b);
                       cairo_pattern_add_color_stop_rgb(across, 1, palette::kPanelEdge.r, palette::kPanelEdge.g, palette::kPanelEdge.b);
                       cairo_rectangle(cr, 0, 0, width, height);
                       cairo_set_source(cr, across);
                       cairo_fill(cr);
                       cairo_pattern_destroy(across);
                   },
                   {}});
}

// The crate result's badge of each rarity the dialog names (1 good, 2 great, 3 super, 4 rare).
void addRarityBadges(std::vector<Symbol>& out) {
    const std::pair<Rgb, Rgb> faces[] = {{palette::kPlate, palette::kPlateEdge},
                                          {palette::kReadyPlate, palette::kReadyPlateEdge},
                                          {palette::kBlue, palette::kBlueEdge},
                                          {palette::kGold, palette::kGoldEdge}};
    for (int rarity = 1; rarity <= 4; ++rarity) {
        const auto& [fill, rim] = faces[rarity - 1];
        const Rgb star = rarity == 1 || rarity == 4 ? palette::kDark : palette::kLight;
        out.push_back({"crate_rarity_badge_" + std::to_string(rarity) + ".png", 30, 30, disc(fill, rim), {symbol(kStar, star, 0.6)}});
    }
}

// The sale dialog's tag of a notice's discount, any whole percentage.
void addSaleTags(std::vector<Symbol>& out) {
    for (int percent = 1; percent <= 99; ++percent) {
        const std::string shown = std::to_string(percent) + "%";
        out.push_back({"dialog_sale_tag_" + std::to_string(percent) + ".png", 90, 70, tag(palette::kAlert, palette::kAlertEdge),
                       {text(shown, palette::kLight, percent < 10 ? 0.6 : 0.78, 0.58)}});
    }
}

// The shop banner's stamps: a featured item, one on sale, one for a limited time.
void addStamps(std::vector<Symbol>& out) {
    out.push_back({"offer_valuepack_new_tag.png", 60, 60, starburst(palette::kBlue, palette::kBlueEdge), {text("NEW", palette::kLight, 0.56)}});
    out.push_back(
        {"offer_valuepack_sale_tag.png", 60, 60, starburst(palette::kAlert, palette::kAlertEdge), {symbol(kTagGlyph, palette::kLight, 0.46)}});
    out.push_back(
        {"offer_valuepack_limited_tag.png", 60, 60, starburst(palette::kGold, palette::kGoldEdge), {symbol(kClock, palette::kDark, 0.46)}});
}

// The combat page's special attack of each of the world's traits, by its particle prefix.
// The page writes the trait's name in the middle, so the trait's sign sits in two corners.
void addAttackButtons(std::vector<Symbol>& out) {
    const struct {
        const char* prefix;
        const char* sign;
        Rgb fill, rim;
    } traits[] = {{"leaf", "\U0001F343", palette::kReadyPlateEdge, palette::kDark},  // leaves in the wind
                  {"flame", "\U0001F525", palette::kAlertEdge, palette::kDark}};         // fire
    // Deep faces: the page's title is white, and the signs are bright.
    for (const auto& trait : traits)
        out.push_back({std::string("btn_combat_attackSpecial_trait_") + trait.prefix + ".png", 100, 70,
                       art::roundedFace(trait.fill, trait.rim),
                       {emoji(trait.sign, 0.38, 0.15, 0.25, -15), emoji(trait.sign, 0.38, 0.85, 0.75, 15)}});
}

// The guides who speak in the dialogs, by the number the code names them with, and what
// each holds up beside them.
const struct {
    const char* number;
    const char* figure;
    const char* sign;
} kGuides[] = {
    {"01", "\U0001F9D1\u200D\U0001F33E", "\U0001F331"},  // the keeper, a farmer, with a seedling
    {"02", "\U0001F9D9", "\U0001F9ED"},                  // the adventures' mage, with a compass
    {"04", "\U0001F9D1\u200D\U0001F527", "\U0001F528"},  // the builder, with a hammer
    {"11", "\U0001F9DD", "\U0001F343"},                  // the second valley's elf, with leaves
};

// Each guide standing in a dialog's guide view (70 x 110) and its face on a quest button's
// plate (48 x 48); the keeper once more with sparkles in the naming dialogs, and the dragon
// of the food store asking for its meal.
void addGuides(std::vector<Symbol>& out) {
    for (const auto& guide : kGuides) {
        const std::string stem = std::string("guide_") + guide.number;
        out.push_back({stem + "_popup.png", 70, 110, {}, {emoji(guide.figure, 0.95, 0.5, 0.6), emoji(guide.sign, 0.36, 0.8, 0.16)}});
        out.push_back({stem + "_thumb.png", 48, 48, art::plate(), {emoji(guide.figure, 0.68)}});
    }
    out.push_back({"guide_01_special.png", 70, 110, {}, {emoji(kGuides[0].figure, 0.95, 0.5, 0.6), emoji("\u2728", 0.36, 0.8, 0.16)}});
    out.push_back({"guide_buy_food.png", 40, 44, {}, {emoji("\U0001F432", 0.82, 0.44, 0.42), emoji("\U0001F356", 0.46, 0.74, 0.78)}});
}

// The waiting panel's animations, each of the ten frames the panel plays at most (80 points,
// the panel's frame view): sand running through an hourglass that then turns over, a pick
// swinging, a compass turning, and the map of the way to the second valley bobbing.
constexpr int kAnimationFrames = 10;

std::string frameName(const std::string& stem, int frame) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", frame);
    return stem + "_animation_" + number + ".png";
}

void addAnimations(std::vector<Symbol>& out) {
    for (int i = 0; i < kAnimationFrames; ++i) {
        const int frame = i + 1;
        // Full at the top, half, run out; then turning half-way round, where it looks full again.
        const char* hourglass = i == 0 ? kHourglassStart : i == 1 ? kHourglassHalf : kHourglassEnd;
        const double overturn = i < 2 ? 0 : 180.0 * (i - 2) / 8;
        out.push_back({frameName("processing", frame), 80, 80, art::plate(), {symbol(hourglass, palette::kDark, 0.6, 0.5, 0.5, overturn)}});
        // Raised back, then the blow, with a spark where it lands: the pick turns about its grip.
        const double swing[kAnimationFrames] = {6, 18, 30, 40, 26, 12, -10, -28, -40, -20};
        const double grip = 0.7, reach = 0.2 * std::sqrt(2.0), angle = (-135 + swing[i]) * kPi / 180;
        std::vector<Glyph> pick{emoji("\u26CF", 0.6, grip + reach * std::cos(angle), grip + reach * std::sin(angle), swing[i])};
        if (i == 8) pick.push_back(emoji("\U0001F4A5", 0.28, 0.15, 0.74));
        out.push_back({frameName("mine_process", frame), 80, 80, art::roundedFace(palette::kInset, palette::kPanelEdge), pick});
        out.push_back({frameName("travel", frame), 80, 80, art::roundedFace(palette::kBlue, palette::kBlueEdge),
                       {emoji("\U0001F9ED", 0.6, 0.5, 0.5, 360.0 * i / kAnimationFrames)}});
        const double phase = 2 * kPi * i / kAnimationFrames;
        out.push_back({frameName("vurira_travel", frame), 80, 80, art::readyPlate(),
                       {emoji("\U0001F5FA", 0.6, 0.5, 0.5 - 0.1 * std::sin(phase / 2), 10 * std::sin(phase))}});
    }
}

// The stage event's grand prize sparkles over the spinning starburst (200 points, the dialog's
// sparkle view): four-pointed stars twinkling in turn, each growing and fading away.
constexpr int kSparkleFrames = 12;

void addSparkles(std::vector<Symbol>& out) {
    const struct {
        double x, y, size, phase;
    } stars[] = {{0.22, 0.26, 0.3, 0.0}, {0.78, 0.2, 0.24, 0.35}, {0.82, 0.7, 0.32, 0.7},
                 {0.26, 0.78, 0.24, 0.15}, {0.52, 0.12, 0.18, 0.55}, {0.56, 0.88, 0.2, 0.85}};
    for (int i = 0; i < kSparkleFrames; ++i) {
        std::vector<Glyph> glyphs;
        for (const auto& star : stars) {
            const double t = std::fmod(static_cast<double>(i) / kSparkleFrames + star.phase, 1.0);
            const double grown = std::sin(kPi * t);  // 0 when it comes and goes, 1 half-way
            if (grown < 0.15) continue;
            // A dark gold rim keeps it seen over the golden starburst.
            for (const auto& [colour, size] : {std::pair{palette::kGoldEdge, 1.3}, std::pair{palette::kLight, 1.0}}) {
                Glyph glyph = text("\u2726", colour, star.size * grown * size, star.x, star.y);
                glyph.bold = false;
                glyph.turn = 45 * t;
                glyphs.push_back(glyph);
            }
        }
        out.push_back({"stageevent_sparkle_" + std::to_string(i + 1) + ".png", 200, 200, {}, glyphs});
    }
}

// Each avatar's picture on the profile and in the keeper choice (80 points), its face on a
// plate, and the choice's picture of the chosen avatar: the face on a gold plate in a broad
// rim, a check in its corner; the social lists' picture of a player
// of no known avatar, the default avatar's face; and the leaderboard's of a player with no
// picture of their own (42 points).
void addAvatars(std::vector<Symbol>& out) {
    const Face chosen = [](cairo_t* cr, double width, double height) {
        art::roundedFace(palette::kGold, palette::kGoldEdge, std::min(width, height) / 10)(cr, width, height);
    };
    for (const AvatarFace& avatar : kAvatarFaces) {
        out.push_back({std::string("avatar_") + avatar.name + ".png", 80, 80, art::plate(), {emoji(avatar.glyph, 0.7)}});
        out.push_back({std::string("avatar_") + avatar.name + "_selected.png", 80, 80, chosen,
                       {emoji(avatar.glyph, 0.62), symbol(kCircle, palette::kLight, 0.3, 0.8, 0.8),
                        symbol(kCheckCircle, palette::kReadyPlateEdge, 0.26, 0.8, 0.8)}});
    }
    const auto fallback = std::find_if(std::begin(kAvatarFaces), std::end(kAvatarFaces),
                                       [](const AvatarFace& avatar) { return std::string_view(avatar.name) == "male_1"; });
    out.push_back({"avatar_1_thumb.png", 48, 48, art::plate(), {emoji(fallback->glyph, 0.68)}});
    out.push_back({"zozi_profile_pink.png", 42, 42, art::roundedFace(palette::kPink, palette::kPinkEdge),
                   {symbol(kUser, palette::kLight, 0.62, 0.5, 0.54)}});
}

// The ratings' hearts and stars, the achievements' stage stars and the album's stars for a
// creature's forms, at each size the interface files lay them out: a filled star over the
// album's empty one for each form reached. Check marks on what is done, the lock opened
// over an unlocked craft, and the lock over what is not unlocked yet.
void addMarks(std::vector<Symbol>& out) {
    for (const int side : {14, 36}) {
        out.push_back({"heart_" + std::to_string(side) + ".png", side, side, {}, {emoji("\u2764\uFE0F", 0.92)}});
        out.push_back({"star_" + std::to_string(side) + ".png", side, side, {}, {emoji("\u2B50", 0.95)}});
    }
    out.push_back({"star_22.png", 22, 22, {}, {emoji("\u2B50", 0.95)}});
    out.push_back({"star_empty_22.png", 22, 22, {}, {symbol(kStar, palette::kInset, 0.9), symbol(kStarOutline, palette::kPanelEdge, 0.9)}});
    for (const int side : {18, 24, 30, 40}) out.push_back({"check_" + std::to_string(side) + ".png", side, side, {}, {emoji("\u2705", 0.92)}});
    out.push_back({"unlock_badge.png", 16, 16, disc(palette::kGold, palette::kGoldEdge), {emoji("\U0001F513", 0.7)}});
    for (const int side : {18, 30})
        out.push_back({"lock_" + std::to_string(side) + ".png", side, side, disc(palette::kGold, palette::kGoldEdge), {emoji("\U0001F512", 0.62)}});
}

// A market tile's sale tag, the shop's tags of a new item and of one for a limited time, and
// the strike through a tile's old price (laid over the price's 46 x 16
// label); the sale dialog's slash through the old cost and the plate under its discount and
// new price, both written in white.
void addSaleMarks(std::vector<Symbol>& out) {
    out.push_back({"market_sale_tag.png", 42, 22, tag(palette::kAlert, palette::kAlertEdge), {text("SALE", palette::kLight, 1.15, 0.6)}});
    out.push_back({"market_new_tag.png", 42, 22, tag(palette::kBlue, palette::kBlueEdge), {text("NEW", palette::kLight, 1.15, 0.6)}});
    out.push_back({"market_limited_tag.png", 42, 22, tag(palette::kGold, palette::kGoldEdge), {symbol(kClock, palette::kDark, 0.7, 0.6)}});
    out.push_back({"sale_strikethrough.png", 46, 16, strike(), {}});
    out.push_back({"price_slash.png", 86, 4, strike(), {}});
    out.push_back({"sale_price_plate.png", 110, 60, stitched(panel(palette::kAlert, palette::kAlertEdge)), {}});
}

// The quest list's stamps: on a quest that has just moved on, an arrow up on a green pill; on
// a featured quest a star, on a daily one a clock.
void addQuestStamps(std::vector<Symbol>& out) {
    out.push_back({"quest_progress_stamp.png", 60, 12, pill(palette::kReadyPlate, palette::kReadyPlateEdge), {symbol(kArrowUp, palette::kLight, 0.7)}});
    out.push_back({"quest_featured_stamp.png", 20, 20, disc(palette::kGold, palette::kGoldEdge), {symbol(kStar, palette::kDark, 0.6)}});
    out.push_back({"quest_daily_stamp.png", 20, 20, disc(palette::kBlue, palette::kBlueEdge), {symbol(kClock, palette::kLight, 0.6)}});
}

// Pointers: the stage event's marker over the end of its fill, the arrows by the quest
// illustration's speaker pointing at what they say, and the silo's marker of how full it is,
// pointing at the stored items.
void addPointers(std::vector<Symbol>& out) {
    out.push_back({"stageevent_progress_arrow.png", 10, 8, art::arrow(art::Pointing::Down), {}});
    out.push_back({"quest_speaker_arrow_right.png", 20, 20, art::arrow(art::Pointing::Right), {}});
    out.push_back({"quest_speaker_arrow_left.png", 20, 20, art::arrow(art::Pointing::Left), {}});
    out.push_back({"silo_capacity_marker.png", 24, 20, art::arrow(art::Pointing::Left), {}});
}

// Currencies where a dialog shows them larger than the bundle's 24-point icons: the visit
// bonus's experience and energy and the campaign level's energy by its start button (30
// points) and what a pack holds (50); and the rune the collection's summoning spins.
void addLargeIcons(std::vector<Symbol>& out) {
    out.push_back({"exp_medium.png", 30, 30, {}, {emoji("\u2B50", 0.9)}});
    out.push_back({"energy_medium.png", 30, 30, {}, {emoji("\U0001F50B", 0.9)}});
    out.push_back({"coins_large.png", 50, 50, {}, {emoji("\U0001FA99", 0.9)}});
    out.push_back({"gem_large.png", 50, 50, {}, {emoji("\U0001F48E", 0.9)}});
    out.push_back({"collection_summon_rune.png", 120, 120, disc(palette::kBlue, palette::kBlueEdge),
                   {text("\u2735", palette::kGoldEdge, 0.76), text("\u2735", palette::kGold, 0.7)}});  // a pinwheel star
}

// Panels laid under what a dialog writes: the plate under a notice's cost, the mystery box's
// extras (three of them, or more), and the creature picker's frame round its list, on the
// phone and on the tablet.
void addPanels(std::vector<Symbol>& out) {
    out.push_back({"notice_cost_plate.png", 120, 28, pill(palette::kPlate, palette::kPlateEdge), {}});
    out.push_back({"mystery_box_panel_small.png", 200, 100, panel(palette::kPanel, palette::kPanelEdge), {}});
    out.push_back({"mystery_box_panel_large.png", 200, 150, panel(palette::kPanel, palette::kPanelEdge), {}});
    // Dark wood, so the list's light rows stand out on it and its end shows.
    out.push_back({"creature_select_frame.png", 292, 278, panel(palette::kPanelEdge, palette::kDark), {}});
    out.push_back({"creature_select_frame_large.png", 520, 520, panel(palette::kPanelEdge, palette::kDark), {}});
}

std::vector<Symbol> symbols() {
    std::vector<Symbol> out;
    addControls(out);
    addRarityBadges(out);
    addSaleTags(out);
    addStamps(out);
    addAttackButtons(out);
    addGuides(out);
    addAvatars(out);
    addAnimations(out);
    addSparkles(out);
    addMarks(out);
    addSaleMarks(out);
    addQuestStamps(out);
    addPointers(out);
    addLargeIcons(out);
    addPanels(out);
    return out;
}

// ---- drawing ----

// The glyph alone in a square of its own at its size in a `width` x `height` pixel picture.
Surface drawGlyph(const Symbol& owner, const Glyph& glyph, double width, double height, std::string& error) {
    constexpr double kInk = 0.9;  // of the square: room for the edges' antialiasing
    art::Picture alone;
    alone.fileName = owner.fileName;
    alone.width = alone.height = std::max(1, static_cast<int>(std::lround(glyph.share * std::min(width, height) / kInk)));
    alone.glyph = glyph.text;
    alone.glyphShare = kInk;
    alone.font = glyph.font;
    alone.glyphColour = glyph.colour;
    alone.bold = glyph.bold;
    return Surface(art::drawPicture(alone, 1, error), cairo_surface_destroy);
}

bool writeSymbol(const Symbol& symbol, const std::string& folder, std::string& error) {
    for (const int scale : {1, 2}) {
        const double width = symbol.width * scale, height = symbol.height * scale;
        std::vector<std::pair<const Glyph*, Surface>> drawn;
        for (const Glyph& glyph : symbol.glyphs) {
            Surface surface = drawGlyph(symbol, glyph, width, height, error);
            if (!surface) return false;
            drawn.emplace_back(&glyph, std::move(surface));
        }
        art::Picture picture;
        picture.fileName = symbol.fileName;
        picture.width = symbol.width;
        picture.height = symbol.height;
        picture.face = [&](cairo_t* cr, double w, double h) {
            if (symbol.face) {
                cairo_save(cr);
                symbol.face(cr, w, h);
                cairo_restore(cr);
            }
            for (const auto& layer : drawn) {
                const Glyph& glyph = *layer.first;
                const double side = cairo_image_surface_get_width(layer.second.get());
                cairo_save(cr);
                cairo_translate(cr, glyph.x * w, glyph.y * h);
                cairo_rotate(cr, glyph.turn * kPi / 180);
                cairo_set_source_surface(cr, layer.second.get(), -side / 2, -side / 2);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        };
        if (!art::writePicture(picture, folder, error, {scale})) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> symbolArtFiles() {
    std::vector<std::string> names;
    for (const Symbol& symbol : symbols()) names.push_back(symbol.fileName);
    return names;
}

bool writeSymbolArt(const std::string& folder, std::string& error) {
    for (const Symbol& symbol : symbols())
        if (!writeSymbol(symbol, folder, error)) return false;
    return true;
}
