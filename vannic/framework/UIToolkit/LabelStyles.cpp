#include "vannic/framework/UIToolkit/LabelStyles.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/UIToolkit/CustomFontHelper.h"
#include "vannic/framework/UIToolkit/FontProvider.h"

DEFINE_CLASS(Q7TitleLabel)
DEFINE_CLASS(Q7MenuLabel)
DEFINE_CLASS(Q7TabLabel)
DEFINE_CLASS(Q7HeaderLabel)
DEFINE_CLASS(Q7RotatedSaleLabel)
DEFINE_CLASS(Q7RotatedNewLabel)
DEFINE_CLASS(Q7ForcedCustomFontLabel)
DEFINE_CLASS(Q7DragonMultilineLabel)
DEFINE_CLASS(Q7AlignedLabel)
DEFINE_CLASS(Q7TopAlignedNoShrinkLabel)

namespace {

// Components from 0 to 255, alpha from 0 to 1.
struct StyleColour {
    float red, green, blue, alpha = 1;
    Ref<UIColor> color() const { return UIColor::colorWithRed(red / 255, green / 255, blue / 255, alpha); }
};
constexpr StyleColour kWhite{255, 255, 255};

enum class Rounding { None, Down, Up };

// A length from the label's point size ps: rounded(max(atLeast, fixed + perPoint × ps)).
struct StyleLength {
    double fixed = 0;
    double perPoint = 0;
    double atLeast = -INFINITY;
    Rounding rounding = Rounding::None;
    double at(double ps) const {
        const double v = std::max(atLeast, fixed + perPoint * ps);
        return rounding == Rounding::Down ? std::trunc(v) : rounding == Rounding::Up ? std::ceil(v) : v;
    }
};
constexpr StyleLength fixed(double v) { return {v}; }
constexpr StyleLength perPoint(double f) { return {0, f}; }

struct LabelStyle {
    const char* name;
    const char* font = "Aclonica";
    bool fontAlways = false;  // not only for labels that may take custom fonts
    std::optional<StyleColour> stroke;
    std::optional<StyleLength> strokeWidth;
    std::optional<StyleColour> outerStroke;
    std::optional<StyleLength> outerStrokeWidth;
    std::optional<StyleColour> shadow;
    StyleLength shadowX, shadowY;
    std::optional<StyleColour> innerShadow;
    StyleLength innerShadowX, innerShadowY;
    std::optional<StyleColour> gradientFrom, gradientTo;
    Point gradientStart, gradientEnd;
    std::optional<StyleColour> text;
    double minimumFontSize = 0;  // with the font shrinking to the width when set
};

constexpr StyleColour kHeaderTop{255, 249, 203}, kHeaderBottom{244, 195, 91};
constexpr StyleLength kBrownShadow{0, 1.0 / 12, 1.5};

// The provider's styles (lower case) and the style classes.
const LabelStyle kLabelStyles[] = {
    {.name = "header", .stroke = StyleColour{77, 44, 137}, .strokeWidth = perPoint(0.25),
     .outerStroke = StyleColour{255, 255, 255, 0.4f}, .outerStrokeWidth = fixed(4), .gradientFrom = kHeaderTop,
     .gradientTo = kHeaderBottom, .gradientStart = {0, 0.15}, .gradientEnd = {0, 0.85}},
    {.name = "title", .stroke = StyleColour{82, 73, 171}, .strokeWidth = fixed(1)},
    {.name = "menu", .stroke = StyleColour{77, 44, 137}, .strokeWidth = fixed(2), .text = kWhite, .minimumFontSize = 6},
    {.name = "tab", .stroke = StyleColour{255, 255, 255, 0.4f}, .strokeWidth = fixed(2), .text = StyleColour{67, 48, 136}},
    {.name = "Q7BlueBorderLabel", .stroke = StyleColour{2, 45, 80}, .strokeWidth = fixed(1.5)},
    {.name = "Q7WhiteBorderLabel", .stroke = kWhite, .strokeWidth = fixed(2)},
    {.name = "Q7DarkGrayBorderLabel", .font = "GROBOLD", .stroke = StyleColour{68, 64, 58}, .strokeWidth = perPoint(0.125)},
    {.name = "Q7GrayBorderLabel", .stroke = StyleColour{0, 0, 0, 0.25f}, .strokeWidth = fixed(1)},
    {.name = "Q7CombatFontLabel", .stroke = StyleColour{135, 8, 13}, .strokeWidth = perPoint(0.125),
     .innerShadow = StyleColour{255, 244, 150}, .innerShadowX = fixed(1), .innerShadowY = fixed(1),
     .text = StyleColour{255, 180, 38}},
    {.name = "Q7CombatDefeatLabel", .stroke = StyleColour{66, 4, 4}, .strokeWidth = perPoint(1.0 / 6),
     .outerStroke = StyleColour{255, 255, 255, 0.5f}, .outerStrokeWidth = perPoint(1.0 / 6),
     .gradientFrom = StyleColour{239, 221, 205}, .gradientTo = StyleColour{153, 130, 101}, .gradientStart = {0, 0.35},
     .gradientEnd = {0, 0.85}},
    {.name = "Q7BrownThickBorderLabel", .stroke = StyleColour{111, 62, 23}, .strokeWidth = fixed(2)},
    {.name = "Q7BrownBorderLabel", .stroke = StyleColour{34, 32, 115}, .strokeWidth = fixed(2)},
    {.name = "Q7BrownBorderNumberLabel", .stroke = StyleColour{111, 62, 23}, .strokeWidth = fixed(1)},
    {.name = "Q7BrownBorderShadowLabel", .stroke = StyleColour{111, 62, 23}, .strokeWidth = fixed(1),
     .shadow = StyleColour{0, 0, 0, 0.3f}, .shadowX = kBrownShadow, .shadowY = kBrownShadow},
    {.name = "Q7ThickShadowLabel", .shadow = StyleColour{0, 0, 0, 0.3f}, .shadowX = kBrownShadow, .shadowY = kBrownShadow},
    {.name = "Q7RedBorderLabel", .stroke = StyleColour{128, 8, 8}, .strokeWidth = perPoint(1.0 / 9)},
    {.name = "Q7GreenBorderLabel", .stroke = StyleColour{32, 121, 82}, .strokeWidth = fixed(1.5)},
    {.name = "Q7AquaBorderLabel", .stroke = StyleColour{27, 108, 163}, .strokeWidth = fixed(1)},
    {.name = "Q7PurpleBorderLabel", .stroke = StyleColour{70, 32, 128, 0.9f}, .strokeWidth = perPoint(0.1)},
    {.name = "Q7OrangeBorderLabel", .stroke = StyleColour{180, 132, 56}, .strokeWidth = fixed(1)},
    {.name = "Q7LightBrownBorderLabel", .stroke = StyleColour{152, 67, 1}, .strokeWidth = fixed(2)},
    {.name = "Q7HeaderLabelSmallStroke", .stroke = StyleColour{77, 44, 137}, .strokeWidth = perPoint(0.125),
     .outerStroke = StyleColour{255, 255, 255, 0.4f}, .outerStrokeWidth = fixed(4), .gradientFrom = kHeaderTop,
     .gradientTo = kHeaderBottom, .gradientStart = {0, 0.15}, .gradientEnd = {0, 0.85}},
    {.name = "Q7HeaderLabelPurpleStroke", .stroke = StyleColour{77, 44, 137}, .strokeWidth = StyleLength{0, 0.125, 1},
     .outerStroke = StyleColour{255, 255, 255, 0.3f}, .outerStrokeWidth = StyleLength{0, 0.0625, 1}},
    {.name = "Q7WhiteStrokeHeaderLabel", .fontAlways = true, .stroke = StyleColour{183, 219, 255},
     .strokeWidth = StyleLength{0, 0.125, -INFINITY, Rounding::Down}, .outerStroke = kWhite,
     .outerStrokeWidth = StyleLength{0, 0.25, -INFINITY, Rounding::Down}, .shadow = StyleColour{212, 205, 165, 0.75f},
     .shadowY = StyleLength{0, 0.0625, -INFINITY, Rounding::Up}, .innerShadow = StyleColour{41, 112, 202},
     .innerShadowY = StyleLength{0, 1.0 / 24, -INFINITY, Rounding::Up}, .text = StyleColour{55, 141, 229}},
};

}  // namespace

