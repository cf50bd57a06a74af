#pragma once
// How the graphics debug pages move between one another: every hop carries the page that
// was showing when the mode was entered, so the hub's Return always goes back to it.

#include "base/platform/foundation/String.h"

namespace DebugPages {
// Gives the hub the page it returns to and switches to it without animation; NO, and no
// switch, when the hub is not registered.
bool openHub(const String& onClosePageName);
}  // namespace DebugPages
