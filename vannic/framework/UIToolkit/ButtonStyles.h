#pragma once
// Button classes interface files name for a styled title: the toolkit button's set-up,
// then a title label of the style's class takes over the old one's settings.

#include "vannic/framework/UIToolkit/ButtonVariants.h"
#include "vannic/framework/UIToolkit/Q7Button.h"

#define Q7_STYLED_BUTTON(Class, Base)  \
    class Class : public Base {        \
        DECLARE_CLASS(Class, Base)     \
    public:                            \
        void setup() override;         \
    };

Q7_STYLED_BUTTON(Q7CustomButton, Q7Button)
Q7_STYLED_BUTTON(Q7CustomSlicedButton, Q7SlicedButton)
Q7_STYLED_BUTTON(Q7LightBrownBorderButton, Q7Button)
Q7_STYLED_BUTTON(Q7PurpleBorderButton, Q7Button)
Q7_STYLED_BUTTON(Q7BlueBorderButton, Q7SlicedButton)
Q7_STYLED_BUTTON(Q7ForcedCustomFontButton, Q7Button)
Q7_STYLED_BUTTON(Q7CombatFontButton, Q7Button)