bool applyLabelStyle(Q7Label& label, std::string_view name) {
    const auto* style = std::find_if(std::begin(kLabelStyles), std::end(kLabelStyles),
                                     [&](const LabelStyle& s) { return name == s.name; });
    if (style == std::end(kLabelStyles)) return false;
    // A font the platform lacks leaves the label's own.
    if ((style->fontAlways || label.useCustomFont()) && label.font())
        if (Ref<UIFont> font = UIFont::fontWithName(style->font, label.font()->pointSize())) label.setFont(font);
    const double ps = label.font() ? label.font()->pointSize() : 0;
    if (style->stroke) label.setStrokeColor(style->stroke->color());
    if (style->strokeWidth) label.setStrokeWidth(style->strokeWidth->at(ps));
    if (style->outerStroke) label.setOuterStrokeColor(style->outerStroke->color());
    if (style->outerStrokeWidth) label.setOuterStrokeWidth(style->outerStrokeWidth->at(ps));
    if (style->shadow) {
        label.setShadowColor(style->shadow->color());
        label.setShadowOffset({style->shadowX.at(ps), style->shadowY.at(ps)});
    }
    if (style->text) label.setTextColor(style->text->color());
    if (style->minimumFontSize > 0) {
        label.setMinimumFontSize(style->minimumFontSize);
        label.setAdjustsFontSizeToFitWidth(true);
    }
    if (auto* glaze = dynamic_cast<GlazeLabel*>(&label)) {
        if (style->innerShadow) {
            glaze->setInnerShadowColor(style->innerShadow->color());
            glaze->setInnerShadowOffset({style->innerShadowX.at(ps), style->innerShadowY.at(ps)});
        }
        if (style->gradientFrom && style->gradientTo) {
            glaze->setGradientColors({style->gradientFrom->color(), style->gradientTo->color()});
            glaze->setGradientStartPoint(style->gradientStart);
            glaze->setGradientEndPoint(style->gradientEnd);
        }
    }
    return true;
}

