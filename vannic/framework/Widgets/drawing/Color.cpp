#include "vannic/framework/Widgets/drawing/Color.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/platform/ui/UIColor.h"

namespace Drawing {

namespace {

// Reads like scanf's %d / %x: blanks, a sign, digits (hex ones may start with 0x). Values
// keep their low 32 bits; a number too long even for 64 bits is not read.
bool scanNumber(std::string_view text, size_t& at, int base, uint32_t& value) {
    size_t i = at;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (base == 16 && i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        i += 2;
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end == text.data() + i) return false;
    value = static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
    at = static_cast<size_t>(end - text.data());
    return true;
}

bool scanLiteral(std::string_view text, size_t& at, std::string_view literal) {
    if (text.substr(at, literal.size()) != literal) return false;
    at += literal.size();
    return true;
}

float byteComponent(uint32_t value) { return static_cast<float>(value & 0xFF) / 255.0f; }

}  // namespace

Color parseColor(std::string_view text) {
    if (text == "Black") return {0, 0, 0, 1};
    if (text == "White") return {1, 1, 1, 1};
    if (text.find("RGBA") != std::string_view::npos) {
        uint32_t parts[4] = {0, 0, 0, 255};
        size_t at = 0;
        if (scanLiteral(text, at, "RGBA("))
            for (int i = 0; i < 4; ++i)
                if (!scanNumber(text, at, 10, parts[i]) || (i < 3 && !scanLiteral(text, at, ","))) break;
        return {byteComponent(parts[0]), byteComponent(parts[1]), byteComponent(parts[2]), byteComponent(parts[3])};
    }
    if (text.find('#') != std::string_view::npos) {
        uint32_t value = 0x000000FF;
        size_t at = 0;
        if (scanLiteral(text, at, "#")) scanNumber(text, at, 16, value);
        return {byteComponent(value >> 24), byteComponent(value >> 16), byteComponent(value >> 8), byteComponent(value)};
    }
    return {0, 0, 0, 1};
}

Color Q7UIColor(const UIColor* color) {
    double parts[4] = {0, 0, 0, 1};
    // A grey keeps its white level in all three: the same parts as its components, without
    // building them.
    if (color) parts[0] = color->red(), parts[1] = color->green(), parts[2] = color->blue(), parts[3] = color->alpha();
    // Not clamped: values outside 0 to 1 pass through.
    auto step = [](double c) { return static_cast<float>(std::trunc(c * 255.0)) / 255.0f; };
    return {step(parts[0]), step(parts[1]), step(parts[2]), step(parts[3])};
}

}  // namespace Drawing
