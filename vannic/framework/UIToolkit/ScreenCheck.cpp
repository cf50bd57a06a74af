#include "vannic/framework/UIToolkit/ScreenCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "base/PAL/ConfigManager.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UISlider.h"
#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UITextView.h"
#include "base/platform/ui/UIView.h"
#include "base/platform/ui/UIViewController.h"
#include "base/platform/ui/UIWindow.h"
#include "base/platform/ui/ViewFinder.h"
#include "vannic/framework/UIToolkit/ButtonVariants.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/framework/UIToolkit/XibView.h"

namespace ScreenCheck {

namespace {
constexpr double kInvisible = 0.01;  // the hit test's own bound
constexpr double kSlack = 0.5;       // half a point: text that ends within it is not cut
constexpr double kOverlap = 1;       // phone points two boxes must share both ways to lie on each other
constexpr double kLeading = 0.1;     // of a line's height, above and below its glyphs' ink
constexpr int kLookAround = 6;       // pixels searched for what shows through beside a glyph

// Where a rectangle of a view lies in the window as the renderer draws it: each layer up the
// chain placed by its shown (animated) position, bounds and transform, so a pulsing or scaled
// control is judged where it shows, not at its resting frame.
Rect drawnRect(const UIView& view, const Rect& r) {
    Point p[4] = {{rectMinX(r), rectMinY(r)}, {rectMaxX(r), rectMinY(r)}, {rectMinX(r), rectMaxY(r)}, {rectMaxX(r), rectMaxY(r)}};
    for (const UIView* v = &view; v->superview(); v = v->superview()) {
        const CALayer& layer = *v->layer();
        if (layer.animationKeys().empty()) {
            for (Point& q : p) q = v->convertPointToView(q, v->superview());
            continue;
        }
        const Point position = pointFromValue(layer.presentationValueForKeyPath("position"));
        const Rect bounds = rectFromValue(layer.presentationValueForKeyPath("bounds"));
        const Point anchor = pointFromValue(layer.presentationValueForKeyPath("anchorPoint"));
        const AffineTransform t = transformFromValue(layer.presentationValueForKeyPath("transform"));
        // As the compositor: a transform it cannot draw by is left out.
        const bool drawnBy = std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
                             std::isfinite(t.tx) && std::isfinite(t.ty) && t.a * t.d - t.b * t.c != 0;
        for (Point& q : p) {
            const Point local{q.x - anchor.x * bounds.size.width - bounds.origin.x, q.y - anchor.y * bounds.size.height - bounds.origin.y};
            const Point d = drawnBy ? t.apply(local) : local;
            q = {position.x + d.x, position.y + d.y};
        }
    }
    double x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (const Point& q : p) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}
Rect drawnFrame(const UIView& view) { return drawnRect(view, view.bounds()); }

// Pages and dialogs that end by something other than a tap, and what ends them; with an
// outlet, only while the view of that name shows in it.
struct Ending {
    const char* className;
    const char* shown;
    const char* event;
};
// clang-format off
const Ending kEndings[] = {
    {"GameViewController", nullptr, "none: the board is the game's home, every page leads back to it"},
    {"MasterViewController", nullptr, "none: the root controller only holds the pages"},
    {"CombatViewController", nullptr, "the fight's end: its win or lose dialog leads off the page"},
    {"StageEventCompleteDialogView", "grandPrizeView", "the grand-prize page closes itself after 5 s"},
    {"FullScreenTransitionView", nullptr, "the doors' animation: the doors dismiss themselves once it ends"},
};
// clang-format on


std::string points(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v * 10) / 10);
    return text;
}
std::string rectText(const Rect& r) {
    return points(r.size.width) + "x" + points(r.size.height) + " at " + points(r.origin.x) + "," + points(r.origin.y);
}

Rect grown(const Rect& r, double by) { return {{r.origin.x - by, r.origin.y - by}, {r.size.width + 2 * by, r.size.height + 2 * by}}; }

bool seen(const UIView& view) { return !view.isHidden() && view.alpha() >= kInvisible; }

// The view whose controller owns it as its page's view.
const UIViewController* controllerOf(const UIView& view) {
    const UIResponder* next = view.nextResponder();
    return next && next != view.superview() ? dynamic_cast<const UIViewController*>(next) : nullptr;
}

// A page's view, a dialog or an alert: what a player leaves.
bool isScreen(const UIView& view) {
    return controllerOf(view) || dynamic_cast<const XibDialogView*>(&view) || dynamic_cast<const UIAlertView*>(&view);
}
// The page or dialog the view is part of, or the window.
const UIView* screenOf(const UIView& view) {
    const UIView* v = &view;
    while (v->superview() && !isScreen(*v)) v = v->superview();
    return v;
}
std::string screenClass(const UIView& view) {
    if (const UIViewController* page = controllerOf(view)) return page->className();
    return view.className();
}

// The view whose interface file holds this one: the nearest file view or page above it.
const UIView* ownerOf(const UIView& view) {
    const UIView* top = &view;
    for (const UIView* v = view.superview(); v; v = v->superview()) {
        if (dynamic_cast<const XibView*>(v) || controllerOf(*v)) return v;
        if (!dynamic_cast<const UIWindow*>(v)) top = v;
    }
    return top;
}

// The views an owner's file holds, in drawing order, without the insides of buttons and of
// the files it holds.
void ownedViews(const UIView& owner, const UIView& view, std::vector<const UIView*>& out) {
    for (const Ref<UIView>& sub : view.subviews()) {
        out.push_back(sub.get());
        if (dynamic_cast<const UIButton*>(sub.get()) || dynamic_cast<const XibView*>(sub.get()) || controllerOf(*sub)) continue;
        ownedViews(owner, *sub, out);
    }
}

class Names {
public:
    std::string of(const UIView& view) {
        const UIView* named = &view;
        if (auto* button = dynamic_cast<const UIButton*>(view.superview())) named = button;
        const UIView* owner = ownerOf(*named);
        const std::string cls = owner == named ? named->className() : screenClass(*owner);
        std::string outlet = outletName(*named);
        if (outlet.empty() && owner != named) {
            std::vector<const UIView*>& views = owned_[owner];
            if (views.empty()) ownedViews(*owner, *owner, views);
            size_t nth = 0;
            for (const UIView* v : views) {
                if (&v->classInfo() == &named->classInfo()) ++nth;
                if (v == named) break;
            }
            outlet = std::string(named->className()) + "-" + std::to_string(nth);
        }
        return outlet.empty() ? cls : cls + "." + outlet;
    }

private:
    std::map<const UIView*, std::vector<const UIView*>> owned_;
};

Ref<UIFont> fontOf(const UILabel& label) { return label.font() ? label.font() : UIFont::systemFontOfSize(17); }

// The font the label draws in: its own, or shrunk as far as it needs and may.
Ref<UIFont> drawnFont(const UILabel& label) {
    Ref<UIFont> font = fontOf(label);
    if (!font || !label.adjustsFontSizeToFitWidth() || label.numberOfLines() != 1) return font;
    const double smallest = label.minimumScaleFactor() > 0 ? font->pointSize() * label.minimumScaleFactor() : label.minimumFontSize();
    double used = font->pointSize();
    textSizeShrinking(label.text(), font.get(), smallest, &used, label.bounds().size.width, label.lineBreakMode());
    return used == font->pointSize() ? font : font->fontWithSize(used);
}

// The box the label's glyphs take, in its own points, where the text's alignment puts it
// (whole, as if nothing cut it).
Rect glyphBox(const UILabel& label) {
    const Ref<UIFont> font = drawnFont(label);
    const Rect b = label.bounds();
    if (!font) return b;
    Size size = textSize(label.text(), font.get());
    if (label.numberOfLines() != 1)
        size = textSize(label.text(), font.get(), {b.size.width, std::numeric_limits<double>::infinity()}, UILabel::LineBreakByWordWrapping);
    double x = b.origin.x;
    const double spare = b.size.width - size.width;
    if (label.textAlignment() == UILabel::AlignmentCenter) x += spare / 2;
    else if (label.textAlignment() == UILabel::AlignmentRight) x += spare;
    return {{x, b.origin.y + (b.size.height - size.height) / 2}, size};
}

// A shown text and where it is.
struct Text {
    UILabel* label;
    std::string name;
    Rect box;     // its glyphs, in window points
    Rect shown;   // what the views above it let show of the window
    Rect kept;    // what the clipping views above it that cannot scroll keep
};

