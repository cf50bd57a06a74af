#pragma once
// The Pango side of fonts, for the text code of this library only.

#include <pango/pangocairo.h>

#include <string_view>

class UIFont;

namespace Fonts {
// This thread's Pango context over this thread's font map (Pango font maps are not shared
// between threads): 72 points to the inch, no hinting, grey antialiasing.
PangoContext* pangoContext();
// A new description of the font's face and size; the caller frees it.
PangoFontDescription* describe(std::string_view fontName, double pointSize);
}  // namespace Fonts
