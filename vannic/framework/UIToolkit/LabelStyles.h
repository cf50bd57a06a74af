#pragma once
// The looks of the toolkit label. The title, menu and tab labels ask the font provider
// for their style; the header label asks for the header style; the style classes that
// interface files name each take one row of the style table (font, strokes, shadows,
// gradient, colours); a few labels change their geometry as well.

#include <string_view>

#include "vannic/framework/UIToolkit/GlazeLabel.h"
#include "vannic/framework/UIToolkit/Q7Label.h"

class Q7TitleLabel : public Q7Label {
    DECLARE_CLASS(Q7TitleLabel, Q7Label)
public:
    void setHelperFont(Q7Label* label) override;
};

class Q7MenuLabel : public Q7Label {
    DECLARE_CLASS(Q7MenuLabel, Q7Label)
public:
    void setHelperFont(Q7Label* label) override;
};

class Q7TabLabel : public Q7Label {
    DECLARE_CLASS(Q7TabLabel, Q7Label)
public:
    void setHelperFont(Q7Label* label) override;
};

// The header look: the provider's header style while the label may take custom fonts
// (whatever C_USE_CUSTOM_FONTS says).
class Q7HeaderLabel : public GlazeLabel {
    DECLARE_CLASS(Q7HeaderLabel, GlazeLabel)
public:
    void setHelperFont(Q7Label* label) override;
};

// The style table's row of that name on the label: the style's font at the label's point
// size when the label may take custom fonts (or the style always sets it), then the rest.
// The gradient and inner shadow only reach glaze labels. False for an unknown name.
bool applyLabelStyle(Q7Label& label, std::string_view style);

// A label class whose set-up applies the table row of its own name instead of the
// provider's label font.
#define Q7_STYLED_LABEL(Class, Base)                 \
    class Class : public Base {                      \
        DECLARE_CLASS(Class, Base)                   \
    public:                                          \
        void setHelperFont(Q7Label* label) override; \
    };

Q7_STYLED_LABEL(Q7BlueBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7WhiteBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7DarkGrayBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7GrayBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7CombatFontLabel, GlazeLabel)
Q7_STYLED_LABEL(Q7CombatDefeatLabel, GlazeLabel)
Q7_STYLED_LABEL(Q7BrownThickBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7BrownBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7BrownBorderNumberLabel, Q7Label)
Q7_STYLED_LABEL(Q7BrownBorderShadowLabel, Q7Label)
Q7_STYLED_LABEL(Q7ThickShadowLabel, Q7Label)
Q7_STYLED_LABEL(Q7RedBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7GreenBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7AquaBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7PurpleBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7OrangeBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7LightBrownBorderLabel, Q7Label)
Q7_STYLED_LABEL(Q7HeaderLabelSmallStroke, GlazeLabel)
Q7_STYLED_LABEL(Q7HeaderLabelPurpleStroke, Q7Label)
Q7_STYLED_LABEL(Q7WhiteStrokeHeaderLabel, GlazeLabel)

// Sale and new badges: the label's own look, then tilted.
class Q7RotatedSaleLabel : public Q7Label {
    DECLARE_CLASS(Q7RotatedSaleLabel, Q7Label)
public:
    void setHelperFont(Q7Label* label) override;
};

class Q7RotatedNewLabel : public Q7Label {
    DECLARE_CLASS(Q7RotatedNewLabel, Q7Label)
public:
    void setHelperFont(Q7Label* label) override;
};

// Takes CustomFontHelper's label font whatever the switches and the configured helper.
class Q7ForcedCustomFontLabel : public Q7Label {
    DECLARE_CLASS(Q7ForcedCustomFontLabel, Q7Label)
public:
    void setHelperFont(Q7Label* label) override;
};

// Every new text or frame starts again from the set-up's (scaled) font size and shrinks
// to fit several lines.
class Q7DragonMultilineLabel : public Q7Label {
    DECLARE_CLASS(Q7DragonMultilineLabel, Q7Label)
public:
    void setHelperFont(Q7Label* label) override;
    void setText(const String& text) override;
    void setFrame(const Rect& frame) override;
};

// One line: the font shrinks (not below minimumFontSize) to the width, and the height
// becomes the text's.
class Q7AlignedLabel : public Q7Label {
    DECLARE_CLASS(Q7AlignedLabel, Q7Label)
public:
    void setText(const String& text) override;
};

// Sized to its text, keeping its width, so the text starts at the top.
class Q7TopAlignedNoShrinkLabel : public Q7Label {
    DECLARE_CLASS(Q7TopAlignedNoShrinkLabel, Q7Label)
public:
    void setText(const String& text) override;
};

// The font's name holds "bold" in any case (the platform's fonts carry no descriptor).
bool isBold(const UIFont& font);