#define Q7_DEFINE_STYLED_LABEL(Class) \
    DEFINE_CLASS(Class)               \
    void Class::setHelperFont(Q7Label* label) {   \
        if (label) applyLabelStyle(*label, #Class); \
    }

Q7_DEFINE_STYLED_LABEL(Q7BlueBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7WhiteBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7DarkGrayBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7GrayBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7CombatFontLabel)
Q7_DEFINE_STYLED_LABEL(Q7CombatDefeatLabel)
Q7_DEFINE_STYLED_LABEL(Q7BrownThickBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7BrownBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7BrownBorderNumberLabel)
Q7_DEFINE_STYLED_LABEL(Q7BrownBorderShadowLabel)
Q7_DEFINE_STYLED_LABEL(Q7ThickShadowLabel)
Q7_DEFINE_STYLED_LABEL(Q7RedBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7GreenBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7AquaBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7PurpleBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7OrangeBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7LightBrownBorderLabel)
Q7_DEFINE_STYLED_LABEL(Q7HeaderLabelSmallStroke)
Q7_DEFINE_STYLED_LABEL(Q7HeaderLabelPurpleStroke)
Q7_DEFINE_STYLED_LABEL(Q7WhiteStrokeHeaderLabel)

// Whatever C_USE_CUSTOM_FONTS says: the provider's styles also set colours and strokes.
void Q7TitleLabel::setHelperFont(Q7Label* label) {
    if (label && label->useCustomFont()) FontProvider::ask("setQ7TitleFont:", label);
}

void Q7MenuLabel::setHelperFont(Q7Label* label) {
    if (label && label->useCustomFont()) FontProvider::ask("setMenuFont:", label);
}

void Q7TabLabel::setHelperFont(Q7Label* label) {
    if (label && label->useCustomFont()) FontProvider::ask("setTabFont:", label);
}

void Q7HeaderLabel::setHelperFont(Q7Label* label) {
    if (label && label->useCustomFont()) FontProvider::ask("setHeaderFont:", label);
}

void Q7RotatedSaleLabel::setHelperFont(Q7Label* label) {
    Q7Label::setHelperFont(label);
    setTransform(AffineTransform::makeRotation(-0.2617993877991494));
}

void Q7RotatedNewLabel::setHelperFont(Q7Label* label) {
    Q7Label::setHelperFont(label);
    setTransform(AffineTransform::makeRotation(0.1308996938995747));
}

void Q7ForcedCustomFontLabel::setHelperFont(Q7Label* label) {
    Q7Label::setHelperFont(label);
    if (label) CustomFontHelper::instanceForConfigManager()->setLabelFont(label);
}

void Q7DragonMultilineLabel::setHelperFont(Q7Label* label) {
    Q7Label::setHelperFont(label);
    if (font()) setOriginalFontSize(static_cast<float>(font()->pointSize() * scaleFactor()));
}

void Q7DragonMultilineLabel::setText(const String& text) {
    Q7Label::setText(text);
    // Before the set-up there is no size to start from.
    if (originalFontSize() <= 0 || !font()) return;
    if (Ref<UIFont> original = font()->fontWithSize(originalFontSize())) setFont(original);
    applyMultiLineMinimumFontSize();
}

void Q7DragonMultilineLabel::setFrame(const Rect& frame) {
    Q7Label::setFrame(frame);
    setText(text());
}

void Q7AlignedLabel::setText(const String& text) {
    Q7Label::setText(text);
    if (!font()) return;
    const double width = frame().size.width;
    double size = font()->pointSize();
    textSizeShrinking(this->text(), font().get(), minimumFontSize(), &size, width, lineBreakMode());
    // The shrink never goes below the minimum; a font of no size would draw nothing.
    size = std::max(size, minimumFontSize());
    if (Ref<UIFont> fitted = font()->fontWithSize(size)) setFont(fitted);
    Rect f = frame();
    f.size.height = textSize(this->text(), font().get(), {width, 1e6}, lineBreakMode()).height;
    setFrame(f);
}

void Q7TopAlignedNoShrinkLabel::setText(const String& text) {
    Q7Label::setText(text);
    const double width = frame().size.width;
    sizeToFit();
    Rect f = frame();
    f.size.width = width;
    setFrame(f);
}

bool isBold(const UIFont& font) { return font.fontName().lowercaseString().contains("bold"); }
