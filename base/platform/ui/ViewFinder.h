#pragma once
// The view a scripted player names, found as a player finds it: the window's views front to
// back, controls before captions of the same name, by a button's title, a label's text, the
// accessibility label, or the name its interface file's owner knows it by (its outlet), and
// then checked for what a finger needs: visible, inside the window, enabled, and reached by
// the window's hit test at its centre or, where that is covered or off the screen, at some
// other point of it (a caption passes its touch to what lies behind it or to the item that
// holds it).

#include <string>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/Object.h"

class UIView;
class UIWindow;

struct ViewQuery {
    std::string name;
    int nth = 1;          // "NAME#2": the second visible match
    std::string inClass;  // only inside a view of this class (a page's or a dialog's)
    bool cell = false;    // "cell NAME": a board object by its item's name
    bool reward = false;  // "reward KIND": a reward waiting on the board to be tapped ("coins", "experience")
    // "NAME in the view showing TEXT": only the matches nearest a visible label or button that
    // reads TEXT, those whose closest holder of both is the smallest (a card's info button by
    // the card's title, wherever the list has scrolled it).
    std::string showing = {};
};

struct FoundView {
    Ref<UIView> view;      // the match the query chose, tappable or not; nil when none
    Point centre;          // where a finger taps it, in window points: its centre where that can be tapped
    std::string refusal;   // empty when a finger could tap it there
};

// The outlet name the interface file loader records on a view it connects.
void setOutletName(UIView& view, const std::string& name);
std::string outletName(const UIView& view);

// A view, or for a "cell NAME" or "reward KIND" query what lies on the board, through the
// finder the game installs.
FoundView findTappableView(UIWindow& window, const ViewQuery& query);
// Why a finger could not tap the view where it is (hidden, outside the window, disabled,
// covered, ...); empty when it could.
std::string refusalToTap(UIWindow& window, UIView& view);
using CellFinder = FoundView (*)(UIWindow& window, const ViewQuery& query);
void setCellFinder(CellFinder finder);
// How a script names what a tap at `point` (window points) reaches: the nearest view from
// the hit one up to the control that takes the tap that a name finds with nothing refused
// ("NAME", "NAME#2", "NAME in CLASS", quoted where the script needs it); empty when none,
// with the first name found and why it was refused in *refusal.
std::string tapNameAt(UIWindow& window, Point point, std::string* refusal = nullptr);
// The class of the view a tap at `point` reaches, with its outlet ("ShopItemView.cost").
std::string hitViewAt(UIWindow& window, Point point);
// A view's class with its outlet, as refusals name it.
std::string viewNameOf(const UIView& view);
// "NAME", "NAME#2", "NAME in CLASS" or "NAME in the view showing TEXT", as a script writes it.
std::string describe(const ViewQuery& query);