// A shown view with what the views above it let show: of the window, of any place (what
// their clipping does wherever they are), and what they keep when the lists among them scroll.
struct Shown {
    UIView* view;
    Rect shown, clip, kept;
};

// The window's shown views in drawing order, each with the part its clipping views let show.
void collectShown(UIView& view, const Shown& above, std::vector<Shown>& out) {
    if (!seen(view)) return;
    out.push_back({&view, above.shown, above.clip, above.kept});
    Shown inner = out.back();
    if (view.clipsToBounds()) {
        const Rect frame = drawnFrame(view);
        inner.shown = rectIntersection(inner.shown, frame);
        inner.clip = rectIntersection(inner.clip, frame);
        const auto* list = dynamic_cast<const UIScrollView*>(&view);
        const bool scrolls = list && (list->contentSize().width > view.bounds().size.width + kSlack ||
                                      list->contentSize().height > view.bounds().size.height + kSlack);
        if (!scrolls) inner.kept = rectIntersection(inner.kept, frame);
    }
    for (const Ref<UIView>& sub : view.subviews()) collectShown(*sub, inner, out);
}

bool showsAnything(const Rect& r) { return !rectIsNull(r) && r.size.width > 0 && r.size.height > 0; }

// A tablet shows the phone's files scaled up by its factor: a phone point there is the
// factor's points, so what the phone allows two texts or a text and a picture to share
// scales with them.
double overlapAllowed() { return kOverlap * std::max(1.0, static_cast<double>(ConfigManager::instance().C_SCALING_FACTOR())); }

bool sharesArea(const Rect& a, const Rect& b, double least) {
    const Rect both = rectIntersection(a, b);
    return !rectIsNull(both) && both.size.width > least && both.size.height > least;
}

std::string quoted(const String& text) { return "\"" + std::string(text.view()) + "\""; }

// ---- the rules ----

struct Scene {
    UIWindow& window;
    const Frame& frame;
    std::vector<Shown> views;
    std::vector<Text> texts;
    // Texts of the screen in front whose glyphs the views drawn after them hide wholly.
    std::vector<Text> covered;
    Names names;
    // The window drawn with every text in the marking ink, and in clear ink; nil when the
    // frame is not the window's.
    Ref<GraphicsContext> glyphs, under;
};

// The pixels of a text's glyphs' box, in the frame.
struct PixelBox {
    int x0, y0, x1, y1;
};
PixelBox pixelBox(const Scene& s, const Text& t) {
    const Rect b = s.window.bounds();
    const Rect area = rectIntersection(grown(t.box, 1), t.shown);
    if (rectIsNull(area)) return {0, 0, 0, 0};
    const double k = s.frame.scale;
    return {std::max(0, static_cast<int>(std::floor((area.origin.x - b.origin.x) * k))),
            std::max(0, static_cast<int>(std::floor((area.origin.y - b.origin.y) * k))),
            std::min(s.frame.width, static_cast<int>(std::ceil((area.origin.x + area.size.width - b.origin.x) * k))),
            std::min(s.frame.height, static_cast<int>(std::ceil((area.origin.y + area.size.height - b.origin.y) * k)))};
}

Ref<GraphicsContext> drawWindow(UIWindow& window, double scale) {
    const Rect b = window.bounds();
    Ref<GraphicsContext> canvas = GraphicsContext::bitmap(b.size, scale);
    if (!canvas) return nullptr;
    canvas->translate(-b.origin.x, -b.origin.y);
    window.layer()->renderInContext(*canvas);
    return canvas;
}

// The views drawn after `back`, not holding it, that hide what lies under them with an opaque
// colour or a picture, each with the part of the window it hides.
std::vector<std::pair<const UIView*, Rect>> hidingViews(const Scene& s, const UIView& back) {
    std::vector<std::pair<const UIView*, Rect>> out;
    bool after = false;
    for (const Shown& v : s.views) {
        if (v.view == &back) {
            after = true;
            continue;
        }
        if (!after || back.isDescendantOfView(v.view)) continue;
        const auto* picture = dynamic_cast<const UIImageView*>(v.view);
        const bool opaque = (v.view->backgroundColor() && v.view->backgroundColor()->alpha() >= 0.99f) || (picture && picture->image());
        if (opaque && shownAlpha(*v.view) >= 0.99)
            out.emplace_back(v.view, rectIntersection(drawnFrame(*v.view), v.shown));
    }
    return out;
}

// Whether a view drawn after `back` (and before `front`, when given) hides all of `area`
// (window points): what lies there is not seen.
bool hiddenBehind(const Scene& s, const UIView& back, const Rect& area, const UIView* front = nullptr) {
    for (const auto& [view, hides] : hidingViews(s, back)) {
        if (view == front) break;
        if (rectContainsRect(hides, area)) return true;
    }
    return false;
}

// Draws the two passes, and keeps only the texts whose glyphs the frame shows: a text under
// a panel in front of it is no text the player sees.
void drawGlyphs(Scene& s) {
    const Rect b = s.window.bounds();
    if (s.texts.empty() || !s.frame.rgba || std::lround(b.size.width * s.frame.scale) != s.frame.width ||
        std::lround(b.size.height * s.frame.scale) != s.frame.height)
        return;
    std::vector<UILabel*> labels;
    for (const Text& t : s.texts) labels.push_back(t.label);
    {
        Inks inks(labels);
        const Rgba8 mark = markingInk();
        inks.paint(UIColor::colorWithRed(mark.r / 255.0f, mark.g / 255.0f, mark.b / 255.0f, 1).get());
        s.glyphs = drawWindow(s.window, s.frame.scale);
        inks.paint(UIColor::clearColor().get());
        s.under = drawWindow(s.window, s.frame.scale);
    }
    if (!s.glyphs || !s.under) {
        s.glyphs = s.under = nullptr;
        return;
    }
    const auto hidden = [&](const Text& t) {
        // Another text's glyphs may show in its box; its own do not.
        if (hiddenBehind(s, *t.label, rectIntersection(t.box, t.shown))) return true;
        const PixelBox p = pixelBox(s, t);
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x)
                if (!(s.glyphs->pixel(x, y) == s.under->pixel(x, y))) return false;
        return true;
    };
    std::vector<Text> seenTexts;
    for (Text& t : s.texts) (hidden(t) ? s.covered : seenTexts).push_back(std::move(t));
    s.texts = std::move(seenTexts);
}
using Findings = std::vector<Finding>;

void placeholders(Scene& s, Findings& out) {
    static const std::regex marker(R"(\(null\)|%@|%l{0,2}[dsiu]\b|\bS_[A-Z0-9_]{2,}|\[[A-Za-z_][A-Za-z_ ]*\])");
    for (const Text& t : s.texts) {
        std::smatch m;
        const std::string text(t.label->text().view());
        if (std::regex_search(text, m, marker)) out.push_back({t.name, "placeholder", quoted(t.label->text()) + " shows " + m.str()});
    }
}

// The list that scrolls the view, if one does.
const UIScrollView* scrollingList(const UIView& view) {
    for (const UIView* v = view.superview(); v; v = v->superview())
        if (const auto* list = dynamic_cast<const UIScrollView*>(v)) return list;
    return nullptr;
}

void cuts(Scene& s, Findings& out) {
    // A text view longer than it shows the rest as it scrolls, where it can.
    for (const Shown& v : s.views) {
        const auto* area = dynamic_cast<const UITextView*>(v.view);
        if (!area || area->text().isEmpty() || !area->font()) continue;
        const Size b = area->bounds().size;
        const double height = 2 * UITextView::kTextTop + textSize(area->text(), area->font().get(),
                                                                  {std::max(0.0, b.width - 2 * UITextView::kTextSide), std::numeric_limits<double>::infinity()},
                                                                  UILabel::LineBreakByWordWrapping).height;
        const bool scrolls = area->isScrollEnabled() && area->isUserInteractionEnabled() && area->contentSize().height + kSlack >= height;
        if (height > b.height + kSlack && !scrolls)
            out.push_back({s.names.of(*area), "cut", quoted(area->text()) + " needs " + points(height) + " points of height, the text view shows " +
                                                         points(b.height) + " and does not scroll"});
    }
    for (const Text& t : s.texts) {
        const std::string overflow = textOverflow(*t.label);
        if (!overflow.empty()) {
            out.push_back({t.name, "cut", quoted(t.label->text()) + " " + overflow});
            continue;
        }
        // A line's box holds room above and below its glyphs' ink.
        Rect box = grown(t.box, -kSlack);
        box.origin.y += t.box.size.height * kLeading;
        box.size.height -= 2 * t.box.size.height * kLeading;
        if (!rectContainsRect(t.kept, box)) {
            out.push_back({t.name, "cut", quoted(t.label->text()) + " at " + rectText(t.box) + " is clipped to " + rectText(t.kept)});
            continue;
        }
        // Part of what shows of it under a bar or a panel drawn in front of it; a list's own
        // header over its rows scrolls past them, and a line struck through a text (less than
        // a third of its height) is drawn over it on purpose.
        const Rect showing = rectIntersection(box, t.shown);
        const UIScrollView* list = scrollingList(*t.label);
        for (const auto& [view, hides] : hidingViews(s, *t.label)) {
            // A thing's picture on a text is an overlap.
            if (const auto* picture = dynamic_cast<const UIImageView*>(view); picture && showsThing(*picture)) continue;
            if (sharesArea(hides, showing, kSlack) && rectIntersection(hides, showing).size.height >= box.size.height / 3 &&
                !(list && view->isDescendantOfView(list))) {
                out.push_back({t.name, "cut", quoted(t.label->text()) + " at " + rectText(t.box) + " lies partly under " + s.names.of(*view)});
                break;
            }
        }
    }
}

