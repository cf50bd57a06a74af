#include "base/platform/ui/ViewFinder.h"

#include <vector>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIWindow.h"

namespace {
constexpr const char* kOutletKey = "nibOutletName";
constexpr double kInvisible = 0.01;  // the hit test's own bound

bool named(const UIView& view, const std::string& name) {
    if (view.accessibilityLabel().view() == name || outletName(view) == name) return true;
    if (const auto* button = dynamic_cast<const UIButton*>(&view)) return button->currentTitle().view() == name;
    if (const auto* label = dynamic_cast<const UILabel*>(&view)) return label->text().view() == name;
    return false;
}

bool inside(const UIView& view, const std::string& className) {
    if (className.empty()) return true;
    for (const UIView* v = &view; v; v = v->superview())
        if (className == v->className()) return true;
    return false;
}

// Front to back: a view's subviews, the front-most first, before the view they lie on. A
// view named as its own subview is (a button and its title's label) stands for both.
void collect(UIView& view, const ViewQuery& query, std::vector<UIView*>& out) {
    const size_t before = out.size();
    const std::vector<Ref<UIView>>& subviews = view.subviews();
    for (size_t i = subviews.size(); i-- > 0;) collect(*subviews[i], query, out);
    if (!named(view, query.name) || !inside(view, query.inClass)) return;
    out.resize(before);
    out.push_back(&view);
}

// Why a player could not see it, or empty.
std::string unseen(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview()) {
        if (v->isHidden()) return v == &view ? "hidden" : std::string("hidden inside a hidden ") + v->className();
        if (v->alpha() < kInvisible) return v == &view ? "fully transparent" : std::string("fully transparent inside ") + v->className();
    }
    return {};
}

std::string nameOf(const UIView& view) {
    const std::string outlet = outletName(view);
    std::string name = view.className();
    if (!outlet.empty()) name += "." + outlet;
    return name;
}
}  // namespace

void setOutletName(UIView& view, const std::string& name) {
    if (outletName(view).empty()) view.setAssociatedValue(kOutletKey, Value(String(name)));
}

std::string outletName(const UIView& view) { return view.associatedValue(kOutletKey).string().str(); }

std::string describe(const ViewQuery& query) {
    std::string text = query.name;
    if (query.nth > 1) text += "#" + std::to_string(query.nth);
    if (!query.inClass.empty()) text += " in " + query.inClass;
    return text;
}

FoundView findTappableView(UIWindow& window, const ViewQuery& query) {
    FoundView found;
    std::vector<UIView*> matches;
    collect(window, query, matches);
    std::vector<UIView*> visible;
    for (UIView* view : matches)
        if (unseen(*view).empty()) visible.push_back(view);
    if (visible.size() < static_cast<size_t>(query.nth)) {
        if (!matches.empty() && visible.empty()) {
            found.view = Ref<UIView>(matches.front());
            found.refusal = unseen(*matches.front());
        } else {
            found.refusal = "no view named " + describe(query);
            if (!visible.empty()) found.refusal += " (" + std::to_string(visible.size()) + " visible)";
        }
        return found;
    }
    UIView& view = *visible[static_cast<size_t>(query.nth) - 1];
    found.view = Ref<UIView>(&view);
    const Rect bounds = view.bounds();
    found.centre = view.convertPointToView({bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2}, nullptr);
    const Rect screen = window.bounds();
    if (found.centre.x < screen.origin.x || found.centre.y < screen.origin.y || found.centre.x >= screen.origin.x + screen.size.width ||
        found.centre.y >= screen.origin.y + screen.size.height) {
        found.refusal = "outside the window";
        return found;
    }
    // A view that takes no touches itself (a label, a picture) is tapped through to what
    // holds it; a control or anything inside a view that takes none is not.
    const bool control = dynamic_cast<const UIControl*>(&view) != nullptr;
    for (const UIView* v = &view; v; v = v->superview()) {
        const auto* c = dynamic_cast<const UIControl*>(v);
        if ((c && !c->isEnabled()) || (!v->isUserInteractionEnabled() && (v != &view || control))) {
            found.refusal = v == &view ? "disabled" : std::string("disabled inside ") + nameOf(*v);
            return found;
        }
    }
    UIView* hit = window.hitTest(window.convertPointFromView(found.centre, nullptr), nullptr);
    const bool reached = hit && (hit->isDescendantOfView(&view) || (!view.isUserInteractionEnabled() && view.isDescendantOfView(hit)));
    if (!hit) found.refusal = "not reached by a tap";
    else if (!reached) found.refusal = "covered by " + nameOf(*hit);
    return found;
}
