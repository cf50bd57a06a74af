#pragma once
// How the graphics debug pages move between one another: every hop carries the page that
// was showing when the mode was entered, so the hub's Return always goes back to it.

#include "base/platform/foundation/String.h"

namespace DebugPages {
inline constexpr const char* kHubPageName = "GraphicsDebugViewController";
// Gives the hub the page it returns to and switches to it without animation.
void returnToHub(const String& onClosePageName);
}  // namespace DebugPages