void overlaps(Scene& s, Findings& out) {
    for (size_t i = 0; i < s.texts.size(); ++i) {
        const Text& a = s.texts[i];
        const Rect aBox = rectIntersection(a.box, a.shown);
        for (size_t j = i + 1; j < s.texts.size(); ++j) {
            const Text& b = s.texts[j];
            const Rect bBox = rectIntersection(b.box, b.shown);
            if (!sharesArea(aBox, bBox, overlapAllowed())) continue;
            // A page or dialog in front hides what lies behind it, and so may a panel.
            if (screenOf(*a.label) != screenOf(*b.label) || hiddenBehind(s, *a.label, rectIntersection(aBox, bBox))) continue;
            // One text drawn twice, a shade under it: an outline, not two texts.
            if (a.label->text() == b.label->text() && std::abs(a.box.origin.x - b.box.origin.x) <= 3 &&
                std::abs(a.box.origin.y - b.box.origin.y) <= 3)
                continue;
            out.push_back({b.name, "overlap", quoted(b.label->text()) + " lies on " + a.name + " " + quoted(a.label->text())});
        }
    }
    // A picture of a thing and a text, whichever is drawn on top: a text after the picture
    // lies on it; a picture after the text lies on the text, even where it hides it whole,
    // unless a view drawn between them hides that part of the text already.
    std::map<const UIView*, size_t> order;
    for (size_t i = 0; i < s.views.size(); ++i) order[s.views[i].view] = i;
    for (const Shown& v : s.views) {
        const auto* picture = dynamic_cast<const UIImageView*>(v.view);
        if (!picture || !showsThing(*picture)) continue;
        const Rect drawn = rectIntersection(UIImageView::contentRect(picture->contentMode(), picture->image()->size(), picture->bounds()),
                                            picture->bounds());
        const Rect at = rectIntersection(drawnRect(*picture, drawn), v.shown);
        const std::string what = "the picture " + std::string(picture->image()->name().view()) + " of " + s.names.of(*picture);
        for (const std::vector<Text>* texts : {&s.texts, &s.covered})
            for (const Text& t : *texts) {
                const Rect both = rectIntersection(rectIntersection(t.box, t.shown), at);
                if (!sharesArea(both, both, overlapAllowed()) || t.label->isDescendantOfView(picture) ||
                    screenOf(*t.label) != screenOf(*picture))
                    continue;
                if (order.at(t.label) > order.at(picture)) {
                    if (texts == &s.texts) out.push_back({t.name, "overlap", quoted(t.label->text()) + " lies on " + what});
                } else if (!hiddenBehind(s, *t.label, both, picture)) {
                    out.push_back({t.name, "overlap", quoted(t.label->text()) + " lies under " + what});
                }
            }
    }
}

void outsides(Scene& s, Findings& out) {
    const Rect window = s.window.bounds();
    for (const Shown& v : s.views) {
        const Rect frame = drawnFrame(*v.view);
        if (isScreen(*v.view) && v.view->superview() && !dynamic_cast<const UIWindow*>(v.view) && !rectIsEmpty(frame)) {
            const std::string past = pastBounds(frame, window);
            if (!past.empty()) out.push_back({screenClass(*v.view), "outside", "is shown " + rectText(frame) + ", " + past});
            continue;
        }
        if (!dynamic_cast<const UIControl*>(v.view) || !showsAnything(rectIntersection(frame, v.shown))) continue;
        // A list keeps what lies past its edges inside it.
        const std::string past = pastBounds(rectIntersection(frame, v.clip), window);
        if (!past.empty()) out.push_back({s.names.of(*v.view), "outside", "is shown " + rectText(frame) + ", " + past});
    }
}

// The words of a selector or an outlet: "closeButtonClicked:" is close, button, clicked; a run
// of capitals is one word ("chainedNormalBG" ends in bg, "URLLabel" is url, label).
std::vector<std::string> camelWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const auto upper = [&](size_t i) { return i < text.size() && std::isupper(static_cast<unsigned char>(text[i])); };
    const auto lower = [&](size_t i) { return i < text.size() && std::islower(static_cast<unsigned char>(text[i])); };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(word);
            word.clear();
            continue;
        }
        if (upper(i) && !word.empty() && (!upper(i - 1) || lower(i + 1))) {
            words.push_back(word);
            word.clear();
        }
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

bool leaves(std::string_view name) {
    static const std::set<std::string> exits = {"close",  "closed", "dismiss", "dismissed", "back",  "cancel",   "exit", "return",
                                                "done",   "ok",     "accept",  "accepted",  "quit",  "continue", "leave", "decline",
                                                "ignore", "skip",   "later",   "collect",   "claim", "finish",   "hide"};
    for (const std::string& w : camelWords(name))
        if (exits.count(w)) return true;
    return false;
}

// A control a finger takes that closes, goes back or answers.
bool wayOut(UIWindow& window, UIControl& control, bool dialog) {
    if (!refusalToTap(window, control).empty()) return false;
    auto* button = dynamic_cast<UIButton*>(&control);
    if (dialog && button) return true;  // a dialog's buttons answer it
    static const std::set<std::string> titles = {"x",     "close",   "back",  "ok",   "okay",    "cancel", "done",
                                                 "got it", "continue", "later", "not now", "try again", "stop", "\u2715", "\u00d7"};
    if (button) {
        std::string title(button->currentTitle().view());
        std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (titles.count(title)) return true;
    }
    if (leaves(outletName(control)) || leaves(control.accessibilityLabel().view())) return true;
    for (const String& action : control.actionsForTarget(nullptr, UIControl::AllEvents))
        if (leaves(action.view())) return true;
    return false;
}

// A page or dialog that hands the touches at its middle to views outside it (a guide that
// points while the player plays on) is not in front of what it lets a finger reach.
bool passesTouchesOn(UIView& screen) {
    const Rect b = screen.bounds();
    const UIView* hit = screen.hitTest({b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2}, nullptr);
    return hit && hit != &screen && !hit->isDescendantOfView(&screen);
}

// The page or dialog in front: the last drawn that shows and takes the touches on it.
UIView* frontScreen(const Scene& s) {
    UIView* front = nullptr;
    for (const Shown& v : s.views)
        if (isScreen(*v.view) && !rectIsNull(rectIntersection(drawnFrame(*v.view), v.shown)) &&
            !passesTouchesOn(*v.view))
            front = v.view;
    return front;
}

// Where what is in front begins: the page or dialog in front, or a shade drawn after it over
// the whole window (an overlay's backdrop, a panel's dimming), which leaves what lies under
// it for later.
const UIView* frontAll(const Scene& s, const Rect& window) {
    constexpr double kShade = 0.2;  // the least fill that dims what lies under it
    const UIView* front = frontScreen(s);
    bool after = !front;
    for (const Shown& v : s.views) {
        after = after || v.view == front;
        const UIColor* fill = v.view->backgroundColor().get();
        if (after && fill && fill->alpha() * shownAlpha(*v.view) >= kShade &&
            rectContainsRect(grown(rectIntersection(drawnFrame(*v.view), v.shown), kSlack), window))
            front = v.view;
    }
    return front;
}

