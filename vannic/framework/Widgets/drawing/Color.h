#pragma once
// The widget colour: four components from 0 to 1, read from layout texts or platform colours.

#include <string_view>

class UIColor;

namespace Drawing {

struct Color {
    float red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Color&) const = default;
};

// "Black", "White", "RGBA(r,g,b,a)" with bytes, "#rrggbbaa"; anything else is opaque black.
// Components a text does not supply stay at opaque black's.
Color parseColor(std::string_view text);
// The platform colour in steps of 1/255, truncated; nil is opaque black.
Color Q7UIColor(const UIColor* color);

}  // namespace Drawing
