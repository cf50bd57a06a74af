#pragma once
// The main screen as the window system would describe it, until there is one: its size
// in points (portrait terms, short side first), its scale and the user-interface idiom.
// The profile is 1024x768 at scale 1 on a phone-idiom device unless the environment
// variable LUMORA_SCREEN names another ("1136x640@2", "1024x768@2:tablet"; the sides may
// come in either order) or a program sets one.

#include <string_view>

#include "base/platform/device/Geometry.h"

enum class UserInterfaceIdiom { Phone = 0, Pad = 1 };

struct ScreenProfile {
    Size portraitSize{768, 1024};  // width is the short side
    double scale = 1.0;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;

    // The profile in use: the one set, else the environment's, else the default.
    static ScreenProfile current();
    static void setCurrent(const ScreenProfile& profile);
    // Forgets a profile set by the program.
    static void resetCurrent();

    // "<long>x<short>[@<scale>][:phone|:tablet]"; false (out untouched) for anything else.
    static bool parse(std::string_view text, ScreenProfile& out);
};
