#pragma once
// The title, menu and tab looks of the toolkit label: each asks the font provider for its
// own style whenever the label may take custom fonts; and the bold test of fonts.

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

// The header look: the provider's header font while the label may take custom fonts.
class Q7HeaderLabel : public Q7Label {
    DECLARE_CLASS(Q7HeaderLabel, Q7Label)
public:
    void setHelperFont(Q7Label* label) override;
};

// The font's name holds "bold" in any case (the platform's fonts carry no descriptor).
bool isBold(const UIFont& font);