void trapped(Scene& s, Findings& out) {
    UIView* front = frontScreen(s);
    // A dialog still opening takes no taps for a moment, and then does.
    if (!front || endingEvent(*front) || !front->isUserInteractionEnabled()) return;
    if (auto* alert = dynamic_cast<UIAlertView*>(front); alert && alert->numberOfButtons() > 0) return;
    const bool dialog = !controllerOf(*front);
    // Besides its own: the ways out of a page that holds it (leaving the page leaves what
    // it holds), unless that page is never left, and those drawn over it (a tool's panel).
    std::vector<UIView*> holders;
    for (UIView* v = front->superview(); v; v = v->superview())
        if (isScreen(*v) && !endingEvent(*v)) holders.push_back(v);
    bool over = false;
    for (const Shown& v : s.views) {
        over = over || v.view == front;
        auto* control = dynamic_cast<UIControl*>(v.view);
        if (!control) continue;
        const bool own = control->isDescendantOfView(front);
        const bool held = std::any_of(holders.begin(), holders.end(), [&](UIView* h) { return control->isDescendantOfView(h); });
        if ((own || held || over) && wayOut(s.window, *control, own && dialog)) return;
    }
    out.push_back({screenClass(*front), "trapped", std::string(dialog ? "the dialog" : "the page") +
                                                       " in front has no close, back or answer a finger can reach"});
}

// ---- faces ----

std::set<std::string> wordsOf(std::string_view text) {
    const std::vector<std::string> words = camelWords(text);
    return {words.begin(), words.end()};
}
bool anyOf(const std::set<std::string>& words, std::initializer_list<const char*> wanted) {
    for (const char* w : wanted)
        if (words.count(w)) return true;
    return false;
}

// What a control does that needs a glyph of its own: a close its cross, a back its arrow.
enum class Way { Other, Close, Back };
Way wayOf(const UIControl& control) {
    std::set<std::string> words = wordsOf(outletName(control));
    for (const std::string& w : wordsOf(control.accessibilityLabel().view())) words.insert(w);
    for (const String& action : control.actionsForTarget(nullptr, UIControl::AllEvents))
        for (const std::string& w : wordsOf(action.view())) words.insert(w);
    if (anyOf(words, {"close", "closed", "dismiss", "dismissed", "exit", "x"})) return Way::Close;
    if (anyOf(words, {"back", "previous"})) return Way::Back;
    return Way::Other;
}

// The views inside a control that show it: texts and pictures.
void facesInside(const UIView& view, std::vector<const UIView*>& out) {
    for (const Ref<UIView>& sub : view.subviews()) {
        if (!seen(*sub)) continue;
        const auto* label = dynamic_cast<const UILabel*>(sub.get());
        const auto* picture = dynamic_cast<const UIImageView*>(sub.get());
        if ((label && !label->text().isEmpty()) || (picture && picture->image())) out.push_back(sub.get());
        facesInside(*sub, out);
    }
}

// Whether a shown text or picture is a cross or an arrow: a glyph as a title, or a picture
// its name calls one.
bool isGlyph(const UIView& face) {
    static const std::set<std::string> glyphs = {"x",      "X",      "\u2715", "\u2716", "\u00d7", "\u2717",     "\u274c",
                                                 "<",      "\u2190", "\u2039", "\u25c0", "\u276e", "\U0001F860",
                                                 ">",      "\u2192", "\u203a", "\u25b6", "\u276f"};
    if (const auto* label = dynamic_cast<const UILabel*>(&face)) return glyphs.count(std::string(label->text().view())) > 0;
    const auto* picture = dynamic_cast<const UIImageView*>(&face);
    return picture && picture->image() && isGlyphPicture(*picture->image());
}

// The luminances of the frame's pixels in a rectangle of window points grown by `ring`
// pixels, only those of the ring when `ring` > 0.
std::vector<double> luminances(const Scene& s, const Rect& r, int ring) {
    const Rect b = s.window.bounds();
    const double k = s.frame.scale;
    const int x0 = static_cast<int>(std::floor((r.origin.x - b.origin.x) * k)), y0 = static_cast<int>(std::floor((r.origin.y - b.origin.y) * k));
    const int x1 = static_cast<int>(std::ceil((r.origin.x + r.size.width - b.origin.x) * k));
    const int y1 = static_cast<int>(std::ceil((r.origin.y + r.size.height - b.origin.y) * k));
    std::vector<double> values;
    for (int y = y0 - ring; y < y1 + ring; ++y)
        for (int x = x0 - ring; x < x1 + ring; ++x) {
            if (x < 0 || y < 0 || x >= s.frame.width || y >= s.frame.height) continue;
            if (ring > 0 && x >= x0 && x < x1 && y >= y0 && y < y1) continue;
            const Rgba8 p = s.frame.pixel(x, y);
            values.push_back(luminance(p.r / 255.0, p.g / 255.0, p.b / 255.0));
        }
    return values;
}

// Their median; nothing when no pixel is in it.
std::optional<double> medianLuminance(const Scene& s, const Rect& r, int ring) {
    std::vector<double> values = luminances(s, r, ring);
    if (values.empty()) return std::nullopt;
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

bool frameIsWindows(const Scene& s) {
    const Rect b = s.window.bounds();
    return s.frame.rgba && std::lround(b.size.width * s.frame.scale) == s.frame.width &&
           std::lround(b.size.height * s.frame.scale) == s.frame.height;
}

// The views drawn in front of the page or dialog in front, it too: what the player is at.
std::set<const UIView*> viewsInFront(const Scene& s) {
    std::set<const UIView*> out;
    const UIView* front = frontScreen(s);
    bool after = !front;
    for (const Shown& v : s.views) {
        after = after || v.view == front;
        if (after) out.insert(v.view);
    }
    return out;
}

// Whether a tap on a part of the control that shows reaches it, blank or not.
bool reachedByFinger(UIWindow& window, UIControl& control, const Rect& at) {
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Point p{at.origin.x + at.size.width * (column + 0.5) / 3, at.origin.y + at.size.height * (row + 0.5) / 3};
            const UIView* hit = window.hitTest(window.convertPointFromView(p, nullptr), nullptr);
            if (hit && hit->isDescendantOfView(&control)) return true;
        }
    return false;
}

// A field's text or placeholder, a slider's thumb picture: the face it draws itself.
bool drawsOwnFace(const UIControl& control) {
    if (const auto* field = dynamic_cast<const UITextField*>(&control)) return !field->text().isEmpty() || !field->placeholder().isEmpty();
    const auto* slider = dynamic_cast<const UISlider*>(&control);
    return slider && slider->thumbImage();
}

constexpr double kLeastControl = 4;  // points a shown control takes both ways to be one a finger aims at

// Whether a control's face stands apart from what lies round it in the frame, 3:1 from the
// frame just outside it as WCAG asks of what shows a control: its fill, or enough of the
// pixels it draws besides its title's glyphs (a rim, a picture's outline); true where the
// frame is not the window's, as nothing can be told there.
bool faceStandsApart(const Scene& s, const Rect& at) {
    constexpr double kLeastShare = 0.1;  // of the control's pixels, a rim's share of a button's face
    if (!frameIsWindows(s)) return true;
    const double k = s.frame.scale;
    const std::optional<double> round = medianLuminance(s, at, static_cast<int>(std::lround(2 * k)));
    if (!round) return true;
    const std::optional<double> fill = medianLuminance(s, grown(at, -1.0 / k), 0);
    if (fill && contrastRatio(*fill, *round) >= kLeastContrast) return true;
    const Rect b = s.window.bounds();
    const int x0 = std::max(0, static_cast<int>(std::floor((at.origin.x - b.origin.x) * k)));
    const int y0 = std::max(0, static_cast<int>(std::floor((at.origin.y - b.origin.y) * k)));
    const int x1 = std::min(s.frame.width, static_cast<int>(std::ceil((at.origin.x + at.size.width - b.origin.x) * k)));
    const int y1 = std::min(s.frame.height, static_cast<int>(std::ceil((at.origin.y + at.size.height - b.origin.y) * k)));
    long drawn = 0, apart = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (s.glyphs && !(s.glyphs->pixel(x, y) == s.under->pixel(x, y))) continue;  // a glyph of a text
            const Rgba8 p = s.frame.pixel(x, y);
            ++drawn;
            apart += contrastRatio(luminance(p.r / 255.0, p.g / 255.0, p.b / 255.0), *round) >= kLeastContrast;
        }
    return drawn > 0 && apart >= kLeastShare * static_cast<double>(drawn);
}

