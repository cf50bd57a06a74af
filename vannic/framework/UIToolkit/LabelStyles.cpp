#include "vannic/framework/UIToolkit/LabelStyles.h"

#include "base/platform/ui/UIFont.h"
#include "vannic/framework/UIToolkit/FontProvider.h"

DEFINE_CLASS(Q7TitleLabel)
DEFINE_CLASS(Q7MenuLabel)
DEFINE_CLASS(Q7TabLabel)
DEFINE_CLASS(Q7HeaderLabel)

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

bool isBold(const UIFont& font) { return font.fontName().lowercaseString().contains("bold"); }
