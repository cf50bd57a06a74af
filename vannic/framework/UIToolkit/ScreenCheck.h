#pragma once
// What a player sees, checked on the window's views and the frame just drawn of them. Each
// finding is one line, "screen: CLASS.outlet KIND: detail", where CLASS is the page, dialog or
// view whose interface file holds the view (its owner) and outlet the name the file gives it
// (else its class and place among the owner's views of that class, "UILabel-2"). The kinds:
//   contrast     a shown text below 3:1 against the pixels drawn under its glyphs
//   cut          a shown text cut short (an ellipsis, or glyphs past its frame or past a
//                view above it that clips, or partly under a bar or panel drawn in front of
//                it), unless the label shrinks it to fit
//   overlap      a shown text over another, or over a picture of a thing (an item, a
//                creature, a currency), or a shown control partly under another view that
//                a finger meets first there (a menu over a row of buttons)
//   outside      a page, a dialog or a shown control reaching past the window
//   trapped      the page or dialog in front with no way out a finger can reach
//   placeholder  a shown text with "(null)", a format's "%@", "%d" or "%s", a string key
//                ("S_...") or a name in square brackets
//   faceless     a control a finger can reach (a disabled one that draws a fill too) that
//                does not show it is one: a titled button whose face (a picture behind its
//                title, or a fill) does not stand 3:1 apart from what lies round it, unless
//                it is a tab showing its choice by a look of its own or a name linked by its
//                arrow just after it; an untitled one with no picture and no fill apart
//                (unless laid over texts or pictures it shows); an untitled close or back
//                without a cross or an arrow
//   flat         a shown picture of one colour, a picture view that fills itself from
//                content shown with nothing in it, a price (a bare number a price's, a
//                cost's or a currency's view shows, or a buy button's title) with no
//                currency's picture beside it, or a tag, badge, stamp or lock made a plain
//                coloured view and shown with no text or picture
// The rules are a table: a later kind is a row of it. The census of interface files measures
// texts, glyphs and frames with the same functions.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIGeometry.h"

class UIColor;
class UIImage;
class UIImageView;
class UILabel;
class UIView;
class UIWindow;

namespace ScreenCheck {

struct Finding {
    std::string view;  // CLASS.outlet
    std::string kind;
    std::string detail;
    // "screen: CLASS.outlet KIND: detail"
    std::string line() const;
};

// A drawn frame: straight RGBA rows from the top, `scale` pixels a point.
struct Frame {
    int width = 0, height = 0;
    double scale = 1;
    const uint8_t* rgba = nullptr;
    Rgba8 pixel(int x, int y) const;
};

// Every finding on the window's views as the frame shows them, each once.
std::vector<Finding> check(UIWindow& window, const Frame& frame);
// The classes of the pages, dialogs and other views from interface files the window shows,
// back to front, each once.
std::vector<std::string> classesShown(UIWindow& window);

// Whether a picture view shows a thing a text must not lie on (an item, a creature, a
// currency), as the name its interface file gives it says ("itemImageView", "costImage").
bool showsThing(const UIImageView& picture);

// What ends a page or dialog other than a tap, by its class (and a view it shows): the
// event; nil for one a finger must leave.
const char* endingEvent(const UIView& screen);

// ---- the measures the census shares ----

constexpr double kLeastContrast = 3;  // WCAG's least for large text and controls' parts

// Where a label's text does not fit, as the label draws it: one line at its font (shrunk
// as far as the label lets it when it shrinks to fit), or wrapped within its width over as
// many lines as it allows; empty when it fits. A text the label draws with an ellipsis does
// not fit, however little it lacks.
std::string textOverflow(const UILabel& label);

// WCAG's relative luminance of an sRGB colour (channels 0-1), and the ratio of two.
double luminance(double r, double g, double b);
double contrastRatio(double a, double b);
std::string colourName(double r, double g, double b);

// A text's glyphs against what lies under them over an area of pixels: a pixel where
// `glyphs` (the views drawn with every text in a marking ink) differs from `under` (drawn
// with every text in clear ink) is a glyph's; the ink over what lies under it, as the ink's
// alpha lets it show, against that. The median pixel's ratio stands for the text. Nothing
// when no glyph lies over an opaque pixel.
struct TextContrast {
    double ratio;
    double r, g, b;  // what lies under the median glyph pixel
};
using PixelAt = std::function<Rgba8(int x, int y)>;
std::optional<TextContrast> glyphContrast(const UIColor& ink, double alpha, int x0, int y0, int x1, int y1, const PixelAt& glyphs,
                                          const PixelAt& under);
// The ink the glyph pass draws texts in; no view's own colour.
Rgba8 markingInk();
// Sets every text's ink to the colour (nil: back to its own), as the two passes need.
class Inks {
public:
    explicit Inks(std::vector<UILabel*> labels);
    ~Inks();
    void paint(const UIColor* colour);
    Inks(const Inks&) = delete;
    Inks& operator=(const Inks&) = delete;

private:
    struct Kept;
    std::vector<Kept> kept_;
};
// A label's ink as it draws now (its highlighted colour when highlighted), and how much of
// it shows through the views that hold it.
const UIColor& inkOf(const UILabel& label);
double shownAlpha(const UIView& view);

// Whether every pixel of a picture is alike (clear pixels counting as one colour): a
// stand-in a player sees as a flat square. False for a picture without pixels.
bool oneColour(const UIImage& image);
// Whether a picture's name calls it a close's cross or a back's arrow (close, cross, x,
// exit, back, arrow, left).
bool isGlyphPicture(const UIImage& image);

// A rectangle reaching past the bounds by more than half a point; how far, as text.
std::string pastBounds(const Rect& rect, const Rect& bounds);

}  // namespace ScreenCheck