// What shows of a control: its part the window shows, less the side strips that views drawn
// in front of it hide (a panel over its end).
Rect uncovered(const Scene& s, const UIControl& control, Rect at) {
    for (const auto& [view, hides] : hidingViews(s, control)) {
        if (view->isDescendantOfView(&control)) continue;
        const double left = at.origin.x, right = left + at.size.width, top = at.origin.y, bottom = top + at.size.height;
        const double hLeft = hides.origin.x, hRight = hLeft + hides.size.width, hTop = hides.origin.y, hBottom = hTop + hides.size.height;
        if (hTop <= top && hBottom >= bottom) {
            if (hLeft <= left && hRight > left) at = {{hRight, top}, {std::max(0.0, right - hRight), at.size.height}};
            else if (hRight >= right && hLeft < right) at.size.width = std::max(0.0, hLeft - left);
        } else if (hLeft <= left && hRight >= right) {
            if (hTop <= top && hBottom > top) at = {{left, hBottom}, {at.size.width, std::max(0.0, bottom - hBottom)}};
            else if (hBottom >= bottom && hTop < bottom) at.size.height = std::max(0.0, hTop - top);
        }
    }
    return at;
}

// A tab or a segment: a button that shows which one is chosen by its own look when selected
// (a title colour, a picture or a face of its own for the selected state), or the toolkit's tab.
bool showsItsChoice(const UIButton& button) {
    if (dynamic_cast<const Q7TabButton*>(&button)) return true;
    constexpr unsigned selected = UIControl::StateSelected, normal = UIControl::StateNormal;
    const auto otherColour = [](const Ref<UIColor>& a, const Ref<UIColor>& b) { return a.get() != b.get() && !(a && b && a->isEqual(b.get())); };
    // Pictures from an address come unnamed: those are told apart by themselves.
    const auto otherPicture = [](const Ref<UIImage>& a, const Ref<UIImage>& b) {
        return a.get() != b.get() && !(a && b && !a->name().isEmpty() && a->name() == b->name());
    };
    return otherColour(button.titleColorForState(selected), button.titleColorForState(normal)) ||
           otherPicture(button.backgroundImageForState(selected), button.backgroundImageForState(normal)) ||
           otherPicture(button.imageForState(selected), button.imageForState(normal));
}

// A text link: a titled button with its arrow shown just after it on its line, as the social
// rows lay out a player's name that leads to the player's board (the button may reach a few
// points over the arrow, so that a tap just past the name still takes).
bool linkWithArrow(const Scene& s, const UIControl& control, const Rect& at) {
    for (const Shown& v : s.views) {
        const auto* picture = dynamic_cast<const UIImageView*>(v.view);
        const auto* label = dynamic_cast<const UILabel*>(v.view);
        if (!(picture && picture->image()) && !(label && !label->text().isEmpty())) continue;
        if (v.view->isDescendantOfView(&control)) continue;
        bool arrow = false;
        for (const UIView* a = v.view; a && !arrow && !controllerOf(*a) && !dynamic_cast<const XibView*>(a); a = a->superview())
            arrow = wordsOf(outletName(*a)).count("arrow") > 0;
        if (!arrow) continue;
        const Rect shown = rectIntersection(drawnFrame(*v.view), v.shown);
        const double gap = shown.origin.x - (at.origin.x + at.size.width);
        const bool sameLine = shown.origin.y < at.origin.y + at.size.height && at.origin.y < shown.origin.y + shown.size.height;
        if (sameLine && std::abs(gap) <= at.size.height) return true;
    }
    return false;
}

// A clear control under or over texts or pictures (a row's, a card's) shows them.
bool laidOverWhatItShows(const Scene& s, const UIControl& control, const Rect& at, const std::set<const UIView*>& inFront) {
    for (const Shown& v : s.views) {
        const UIView* under = v.view;
        if (under->isDescendantOfView(&control)) continue;
        const auto* label = dynamic_cast<const UILabel*>(under);
        const auto* picture = dynamic_cast<const UIImageView*>(under);
        if (!((label && !label->text().isEmpty()) || (picture && picture->image())) || !inFront.count(under)) continue;
        const Rect face = rectIntersection(drawnFrame(*under), v.shown);
        const Rect both = rectIntersection(face, at);
        if (!rectIsNull(both) && both.size.width * both.size.height >= face.size.width * face.size.height / 2 &&
            face.size.width * face.size.height <= 4 * at.size.width * at.size.height)
            return true;
    }
    return false;
}

void faceless(Scene& s, Findings& out) {
    const std::set<const UIView*> inFront = viewsInFront(s);
    const bool pixels = frameIsWindows(s);
    for (const Shown& v : s.views) {
        // Switches, sliders and fields too: what they draw is judged by its pixels.
        auto* control = dynamic_cast<UIControl*>(v.view);
        if (!control) continue;
        if (!inFront.count(control) || !control->isUserInteractionEnabled()) continue;
        // A disabled control that draws a fill shows a face as an enabled one does; one that
        // draws nothing is no control a player sees.
        if (!control->isEnabled() && !(control->backgroundColor() && control->backgroundColor()->alpha() >= kInvisible)) continue;
        // Faded to half by itself, it shows it cannot act now (a tap may say why): an inactive
        // control, whose face WCAG does not judge, as a disabled one's.
        constexpr double kFaded = 0.5;
        if (control->alpha() <= kFaded + 0.01) continue;
        const Rect frame = drawnFrame(*control);
        const Rect at = rectIntersection(frame, v.shown);
        if (rectIsNull(at) || at.size.width < kLeastControl || at.size.height < kLeastControl) continue;
        // A backdrop that takes a tap anywhere is no control a finger aims at.
        if (at.size.width * at.size.height >= s.window.bounds().size.width * s.window.bounds().size.height / 2) continue;
        if (!reachedByFinger(s.window, *control, at)) continue;
        const Way way = wayOf(*control);
        std::vector<const UIView*> faces;
        facesInside(*control, faces);
        const auto* button = dynamic_cast<UIButton*>(control);
        const Ref<UIImage> image = button ? button->currentImage() : nullptr;
        const Ref<UIImage> backdrop = button ? button->currentBackgroundImage() : nullptr;
        const auto title = std::find_if(faces.begin(), faces.end(), [](const UIView* f) { return dynamic_cast<const UILabel*>(f); });
        const bool glyph = std::any_of(faces.begin(), faces.end(), [](const UIView* f) { return isGlyph(*f); }) ||
                           (image && isGlyphPicture(*image)) || (backdrop && isGlyphPicture(*backdrop));
        if (way != Way::Other && !glyph && title == faces.end()) {
            out.push_back({s.names.of(*control), "faceless",
                           std::string(way == Way::Close ? "a close" : "a back") + " without a cross or an arrow, " + rectText(frame)});
            continue;
        }
        if (glyph) continue;
        // A titled button is a text a player must tell from a label: only a face of its own
        // (a picture behind its title, or a fill) shows it is one, unless it is a tab that shows
        // its choice or a link. An untitled one shows itself by any picture.
        if (button && title != faces.end()) {
            // A disabled one is inactive: its title counts as text, its face is not judged.
            if (!control->isEnabled() || showsItsChoice(*button) || linkWithArrow(s, *control, at)) continue;
            const Rect shows = uncovered(s, *control, at);
            if (shows.size.width < kLeastControl || shows.size.height < kLeastControl || faceStandsApart(s, shows)) continue;
            out.push_back({s.names.of(*control), "faceless",
                           "the title " + quoted(static_cast<const UILabel*>(*title)->text()) + " on no face apart from what lies round it, " +
                               rectText(frame)});
            continue;
        }
        if (!faces.empty() || image || backdrop || drawsOwnFace(*control) || laidOverWhatItShows(s, *control, at, inFront)) continue;
        // Its fill tells it from what lies round it; a control that draws itself (a switch's
        // track, a slider's thin track and its thumb) by a share of what it draws.
        if (!pixels) continue;
        if (!button && &control->classInfo() != &UIControl::staticClassInfo()) {
            constexpr double kLeastDrawn = 0.125;  // of its pixels
            const std::optional<double> round = medianLuminance(s, at, static_cast<int>(std::lround(2 * s.frame.scale)));
            const std::vector<double> drawn = luminances(s, grown(at, -1.0 / s.frame.scale), 0);
            const auto apart = std::count_if(drawn.begin(), drawn.end(), [&](double l) { return round && contrastRatio(l, *round) >= kLeastContrast; });
            if (!drawn.empty() && static_cast<double>(apart) >= kLeastDrawn * static_cast<double>(drawn.size())) continue;
        } else if (faceStandsApart(s, at)) {
            continue;
        }
        out.push_back({s.names.of(*control), "faceless", "no title, picture or fill apart from what lies round it, " + rectText(frame)});
    }
}

