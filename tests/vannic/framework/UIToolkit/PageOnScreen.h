#pragma once
// A test's screen, as the client would start on it, and a page's view laid over the whole of it.

#include <string>
#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/test_support/ControlsOnScreen.h"
#include "vannic/framework/UIToolkit/XibView.h"

// The screen a profile text names ("568x320@2", "1024x768@2:tablet"), with what remembers the
// last screen forgotten; false for a text that names none.
inline bool useScreen(const char* text) {
    ScreenProfile profile;
    if (!ScreenProfile::parse(text, profile)) return false;
    ScreenProfile::setCurrent(profile);
    ScreenMetrics::resetCachedValues();
    XibView::resetNibNameCaches();
    return true;
}

// The controls a player could not reach on a view that fills the screen in a window of its own.
inline std::vector<std::string> unreachableControlsFillingTheScreen(UIView& view) {
    const Rect screen = ScreenMetrics::orientedRect();
    view.setFrame(screen);
    const Ref<UIWindow> window = make<UIWindow>(screen);
    window->setHidden(false);
    window->addSubview(&view);
    window->layoutIfNeeded();
    std::vector<std::string> found = unreachableControls(*window);
    view.removeFromSuperview();
    return found;
}
