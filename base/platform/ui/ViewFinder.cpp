#include "base/platform/ui/ViewFinder.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "base/platform/device/RectOperations.h"
#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIWindow.h"

std::string viewNameOf(const UIView& view) {
    const std::string outlet = outletName(view);
    std::string name = view.className();
    if (!outlet.empty()) name += "." + outlet;
    return name;
}

namespace {
constexpr const char* kOutletKey = "nibOutletName";
constexpr double kInvisible = 0.01;  // the hit test's own bound
constexpr int kTapGrid = 8;          // points a side tried where a view's centre cannot be tapped

bool named(const UIView& view, const std::string& name) {
    if (view.accessibilityLabel().view() == name || outletName(view) == name) return true;
    if (const auto* button = dynamic_cast<const UIButton*>(&view)) return button->currentTitle().view() == name;
    if (const auto* label = dynamic_cast<const UILabel*>(&view)) return label->text().view() == name;
    return false;
}

// The class a script names a view's page or dialog by: a controller's for its root view.
std::string_view ownerClass(const UIView& view) {
    const UIResponder* next = view.nextResponder();
    return next && next != view.superview() ? next->className() : view.className();
}

bool inside(const UIView& view, const std::string& className) {
    if (className.empty()) return true;
    for (const UIView* v = &view; v; v = v->superview())
        if (className == v->className() || className == ownerClass(*v)) return true;
    return false;
}

// A view a name finds, or one of the buttons an alert draws itself (`button` its index).
struct Match {
    UIView* view;
    long button = -1;
    bool operator==(const Match&) const = default;
};

// Front to back: a view's subviews, the front-most first, before the view they lie on. A
// view named as its own subview is (a button and its title's label) stands for both.
void collect(UIView& view, const ViewQuery& query, std::vector<Match>& out) {
    const size_t before = out.size();
    const std::vector<Ref<UIView>>& subviews = view.subviews();
    for (size_t i = subviews.size(); i-- > 0;) collect(*subviews[i], query, out);
    if (!inside(view, query.inClass)) return;
    if (auto* alert = dynamic_cast<UIAlertView*>(&view)) {
        for (long b = 0; b < alert->numberOfButtons(); ++b)
            if (alert->buttonTitleAtIndex(b).view() == query.name) out.push_back({alert, b});
    }
    if (!named(view, query.name)) return;
    out.resize(before);
    out.push_back({&view});
}

// Why a player could not see it, or empty.
std::string unseen(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview()) {
        if (v->isHidden()) return v == &view ? "hidden" : std::string("hidden inside a hidden ") + v->className();
        if (v->alpha() < kInvisible) return v == &view ? "fully transparent" : std::string("fully transparent inside ") + v->className();
    }
    return {};
}

// Whether a player could see anything of the view: a colour, a text, a picture, or a
// view of a class that may draw itself.
bool drawsSomething(const UIView& view) {
    if (view.isHidden() || view.alpha() < kInvisible) return false;
    if (view.backgroundColor() && view.backgroundColor()->alpha() >= kInvisible) return true;
    if (const auto* button = dynamic_cast<const UIButton*>(&view)) {
        if (!button->currentTitle().view().empty() || button->currentImage() || button->currentBackgroundImage()) return true;
    } else if (const auto* label = dynamic_cast<const UILabel*>(&view)) {
        if (!label->text().view().empty()) return true;
    } else if (const auto* picture = dynamic_cast<const UIImageView*>(&view)) {
        if (picture->image()) return true;
    } else if (std::string_view(view.className()) != "UIView") {
        return true;
    }
    for (const Ref<UIView>& subview : view.subviews())
        if (drawsSomething(*subview)) return true;
    return false;
}

// Whether a view its superview holds behind it, where it lies, shows anything: a clear
// button over a list row's texts and pictures.
bool drawnBehind(const UIView& view) {
    const UIView* holder = view.superview();
    if (!holder) return false;
    for (const Ref<UIView>& sibling : holder->subviews()) {
        if (sibling.get() == &view) break;
        if (rectIntersectsRect(sibling->frame(), view.frame()) && drawsSomething(*sibling)) return true;
    }
    return false;
}

bool takesTaps(const Match& m) { return m.button >= 0 || dynamic_cast<const UIControl*>(m.view) != nullptr; }

