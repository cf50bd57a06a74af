#pragma once
// The font helpers: the object C_CUSTOM_FONT_HELPER names styles each kind of label and
// button as it sets itself up. The base helper leaves fonts alone and only places the
// highlighted title; CustomFontHelper gives the game's display font and the provider's
// label styles. The provider only makes classes derived from the base.

#include "base/platform/foundation/ClassInfo.h"

class GlazeLabel;
class Q7Button;
class Q7Label;
class UILabel;
class UITextView;

class CustomFontHelperBase : public Object {
    DECLARE_CLASS(CustomFontHelperBase, Object)
public:
    // The class's own shared instance, made on first use.
    static Ref<CustomFontHelperBase> instanceForConfigManager();
    // Logs "family: font names" for each installed family.
    static void printFonts();

    float highlightFontSizeDivisor() const { return highlightFontSizeDivisor_; }
    void setHighlightFontSizeDivisor(float divisor) { highlightFontSizeDivisor_ = divisor; }

    virtual void setButtonFont(Q7Button* button) {}
    virtual void setLabelFont(UILabel* label) {}
    virtual void setHeaderFont(Q7Label* label) {}
    virtual void setQ7TitleFont(Q7Label* label) {}
    virtual void setMenuFont(Q7Label* label) {}
    virtual void setTabFont(Q7Label* label) {}
    virtual void setTextViewFont(UITextView* view) {}
    // The title moves down by its point size over the divisor while pressed.
    virtual void setButtonHighlightOffset(Q7Button* button);

private:
    float highlightFontSizeDivisor_ = 3.0f;
};

class CustomFontHelper : public CustomFontHelperBase {
    DECLARE_CLASS(CustomFontHelper, CustomFontHelperBase)
public:
    static Ref<CustomFontHelper> instanceForConfigManager();

    void setButtonFont(Q7Button* button) override;
    void setLabelFont(UILabel* label) override;
    void setHeaderFont(Q7Label* label) override;
    void setQ7TitleFont(Q7Label* label) override;
    void setMenuFont(Q7Label* label) override;
    void setTabFont(Q7Label* label) override;
};
