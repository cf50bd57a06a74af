#pragma once
// The main screen as the window system would describe it, until there is one: its size
// in points (portrait terms, short side first), its scale and the user-interface idiom.
// The profile is the 568x320-point landscape phone at scale 2 that the interface files are
// laid out for, unless the environment variable LUMORA_SCREEN names another ("480x320@2",
// "1024x768@2:tablet"; the sides may come in either order) or a program sets one.

#include <string>
#include <string_view>

#include "base/platform/device/Geometry.h"

enum class UserInterfaceIdiom { Phone = 0, Pad = 1 };

struct ScreenProfile {
    Size portraitSize{320, 568};  // width is the short side
    double scale = 2.0;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;

    // The profile in use: the one set, else the environment's, else the default.
    static ScreenProfile current();
    static void setCurrent(const ScreenProfile& profile);
    // Forgets a profile set by the program.
    static void resetCurrent();

    // "<long>x<short>[@<scale>][:phone|:tablet]", scale 1 unless named; false (out untouched,
    // the reason in *why) for anything else, and for a screen no display has: a side under
    // kShortestSide or over kLongestSide points, a scale under 1 or over kLargestScale, or
    // over kLargestPixels pixels a side.
    static bool parse(std::string_view text, ScreenProfile& out, std::string* why = nullptr);
    static constexpr double kShortestSide = 160, kLongestSide = 4096, kLargestScale = 4, kLargestPixels = 8192;
};