// Whether the view a finger meets, or what holds it above the control's own holders, draws
// something there: a fill, a picture, a button's picture or the plate of a rounded button.
bool drawsOver(const UIView& hit, const UIControl& control) {
    for (const UIView* v = &hit; v && !control.isDescendantOfView(v); v = v->superview()) {
        const auto* picture = dynamic_cast<const UIImageView*>(v);
        const auto* button = dynamic_cast<const UIButton*>(v);
        if ((v->backgroundColor() && v->backgroundColor()->alpha() >= kInvisible) || (picture && picture->image()) ||
            (button && (button->currentBackgroundImage() || button->currentImage() || button->buttonType() == UIButton::TypeRoundedRect)))
            return true;
    }
    return false;
}

// A shown control under another view that a finger meets first where the player sees the
// control: a clear menu laid over a row of buttons. Where a view in front hides it, what shows
// is judged as cut; buttons laid inside a bigger one (a card's buttons on its clear face) are
// the card's own, and a view over half the window is an overlay's, judged as trapped: so is a
// control where such a view in front takes the touches itself (the touch eater under a menu's
// clear rows), whatever lies on that view.
void coveredControls(Scene& s, Findings& out) {
    const std::set<const UIView*> inFront = viewsInFront(s);
    std::map<const UIView*, size_t> order;
    for (size_t i = 0; i < s.views.size(); ++i) order[s.views[i].view] = i;
    const double window = s.window.bounds().size.width * s.window.bounds().size.height;
    std::vector<size_t> overlays;
    for (size_t i = 0; i < s.views.size(); ++i) {
        const Rect r = s.views[i].view->convertRectToView(s.views[i].view->bounds(), nullptr);
        if (r.size.width * r.size.height >= window / 2) overlays.push_back(i);
    }
    const auto behindOverlay = [&](const UIControl& control, size_t at, const Point& p) {
        return std::any_of(overlays.begin(), overlays.end(), [&](size_t i) {
            UIView* overlay = s.views[i].view;
            if (i <= at || control.isDescendantOfView(overlay)) return false;
            for (const UIView* v = overlay->superview(); v; v = v->superview())
                if (!v->isUserInteractionEnabled()) return false;
            return overlay->hitTest(overlay->convertPointFromView(p, nullptr), nullptr) == overlay;
        });
    };
    for (const Shown& v : s.views) {
        auto* control = dynamic_cast<UIControl*>(v.view);
        // A disabled control answers no finger, whatever it meets first.
        if (!control || !inFront.count(control) || !control->isEnabled() || !control->isUserInteractionEnabled()) continue;
        const Rect frame = control->convertRectToView(control->bounds(), nullptr);
        const Rect at = rectIntersection(frame, v.shown);
        if (rectIsNull(at) || at.size.width < kLeastControl || at.size.height < kLeastControl) continue;
        if (at.size.width * at.size.height >= window / 2) continue;
        const UIView* cover = nullptr;
        int met = 0;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const Point p{at.origin.x + at.size.width * (column + 0.5) / 3, at.origin.y + at.size.height * (row + 0.5) / 3};
                const UIView* hit = s.window.hitTest(s.window.convertPointFromView(p, nullptr), nullptr);
                if (!hit || hit->isDescendantOfView(control) || control->isDescendantOfView(hit)) continue;
                const auto drawn = order.find(hit);
                if (drawn == order.end() || drawn->second < order.at(control)) continue;
                const Rect over = hit->convertRectToView(hit->bounds(), nullptr);
                if (rectContainsRect(frame, over) || over.size.width * over.size.height >= window / 2 || drawsOver(*hit, *control) ||
                    behindOverlay(*control, order.at(control), p))
                    continue;
                cover = cover ? cover : hit;
                ++met;
            }
        if (cover)
            out.push_back({s.names.of(*control), "overlap",
                           "lies under " + s.names.of(*cover) + ", which a finger meets first at " + std::to_string(met) + " of its 9 points"});
    }
}

// ---- flat pictures ----

bool oneColourPicture(const UIImage& image) {
    // An answer holds while its bitmap lives: a later picture may take a gone one's address.
    static std::map<const ImageBitmap*, std::pair<std::weak_ptr<const ImageBitmap>, bool>> known;
    if (!image.bitmap()) return false;  // no pixels to judge
    const auto it = known.find(image.bitmap().get());
    if (it != known.end() && it->second.first.lock() == image.bitmap()) return it->second.second;
    const bool flat = oneColour(image);
    if (known.size() > 4096) known.clear();
    known[image.bitmap().get()] = {image.bitmap(), flat};
    return flat;
}

// A picture view of the class that fills itself from content by name or address, shown with
// nothing in it: no picture, nothing loading.
bool leftEmpty(const UIImageView& picture) {
    // A backdrop or a frame left empty shows the panel under it.
    static const std::set<std::string> around = {"background", "backgr", "bg", "frame", "border", "panel", "shadow", "glow", "overlay", "shade"};
    if (picture.image() || !dynamic_cast<const Q7ImageView*>(&picture)) return false;
    for (const std::string& w : camelWords(outletName(picture)))
        if (around.count(w)) return false;
    for (const Ref<UIView>& sub : picture.subviews())
        if (seen(*sub)) return false;
    return true;
}

const std::set<std::string>& currencyWords() {
    static const std::set<std::string> words = {"coin", "coins", "gem", "gems", "cash", "currency", "favor", "money", "premium", "gold", "food", "energy", "ticket", "tickets"};
    return words;
}
bool namesCurrency(std::string_view name) {
    for (const std::string& w : camelWords(name))
        if (currencyWords().count(w)) return true;
    return false;
}
// A picture, or a button's, of a currency by its name or its view's.
bool showsCurrency(const UIView& view) {
    if (const auto* picture = dynamic_cast<const UIImageView*>(&view))
        return picture->image() && (namesCurrency(picture->image()->name().view()) || namesCurrency(outletName(*picture)));
    const auto* button = dynamic_cast<const UIButton*>(&view);
    if (!button) return false;
    for (const Ref<UIImage>& image : {button->currentImage(), button->currentBackgroundImage()})
        if (image && namesCurrency(image->name().view())) return true;
    return false;
}

// A text that is a price: a bare number that a view named for a price, a cost or a currency
// shows ("costLabel", "gemsLabel", "priceButton"), or that a button buying with it does ("3" on
// "buyOneButton", on a button whose action is "buyParts:").
bool isPrice(const Text& t) {
    static const std::regex number(R"(^\s*\d[\d,. ]*[kKmM]?\s*$)");
    const std::string text(t.label->text().view());
    if (!std::regex_match(text, number)) return false;
    std::set<std::string> words = wordsOf(outletName(*t.label));
    if (const auto* button = dynamic_cast<const UIButton*>(t.label->superview())) {
        for (const std::string& w : wordsOf(outletName(*button))) words.insert(w);
        for (const String& action : button->actionsForTarget(nullptr, UIControl::AllEvents))
            for (const std::string& w : wordsOf(action.view())) words.insert(w);
        if (anyOf(words, {"buy"})) return true;
    }
    if (anyOf(words, {"price", "cost", "costs", "fee"})) return true;
    // A count of a currency the player holds or gets is no price.
    if (anyOf(words, {"count", "amount", "total", "increase", "reward", "balance", "owned", "have", "needed"})) return false;
    return std::any_of(words.begin(), words.end(), [](const std::string& w) { return currencyWords().count(w) > 0; });
}