// Whether `front` is drawn over `back`: at the views that hold each below their nearest
// common one, the later subview is drawn later.
bool drawnOver(const UIView& front, const UIView& back) {
    std::vector<const UIView*> frontPath, backPath;  // from the window down
    for (const UIView* v = &front; v; v = v->superview()) frontPath.insert(frontPath.begin(), v);
    for (const UIView* v = &back; v; v = v->superview()) backPath.insert(backPath.begin(), v);
    size_t depth = 0;
    while (depth < frontPath.size() && depth < backPath.size() && frontPath[depth] == backPath[depth]) ++depth;
    if (depth == 0 || depth == frontPath.size() || depth == backPath.size()) return depth == backPath.size() && depth < frontPath.size();
    const std::vector<Ref<UIView>>& siblings = frontPath[depth - 1]->subviews();
    const auto index = [&siblings](const UIView* v) {
        return std::find_if(siblings.begin(), siblings.end(), [v](const Ref<UIView>& s) { return s.get() == v; }) - siblings.begin();
    };
    return index(frontPath[depth]) > index(backPath[depth]);
}

// Whether the hit view belongs to the item that holds the caption (a tile's clear button
// over its name): the item is the caption's superview, unless that is a page or the window.
bool sameItem(const UIView& caption, const UIView& hit, const UIWindow& window) {
    const UIView* item = caption.superview();
    if (!item || item == &window) return false;
    const UIResponder* next = item->nextResponder();
    if (next && next != item->superview()) return false;  // a page's root view
    return hit.isDescendantOfView(item);
}

}  // namespace

void setOutletName(UIView& view, const std::string& name) {
    if (outletName(view).empty()) view.setAssociatedValue(kOutletKey, Value(String(name)));
}

std::string outletName(const UIView& view) { return view.associatedValue(kOutletKey).string().str(); }

std::string describe(const ViewQuery& query) {
    // Quoted where a script line would read the name otherwise: as a number, a number suffix
    // or a class.
    const std::string& n = query.name;
    const bool plain = !n.empty() && n.front() != ' ' && n.back() != ' ' && n.front() != '"' && !std::isdigit(static_cast<unsigned char>(n.front())) &&
                       n.front() != '-' && n.front() != '+' && n.front() != '.' && n.find(" in ") == std::string::npos && n.find('#') == std::string::npos;
    std::string text = (query.cell ? "cell " : query.reward ? "reward " : "") + (plain ? n : "\"" + n + "\"");
    if (query.nth > 1) text += "#" + std::to_string(query.nth);
    if (!query.inClass.empty()) text += " in " + query.inClass;
    if (!query.showing.empty()) text += " in the view showing " + query.showing;
    return text;
}

