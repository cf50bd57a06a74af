#pragma once
// Pictures drawn at build time from packaged fonts through Pango and Cairo: a glyph of a
// colour icon font (Noto Color Emoji) or a UI glyph font over a face (a button's rounded
// plate, a card's frame, a dialog's panel), in one palette. Each is written as NAME.png at one
// pixel a point and, unless told otherwise, NAME@2x.png at two.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace art {

// The packaged colour icon font, and the UI glyph font for close, back, arrows and checks.
inline constexpr const char* kColourFont = "Noto Color Emoji";
inline constexpr const char* kSymbolFont = "FontAwesome";  // Debian's fonts-font-awesome (4.7)
// The project's text face (the platform maps the game's font names onto it).
inline constexpr const char* kTextFont = "DejaVu Sans";

struct Rgb {
    double r, g, b;
};

// The palette every face is drawn in.
namespace palette {
inline constexpr Rgb kPlate{0.96, 0.84, 0.5}, kPlateEdge{0.6, 0.45, 0.2};            // cream, brown rim
inline constexpr Rgb kReadyPlate{0.45, 0.75, 0.35}, kReadyPlateEdge{0.2, 0.45, 0.15};  // green: something is ready
// A dialog's or a card's body, in the panel colour of the interface files, and its rim.
inline constexpr Rgb kPanel{0.96, 0.9, 0.75}, kPanelEdge{0.55, 0.38, 0.2};
inline constexpr Rgb kInset{0.9, 0.82, 0.64};                                            // a well inside a panel
inline constexpr Rgb kHeader{0.42, 0.62, 0.3};                                           // a panel's title band
inline constexpr Rgb kAlert{0.85, 0.25, 0.2}, kAlertEdge{0.5, 0.1, 0.08};              // a sale tag, a failure
inline constexpr Rgb kBlue{0.3, 0.55, 0.85}, kBlueEdge{0.15, 0.3, 0.55};               // a premium button
inline constexpr Rgb kGold{0.98, 0.76, 0.18}, kGoldEdge{0.62, 0.42, 0.05};            // a medal, a half-full bar, a glow
inline constexpr Rgb kPink{0.95, 0.58, 0.72}, kPinkEdge{0.62, 0.25, 0.42};            // a default player's picture
inline constexpr Rgb kDark{0.22, 0.16, 0.12};                                            // outlines, glyphs on light faces
inline constexpr Rgb kLight{1.0, 1.0, 1.0};                                              // glyphs on dark faces
}  // namespace palette

// Draws what lies under the glyph over the whole picture, `width` x `height` pixels.
using Face = std::function<void(cairo_t* cr, double width, double height)>;

// A rectangle's path with a radius for each corner, clockwise from the top left.
void corneredRectangle(cairo_t* cr, double x, double y, double width, double height, double topLeft, double topRight,
                       double bottomRight, double bottomLeft);
// A rounded rectangle's path.
void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);
// A rounded rectangle inset by half its rim, filled and rimmed; the rim a twentieth of the
// shorter side unless given (in pixels), the corners a fifth of it.
Face roundedFace(Rgb fill, Rgb rim, double rimWidth = 0);
// A button's cream plate, and its green one for a button that says something is ready.
Face plate();
Face readyPlate();
// A face for a button over the board or whatever lies behind it: the body in a light ring in
// a dark rim, each a fourteenth of the height, so one ring or the other stands 3:1 apart from
// any ground, grass, sand, water or a dark band.
Face boardFace(Face body);
// A tutorial's pointer: a broad gold arrow in a brown rim, lighter along the picture's top as
// if lit from above, pointing the way asked.
enum class Pointing { Right, Left, Down };
Face arrow(Pointing way);

struct Picture {
    std::string fileName;  // at one pixel a point: "NAME.png"
    int width = 0, height = 0;  // in points
    std::string glyph;          // UTF-8; empty for the face alone
    Face face;                  // empty for none
    // The longer side of the glyph's drawn part, as a share of the picture's shorter side.
    double glyphShare = 0.9;
    // The centre of the glyph's drawn part, as shares of the width and the height: off the
    // middle where a title or a number stands there.
    double glyphX = 0.5, glyphY = 0.5;
    const char* font = kColourFont;
    std::optional<Rgb> glyphColour;  // a monochrome font's colour (kDark unless given)
    bool bold = false;               // for the text face
};

// "NAME.png" at `scale`: "NAME@2x.png" for 2.
std::string withScale(const std::string& fileName, int scale);

// Draws the picture at `scale` into a new surface; nullptr, with the reason, when its font
// is missing or draws nothing for its glyph.
cairo_surface_t* drawPicture(const Picture& picture, int scale, std::string& error);

// Writes the picture at each scale into the folder; false, with the reason, on the first that
// fails.
bool writePicture(const Picture& picture, const std::string& folder, std::string& error, const std::vector<int>& scales = {1, 2});
bool writePictures(const std::vector<Picture>& pictures, const std::string& folder, std::string& error,
                   const std::vector<int>& scales = {1, 2});

// A text's drawn part, in pixels from its layout's top-left, and its baseline's depth there.
struct TextInk {
    double x = 0, y = 0, width = 0, height = 0;
    double baseline = 0;
};

// The ink of the text in the font at an em of `size` pixels; false, with the reason, when the
// font is missing or draws nothing for it.
bool measureText(const std::string& text, const char* font, bool bold, double size, TextInk& ink, std::string& error);
// Draws the text with its layout's top-left at (x, y): `fill` inside a `rim` that reaches
// `outline` pixels past its strokes. False, with the reason, when the font is missing.
bool drawOutlinedText(cairo_t* cr, const std::string& text, const char* font, bool bold, double size, double x, double y,
                      double outline, Rgb fill, Rgb rim, std::string& error);
// An image surface's pixels as straight (not premultiplied) RGBA, rows from the top.
std::vector<uint8_t> straightRgba(cairo_surface_t* surface);

}  // namespace art
