#include "vannic/framework/UIToolkit/ButtonStyles.h"

#include "base/platform/ui/UIColor.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"

#define Q7_DEFINE_STYLED_BUTTON(Class, Base, Label) \
    DEFINE_CLASS(Class)                             \
    void Class::setup() {                           \
        Base::setup();                              \
        setTitleLabelCopy(make<Label>());           \
    }

Q7_DEFINE_STYLED_BUTTON(Q7CustomButton, Q7Button, Q7Label)
Q7_DEFINE_STYLED_BUTTON(Q7CustomSlicedButton, Q7SlicedButton, Q7ForcedCustomFontLabel)
Q7_DEFINE_STYLED_BUTTON(Q7PurpleBorderButton, Q7Button, Q7PurpleBorderLabel)
Q7_DEFINE_STYLED_BUTTON(Q7BlueBorderButton, Q7SlicedButton, Q7BlueBorderLabel)
Q7_DEFINE_STYLED_BUTTON(Q7ForcedCustomFontButton, Q7Button, Q7ForcedCustomFontLabel)
Q7_DEFINE_STYLED_BUTTON(Q7CombatFontButton, Q7Button, Q7CombatFontLabel)

DEFINE_CLASS(Q7LightBrownBorderButton)
void Q7LightBrownBorderButton::setup() {
    Q7Button::setup();
    setTitleLabelCopy(make<Q7LightBrownBorderLabel>());
    setTitleColor(UIColor::whiteColor(), StateNormal);
}