void flat(Scene& s, Findings& out) {
    const std::set<const UIView*> inFront = viewsInFront(s);
    for (const Shown& v : s.views) {
        if (!inFront.count(v.view)) continue;
        const Rect frame = drawnFrame(*v.view);
        const Rect at = rectIntersection(frame, v.shown);
        if (rectIsNull(at) || at.size.width < kLeastControl || at.size.height < kLeastControl) continue;
        if (const auto* picture = dynamic_cast<const UIImageView*>(v.view)) {
            if (picture->image() && oneColourPicture(*picture->image()))
                out.push_back({s.names.of(*picture), "flat", "the picture " + std::string(picture->image()->name().view()) + " is one colour"});
            else if (leftEmpty(*picture))
                out.push_back({s.names.of(*picture), "flat", "a picture view shown with no picture, " + rectText(frame)});
        } else if (const auto* button = dynamic_cast<const UIButton*>(v.view)) {
            for (const Ref<UIImage>& image : {button->currentBackgroundImage(), button->currentImage()})
                if (image && oneColourPicture(*image)) {
                    out.push_back({s.names.of(*button), "flat", "the picture " + std::string(image->name().view()) + " is one colour"});
                    break;
                }
        }
    }
    // A price beside its currency's picture, in its row: within two lines' height of its glyphs.
    for (const Text& t : s.texts) {
        if (!isPrice(t)) continue;
        const double reach = 2 * t.box.size.height;
        const Rect row = {{t.box.origin.x - reach, t.box.origin.y - t.box.size.height / 2}, {t.box.size.width + 2 * reach, t.box.size.height * 2}};
        bool currency = false;
        if (const auto* button = dynamic_cast<const UIButton*>(t.label->superview()); button && button->currentImage()) currency = true;
        for (const Shown& v : s.views) {
            if (currency || !showsCurrency(*v.view) || screenOf(*v.view) != screenOf(*t.label)) continue;
            currency = sharesArea(rectIntersection(drawnFrame(*v.view), v.shown), row, 0);
        }
        if (!currency) out.push_back({t.name, "flat", "the price " + quoted(t.label->text()) + " shows no currency's picture"});
    }
}

// ---- bare marks ----

// Whether anything inside the view shows: a text, a picture, or a view that draws or is filled.
bool holdsSomething(const UIView& view) {
    for (const Ref<UIView>& sub : view.subviews()) {
        if (!seen(*sub)) continue;
        if (const auto* label = dynamic_cast<const UILabel*>(sub.get())) {
            if (!label->text().isEmpty()) return true;
        } else if (const auto* picture = dynamic_cast<const UIImageView*>(sub.get())) {
            if (picture->image()) return true;
        } else if (&sub->classInfo() != &UIView::staticClassInfo() || (sub->backgroundColor() && sub->backgroundColor()->alpha() >= kInvisible) ||
                   holdsSomething(*sub)) {
            return true;
        }
    }
    return false;
}

// A tag, badge, stamp or lock (a sale's, a new item's, a limited offer's) its file makes a
// plain view filled with a colour, to carry a text or a picture, shown with neither: a player
// sees a box of one colour. Bars and panels are not named so.
void bareMarks(Scene& s, Findings& out) {
    const std::set<const UIView*> inFront = viewsInFront(s);
    for (const Shown& v : s.views) {
        const UIView& view = *v.view;
        if (!inFront.count(&view) || &view.classInfo() != &UIView::staticClassInfo()) continue;
        if (!view.backgroundColor() || view.backgroundColor()->alpha() < kInvisible) continue;
        const std::set<std::string> words = wordsOf(outletName(view));
        if (!anyOf(words, {"tag", "badge", "stamp", "lock", "locked", "ribbon", "new", "sale", "limited", "discount", "image", "icon", "picture"})) continue;
        if (anyOf(words, {"background", "bg", "bar", "fill", "panel", "overlay", "shade", "frame"})) continue;
        const Rect frame = drawnFrame(view);
        const Rect at = rectIntersection(frame, v.shown);
        if (rectIsNull(at) || at.size.width < kLeastControl || at.size.height < kLeastControl || holdsSomething(view)) continue;
        out.push_back({s.names.of(view), "flat", "a mark shown as a bare box of one colour, with no text or picture, " + rectText(frame)});
    }
}

// The frame under a glyph's pixel: the views drawn without the texts, over what the frame
// shows through them (taken beside the glyph, where no glyph covers it).
class UnderGlyphs {
public:
    UnderGlyphs(const Frame& frame, const GraphicsContext& glyphs, const GraphicsContext& under)
        : frame_(frame), glyphs_(glyphs), under_(under) {}
    Rgba8 operator()(int x, int y) const {
        const Rgba8 u = under_.pixel(x, y);
        if (u.a == 255) return u;
        const std::optional<Rgba8> behind = shownThrough(x, y);
        if (!behind) return {};
        const double a = u.a / 255.0;
        const auto mix = [a](uint8_t top, uint8_t back) { return static_cast<uint8_t>(std::lround(top * a + back * (1 - a))); };
        return {mix(u.r, behind->r), mix(u.g, behind->g), mix(u.b, behind->b), 255};
    }

private:
    // What lies behind the views at the nearest pixel no glyph covers and the views let show.
    std::optional<Rgba8> shownThrough(int x, int y) const {
        for (int r = 0; r <= kLookAround; ++r)
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                    const int px = x + dx, py = y + dy;
                    if (px < 0 || py < 0 || px >= frame_.width || py >= frame_.height) continue;
                    const Rgba8 u = under_.pixel(px, py);
                    if (!(glyphs_.pixel(px, py) == u) || u.a > 230) continue;
                    const Rgba8 f = frame_.pixel(px, py);
                    const double a = u.a / 255.0;
                    const auto back = [a](uint8_t shown, uint8_t top) {
                        return static_cast<uint8_t>(std::clamp(std::lround((shown - top * a) / (1 - a)), 0L, 255L));
                    };
                    return Rgba8{back(f.r, u.r), back(f.g, u.g), back(f.b, u.b), 255};
                }
        return std::nullopt;
    }
    const Frame& frame_;
    const GraphicsContext& glyphs_;
    const GraphicsContext& under_;
};

void contrasts(Scene& s, Findings& out) {
    if (!s.glyphs) return;
    const UnderGlyphs underGlyphs(s.frame, *s.glyphs, *s.under);
    for (size_t i = 0; i < s.texts.size(); ++i) {
        const Text& t = s.texts[i];
        const PixelBox p = pixelBox(s, t);
        // A text drawn in front over this one's box shows its own glyphs there, not this one's.
        std::vector<PixelBox> inFront;
        for (size_t j = i + 1; j < s.texts.size(); ++j) {
            const PixelBox q = pixelBox(s, s.texts[j]);
            if (q.x0 < p.x1 && p.x0 < q.x1 && q.y0 < p.y1 && p.y0 < q.y1) inFront.push_back(q);
        }
        const auto ownGlyphs = [&](int x, int y) {
            for (const PixelBox& q : inFront)
                if (x >= q.x0 && x < q.x1 && y >= q.y0 && y < q.y1) return underGlyphs(x, y);
            return s.glyphs->pixel(x, y);
        };
        const UIColor& ink = inkOf(*t.label);
        const std::optional<TextContrast> c = glyphContrast(ink, shownAlpha(*t.label), p.x0, p.y0, p.x1, p.y1, ownGlyphs, underGlyphs);
        if (!c || c->ratio >= kLeastContrast) continue;
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.2f:1", c->ratio);
        out.push_back({t.name, "contrast", quoted(t.label->text()) + " in " + colourName(ink.red(), ink.green(), ink.blue()) + " on " +
                                               colourName(c->r, c->g, c->b) + ": " + ratio});
    }
}

struct Rule {
    const char* kind;
    void (*run)(Scene&, Findings&);
};
// clang-format off
const Rule kRules[] = {
    {"contrast", contrasts},
    {"cut", cuts},
    {"overlap", overlaps},
    {"overlap", coveredControls},
    {"outside", outsides},
    {"trapped", trapped},
    {"placeholder", placeholders},
    {"faceless", faceless},
    {"flat", flat},
    {"flat", bareMarks},
};
// clang-format on
}  // namespace

std::string Finding::line() const { return "screen: " + view + " " + kind + ": " + detail; }

