#pragma once
// What keeps a player from the controls of a window's views: a control that does not lie
// whole inside the window, or, shown and enabled, is not what a tap at its centre reaches.
// Hidden and disabled controls are measured too: a page shows them later where they stand.

#include <sstream>
#include <string>
#include <vector>

#include "base/platform/device/RectOperations.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UIView.h"
#include "base/platform/ui/UIWindow.h"
#include "base/platform/ui/ViewFinder.h"

inline std::vector<std::string> unreachableControls(UIWindow& window) {
    std::vector<std::string> found;
    const auto walk = [&](auto&& self, UIView& view, bool live) -> void {
        auto* control = dynamic_cast<UIControl*>(&view);
        live = live && !view.isHidden() && view.alpha() > 0.01 && view.isUserInteractionEnabled() && (!control || control->isEnabled());
        if (control) {
            const Rect frame = view.convertRectToView(view.bounds(), &window);
            const Point centre{frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
            std::string name = viewNameOf(view);
            if (auto* button = dynamic_cast<UIButton*>(&view)) name += " \"" + button->titleForState(UIControl::StateNormal).str() + "\"";
            std::ostringstream what;
            if (!rectContainsRect(window.bounds(), frame)) {
                what << name << " at " << frame.origin.x << "," << frame.origin.y << " " << frame.size.width << "x" << frame.size.height
                     << " is not whole in the window";
            } else if (live) {
                UIView* hit = window.hitTest(centre, nullptr);
                if (!hit || !hit->isDescendantOfView(&view)) what << name << " is not reached by a tap at its centre";
            }
            if (!what.str().empty()) found.push_back(what.str());
        }
        for (const Ref<UIView>& sub : view.subviews()) self(self, *sub, live);
    };
    for (const Ref<UIView>& root : window.subviews()) walk(walk, *root, true);
    return found;
}
