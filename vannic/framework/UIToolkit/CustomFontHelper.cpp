#include "vannic/framework/UIToolkit/CustomFontHelper.h"

#include <cmath>

#include "base/platform/foundation/Log.h"
#include "base/platform/ui/Fonts.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UITextView.h"
#include "vannic/framework/UIToolkit/GlazeLabel.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"
#include "vannic/framework/UIToolkit/Q7Button.h"

BEGIN_METHODS(CustomFontHelperBase)
    CLASS_METHOD("instanceForConfigManager", &CustomFontHelperBase::instanceForConfigManager)
    CLASS_METHOD("printFonts", &CustomFontHelperBase::printFonts)
    METHOD("setButtonFont:", &CustomFontHelperBase::setButtonFont)
    METHOD("setLabelFont:", &CustomFontHelperBase::setLabelFont)
    METHOD("setHeaderFont:", &CustomFontHelperBase::setHeaderFont)
    METHOD("setQ7TitleFont:", &CustomFontHelperBase::setQ7TitleFont)
    METHOD("setMenuFont:", &CustomFontHelperBase::setMenuFont)
    METHOD("setTabFont:", &CustomFontHelperBase::setTabFont)
    METHOD("setTextViewFont:", &CustomFontHelperBase::setTextViewFont)
    METHOD("setButtonHighlightOffset:", &CustomFontHelperBase::setButtonHighlightOffset)
END_METHODS

BEGIN_METHODS(CustomFontHelper)
    CLASS_METHOD("instanceForConfigManager", &CustomFontHelper::instanceForConfigManager)
END_METHODS

namespace {

constexpr const char* kDisplayFont = "Aclonica";

// The display font at the size; the label keeps its font when the platform lacks it.
void takeDisplayFont(UILabel& label, double pointSize) {
    if (Ref<UIFont> font = UIFont::fontWithName(kDisplayFont, pointSize)) label.setFont(font);
}

}  // namespace

Ref<CustomFontHelperBase> CustomFontHelperBase::instanceForConfigManager() {
    static const Ref<CustomFontHelperBase> instance = make<CustomFontHelperBase>();
    return instance;
}

void CustomFontHelperBase::printFonts() {
    for (const auto& [family, names] : Fonts::installedFamilies()) {
        String list;
        for (const std::string& name : names) list = list.isEmpty() ? String(name) : format("%@, %@", list, String(name));
        LOG_DIAG("%@: %@", String(family), format("(%@)", list));
    }
}

void CustomFontHelperBase::setButtonHighlightOffset(Q7Button* button) {
    if (!button || !button->titleLabel() || !button->titleLabel()->font() || highlightFontSizeDivisor_ == 0) return;
    button->setHighlightOffset({0, button->titleLabel()->font()->pointSize() / highlightFontSizeDivisor_});
}

Ref<CustomFontHelper> CustomFontHelper::instanceForConfigManager() {
    static const Ref<CustomFontHelper> instance = make<CustomFontHelper>();
    return instance;
}

void CustomFontHelper::setButtonFont(Q7Button* button) {
    UILabel* title = button ? button->titleLabel() : nullptr;
    if (title && title->font()) takeDisplayFont(*title, std::trunc(title->font()->pointSize()));
}

void CustomFontHelper::setLabelFont(UILabel* label) {
    if (label && label->font()) takeDisplayFont(*label, label->font()->pointSize());
}

void CustomFontHelper::setHeaderFont(Q7Label* label) {
    if (label) applyLabelStyle(*label, "header");
}

void CustomFontHelper::setQ7TitleFont(Q7Label* label) {
    if (label) applyLabelStyle(*label, "title");
}

void CustomFontHelper::setMenuFont(Q7Label* label) {
    if (label) applyLabelStyle(*label, "menu");
}

void CustomFontHelper::setTabFont(Q7Label* label) {
    if (label) applyLabelStyle(*label, "tab");
}