Rgba8 Frame::pixel(int x, int y) const {
    if (!rgba || x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool showsThing(const UIImageView& picture) {
    static const std::set<std::string> things = {"item", "creature", "animal", "dragon", "citizen", "egg", "coin", "coins",
                                                  "gem",  "gems",     "cash",   "favor",  "food",    "cost", "currency"};
    // What lies behind a thing or around it: a panel, a frame, a shade, a panel's top band.
    static const std::set<std::string> around = {"info", "background", "backgr", "bg", "frame", "border", "panel", "shadow",
                                                  "glow", "overlay",    "banner", "container", "plate", "bar", "fill",
                                                  "selector", "element", "rarity", "trait", "badge", "check", "lock", "top"};
    if (!picture.image()) return false;
    bool thing = false;
    for (const std::string& w : camelWords(outletName(picture))) {
        if (around.count(w)) return false;
        thing = thing || things.count(w) > 0;
    }
    return thing;
}

namespace {
bool showsOutlet(const UIView& view, const std::string& outlet) {
    for (const Ref<UIView>& sub : view.subviews())
        if (seen(*sub) && (outletName(*sub) == outlet || showsOutlet(*sub, outlet))) return true;
    return false;
}
}  // namespace

const char* endingEvent(const UIView& screen) {
    const std::string cls = screenClass(screen);
    for (const Ending& e : kEndings)
        if (cls == e.className && (!e.shown || showsOutlet(screen, e.shown))) return e.event;
    return nullptr;
}

std::vector<Finding> check(UIWindow& window, const Frame& frame) {
    window.layoutIfNeeded();
    Scene s{window, frame, {}, {}, {}};
    const Rect bounds = drawnFrame(window);
    const Rect everywhere = rectInfinite();
    collectShown(window, {&window, bounds, everywhere, everywhere}, s.views);
    for (const Shown& v : s.views) {
        auto* label = dynamic_cast<UILabel*>(v.view);
        if (!label || label->text().isEmpty()) continue;
        const Rect box = drawnRect(*label, glyphBox(*label));
        const Rect frameRect = drawnFrame(*label);
        if (rectIsNull(rectIntersection(rectIntersection(box, frameRect), v.shown))) continue;  // nothing of it shows
        s.texts.push_back({label, s.names.of(*label), box, v.shown, v.kept});
    }
    // What lies behind the page or dialog in front is not for reading while it is up, nor
    // what lies under a shade over the whole window.
    if (const UIView* front = frontAll(s, bounds)) {
        std::set<const UIView*> inFront;
        bool after = false;
        for (const Shown& v : s.views) {
            after = after || v.view == front;
            if (after) inFront.insert(v.view);
        }
        std::erase_if(s.texts, [&](const Text& t) { return !inFront.count(t.label); });
    }
    drawGlyphs(s);
    Findings all;
    for (const Rule& rule : kRules) rule.run(s, all);
    // Each once: rows of one list show the same fault again.
    Findings out;
    std::set<std::string> reported;
    for (Finding& f : all)
        if (reported.insert(f.view + " " + f.kind).second) out.push_back(std::move(f));
    return out;
}

std::vector<std::string> classesShown(UIWindow& window) {
    std::vector<Shown> views;
    const Rect bounds = drawnFrame(window);
    collectShown(window, {&window, bounds, rectInfinite(), rectInfinite()}, views);
    std::vector<std::string> out;
    for (const Shown& v : views) {
        if (!isScreen(*v.view) && !dynamic_cast<const XibView*>(v.view)) continue;
        if (!showsAnything(rectIntersection(drawnFrame(*v.view), v.shown))) continue;
        const std::string cls = screenClass(*v.view);
        if (std::find(out.begin(), out.end(), cls) == out.end()) out.push_back(cls);
    }
    return out;
}

// ---- the measures ----

std::string textOverflow(const UILabel& label) {
    const Ref<UIFont> font = drawnFont(label);
    if (!font || label.text().isEmpty()) return {};
    const Size frame = label.bounds().size;
    // Any excess, however slight, draws an ellipsis where the mode truncates.
    const bool ellipsis = label.truncatesInRect(label.bounds());
    const char* drawn = ellipsis ? ", drawn with an ellipsis" : "";
    std::ostringstream out;
    if (label.numberOfLines() == 1) {
        const double width = textSize(label.text(), font.get()).width;
        if (ellipsis || width > frame.width + kSlack)
            out << "needs " << std::ceil(width) << " points of width, its frame has " << frame.width << drawn;
        return out.str();
    }
    const double line = textSize("X", font.get()).height;
    const double room = label.numberOfLines() > 0 ? std::min(frame.height, label.numberOfLines() * line) : frame.height;
    const double height = textSize(label.text(), font.get(), {frame.width, std::numeric_limits<double>::infinity()},
                                   UILabel::LineBreakByWordWrapping).height;
    if (ellipsis || height > std::max(room, line) + kSlack)
        out << "needs " << std::ceil(height) << " points of height in " << frame.width << " of width, it has " << std::max(room, line)
            << drawn;
    return out.str();
}

double luminance(double r, double g, double b) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::string colourName(double r, double g, double b) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(std::clamp(r, 0.0, 1.0) * 255)),
                  static_cast<int>(std::lround(std::clamp(g, 0.0, 1.0) * 255)), static_cast<int>(std::lround(std::clamp(b, 0.0, 1.0) * 255)));
    return text;
}

std::optional<TextContrast> glyphContrast(const UIColor& ink, double alpha, int x0, int y0, int x1, int y1, const PixelAt& glyphs,
                                          const PixelAt& under) {
    std::vector<TextContrast> samples;
    const double a = std::clamp(ink.alpha() * alpha, 0.0, 1.0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba8 bg = under(x, y);
            if (glyphs(x, y) == bg || bg.a < 255) continue;  // under a clear one lies what is not known here
            const double r = bg.r / 255.0, g = bg.g / 255.0, b = bg.b / 255.0;
            const double text = luminance(ink.red() * a + r * (1 - a), ink.green() * a + g * (1 - a), ink.blue() * a + b * (1 - a));
            samples.push_back({contrastRatio(text, luminance(r, g, b)), r, g, b});
        }
    if (samples.empty()) return std::nullopt;
    const auto middle = samples.begin() + static_cast<long>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end(), [](const TextContrast& l, const TextContrast& r) { return l.ratio < r.ratio; });
    return *middle;
}

Rgba8 markingInk() { return {255, 0, 255, 255}; }

struct Inks::Kept {
    Ref<UILabel> label;
    Ref<UIColor> ink, highlighted;
};

Inks::Inks(std::vector<UILabel*> labels) {
    for (UILabel* label : labels) kept_.push_back({Ref<UILabel>(label), label->textColor(), label->highlightedTextColor()});
}
Inks::~Inks() { paint(nullptr); }

void Inks::paint(const UIColor* colour) {
    for (Kept& k : kept_) {
        k.label->setTextColor(colour ? Ref<UIColor>(const_cast<UIColor*>(colour)) : k.ink);
        if (k.highlighted) k.label->setHighlightedTextColor(colour ? Ref<UIColor>(const_cast<UIColor*>(colour)) : k.highlighted);
    }
}

const UIColor& inkOf(const UILabel& label) {
    static const Ref<UIColor> black = UIColor::blackColor();
    const Ref<UIColor>& colour = label.isHighlighted() && label.highlightedTextColor() ? label.highlightedTextColor() : label.textColor();
    return colour ? *colour : *black;
}

double shownAlpha(const UIView& view) {
    double alpha = 1;
    for (const UIView* v = &view; v; v = v->superview()) alpha *= std::clamp(v->alpha(), 0.0, 1.0);
    return alpha;
}

bool oneColour(const UIImage& image) {
    const int width = image.pixelWidth(), height = image.pixelHeight();
    if (!image.bitmap() || width <= 0 || height <= 0) return false;
    const auto colour = [&](int x, int y) {
        const Rgba8 p = image.pixel(x, y);
        return p.a == 0 ? Rgba8{} : p;
    };
    const Rgba8 first = colour(0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!(colour(x, y) == first)) return false;
    return true;
}

bool isGlyphPicture(const UIImage& image) {
    static const std::set<std::string> glyphs = {"close", "cross", "x", "exit", "back", "arrow", "left"};
    const std::vector<std::string> words = camelWords(image.name().view());
    return std::any_of(words.begin(), words.end(), [](const std::string& w) { return glyphs.count(w) > 0; });
}

std::string pastBounds(const Rect& rect, const Rect& bounds) {
    std::vector<std::string> past;
    const double left = bounds.origin.x - rect.origin.x, top = bounds.origin.y - rect.origin.y;
    const double right = rect.origin.x + rect.size.width - (bounds.origin.x + bounds.size.width);
    const double bottom = rect.origin.y + rect.size.height - (bounds.origin.y + bounds.size.height);
    if (left > kSlack) past.push_back(points(left) + " past the left edge");
    if (right > kSlack) past.push_back(points(right) + " past the right edge");
    if (top > kSlack) past.push_back(points(top) + " past the top");
    if (bottom > kSlack) past.push_back(points(bottom) + " past the bottom");
    std::string text;
    for (const std::string& p : past) text += (text.empty() ? "" : ", ") + p;
    return text;
}

}  // namespace ScreenCheck