namespace {
// The names a player could find the view by, what she sees first.
std::vector<std::string> namesOf(const UIView& view) {
    std::vector<std::string> names;
    auto add = [&names](std::string_view name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    if (const auto* button = dynamic_cast<const UIButton*>(&view)) add(button->currentTitle().view());
    if (const auto* label = dynamic_cast<const UILabel*>(&view)) add(label->text().view());
    add(view.accessibilityLabel().view());
    add(outletName(view));
    return names;
}

}  // namespace

std::string hitViewAt(UIWindow& window, Point point) {
    UIView* hit = window.hitTest(window.convertPointFromView(point, nullptr), nullptr);
    return hit ? viewNameOf(*hit) : std::string();
}

namespace {
void fingerCheck(UIWindow& window, const Match& chosen, FoundView& found);

// The views that hold a visible label or button reading `text`, below the window.
void holdersOfText(const UIView& view, const UIWindow& window, const std::string& text, std::set<const UIView*>& holders) {
    for (const Ref<UIView>& subview : view.subviews()) holdersOfText(*subview, window, text, holders);
    const auto* button = dynamic_cast<const UIButton*>(&view);
    const auto* label = dynamic_cast<const UILabel*>(&view);
    const bool reads = (button && button->currentTitle().view() == text) || (label && label->text().view() == text);
    if (!reads || !unseen(view).empty()) return;
    for (const UIView* v = view.superview(); v && v != &window; v = v->superview())
        if (!holders.insert(v).second) break;  // and those above it already
}

// Of the matches, in order, those whose nearest holder of a view reading `text` lies the
// fewest levels up.
std::vector<Match> nearestToText(UIWindow& window, const std::string& text, const std::vector<Match>& matches) {
    std::set<const UIView*> holders;
    holdersOfText(window, window, text, holders);
    std::vector<std::pair<size_t, Match>> ranked;
    for (const Match& m : matches) {
        size_t levels = 1;
        const UIView* v = m.view->superview();
        for (; v && v != &window && !holders.count(v); v = v->superview()) ++levels;
        if (v && v != &window) ranked.push_back({levels, m});
    }
    std::vector<Match> nearest;
    size_t fewest = SIZE_MAX;
    for (const auto& [levels, m] : ranked) fewest = std::min(fewest, levels);
    for (const auto& [levels, m] : ranked)
        if (levels == fewest) nearest.push_back(m);
    return nearest;
}

// The query's choice, tappable or not, and the match it chose.
FoundView find(UIWindow& window, const ViewQuery& query, Match& chosen) {
    FoundView found;
    std::vector<Match> matches;
    collect(window, query, matches);
    std::vector<Match> visible;
    for (const Match& m : matches)
        if (unseen(*m.view).empty()) visible.push_back(m);
    // What takes a tap comes before a caption of the same name beside it.
    std::stable_partition(visible.begin(), visible.end(), [](const Match& m) { return takesTaps(m); });
    const bool noneVisible = visible.empty();
    if (!query.showing.empty()) visible = nearestToText(window, query.showing, visible);
    if (visible.size() < static_cast<size_t>(query.nth)) {
        if (!matches.empty() && noneVisible) {
            found.view = Ref<UIView>(matches.front().view);
            found.refusal = unseen(*matches.front().view);
        } else {
            found.refusal = "no view named " + describe(query);
            if (!visible.empty()) found.refusal += " (" + std::to_string(visible.size()) + " visible)";
        }
        return found;
    }
    chosen = visible[static_cast<size_t>(query.nth) - 1];
    fingerCheck(window, chosen, found);
    return found;
}

// What a finger needs of the match: inside the window, enabled, something to see, and
// reached by a tap on a part of it that shows; why not in found.refusal.
void fingerCheck(UIWindow& window, const Match& chosen, FoundView& found) {
    UIView& view = *chosen.view;
    found.view = Ref<UIView>(&view);
    const Rect box = chosen.button >= 0 ? static_cast<UIAlertView&>(view).buttonRect(static_cast<size_t>(chosen.button)) : view.bounds();
    found.centre = view.convertPointToView({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}, nullptr);
    const Rect screen = window.bounds();
    const auto onScreen = [&screen](Point p) {
        return p.x >= screen.origin.x && p.y >= screen.origin.y && p.x < screen.origin.x + screen.size.width &&
               p.y < screen.origin.y + screen.size.height;
    };
    // A finger taps whatever part of it shows: the centre first, then the middles of a grid
    // over the box, the first one on the screen that a tap reaches.
    std::vector<Point> points{found.centre};
    for (int row = 0; row < kTapGrid; ++row)
        for (int column = 0; column < kTapGrid; ++column)
            points.push_back(view.convertPointToView({box.origin.x + box.size.width * (column + 0.5) / kTapGrid,
                                                      box.origin.y + box.size.height * (row + 0.5) / kTapGrid},
                                                     nullptr));
    std::erase_if(points, [&onScreen](Point p) { return !onScreen(p); });
    if (points.empty()) {
        found.refusal = "outside the window";
        return;
    }
    // A view that takes no touches itself (a label, a picture) is tapped through to what
    // lies behind it, through holders that take none either; a control or an alert is not.
    const bool control = dynamic_cast<const UIControl*>(&view) != nullptr || chosen.button >= 0;
    for (const UIView* v = &view; v; v = v->superview()) {
        const auto* c = dynamic_cast<const UIControl*>(v);
        if ((c && !c->isEnabled()) || (!v->isUserInteractionEnabled() && control)) {
            found.refusal = v == &view ? "disabled" : std::string("disabled inside ") + viewNameOf(*v);
            return;
        }
    }
    // A button with nothing to see, on nothing it lies over, is nothing a player would tap.
    if (dynamic_cast<const UIButton*>(&view) && !drawsSomething(view) && !drawnBehind(view)) {
        found.refusal = "draws nothing";
        return;
    }
    // A view that takes no touches passes them to what lies behind it: a row's name over the
    // row's picture taps the row.
    const bool passesTouches = !view.isUserInteractionEnabled() && !control;
    const auto reachedAt = [&](Point p, std::string& why) {
        UIView* hit = window.hitTest(window.convertPointFromView(p, nullptr), nullptr);
        const bool reached = hit && (hit->isDescendantOfView(&view) || (passesTouches && (view.isDescendantOfView(hit) || drawnOver(view, *hit) ||
                                                                                           sameItem(view, *hit, window))));
        if (!hit) why = "not reached by a tap";
        else if (!reached) why = "covered by " + viewNameOf(*hit);
        return reached;
    };
    // Refused, the reason is the first point's: the centre's when it shows.
    for (const Point& p : points) {
        std::string why;
        if (reachedAt(p, why)) {
            found.centre = p;
            found.refusal.clear();
            return;
        }
        if (found.refusal.empty()) found.refusal = why;
    }
}

// The names that could reach the match: what the player sees first, then the finer forms.
std::vector<ViewQuery> queriesFor(UIWindow& window, const Match& target, const std::string& name) {
    std::vector<ViewQuery> tries{{name, 1, {}}};
    for (const UIView* around = target.view->superview(); around && around != &window; around = around->superview())
        if (ownerClass(*around).substr(0, 2) != "UI") tries.push_back({name, 1, std::string(ownerClass(*around))});
    std::vector<Match> matches, visible;
    collect(window, ViewQuery{name, 1, {}}, matches);
    for (const Match& m : matches)
        if (unseen(*m.view).empty()) visible.push_back(m);
    std::stable_partition(visible.begin(), visible.end(), [](const Match& m) { return takesTaps(m); });
    const auto at = std::find(visible.begin(), visible.end(), target);
    if (at != visible.end() && at != visible.begin()) tries.push_back({name, static_cast<int>(at - visible.begin()) + 1, {}});
    return tries;
}
}  // namespace

std::string tapNameAt(UIWindow& window, Point point, std::string* refusal) {
    UIView* hit = window.hitTest(window.convertPointFromView(point, nullptr), nullptr);
    // Up from the hit view to the control that takes the tap, no further: a name for what
    // holds the control would tap another point.
    for (UIView* v = hit; v && v != &window; v = v->superview()) {
        std::vector<std::pair<Match, std::string>> candidates;
        if (auto* alert = dynamic_cast<UIAlertView*>(v)) {
            const long b = alert->buttonIndexAtPoint(alert->convertPointFromView(point, nullptr));
            if (b >= 0) candidates.push_back({{alert, b}, alert->buttonTitleAtIndex(b).str()});
        }
        for (const std::string& name : namesOf(*v)) candidates.push_back({{v}, name});
        for (const auto& [target, name] : candidates) {
            if (name.empty() || name.find('\n') != std::string::npos) continue;  // a script line cannot hold it
            for (const ViewQuery& query : queriesFor(window, target, name)) {
                Match chosen{nullptr};
                const FoundView found = find(window, query, chosen);
                if (!(chosen == target)) continue;
                if (found.refusal.empty()) return describe(query);
                if (refusal && refusal->empty()) *refusal = describe(query) + ": " + found.refusal;
            }
        }
        if (dynamic_cast<const UIControl*>(v) || dynamic_cast<const UIAlertView*>(v)) break;
    }
    return {};
}

namespace {
CellFinder cellFinder = nullptr;
}  // namespace

void setCellFinder(CellFinder finder) { cellFinder = finder; }

std::string refusalToTap(UIWindow& window, UIView& view) {
    FoundView found;
    if (const std::string why = unseen(view); !why.empty()) return why;
    fingerCheck(window, Match{&view}, found);
    return found.refusal;
}

FoundView findTappableView(UIWindow& window, const ViewQuery& query) {
    if (query.cell || query.reward) return cellFinder ? cellFinder(window, query) : FoundView{nullptr, {}, "no board to look on"};
    Match chosen{nullptr};
    return find(window, query, chosen);
}


