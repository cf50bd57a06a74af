#include "vannic/framework/UIToolkit/TextInputs.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/UIToolkit/FontProvider.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(Q7TextField)
    METHOD("setLocalizedStringKey:", &Q7TextField::setLocalizedStringKey)
END_METHODS
DEFINE_CLASS(Q7TextView)

namespace {

// The font's family at the point size times the scaling factor, rounded up.
Ref<UIFont> scaledFamilyFont(const Ref<UIFont>& font) {
    if (!font) return nullptr;
    return UIFont::fontWithName(font->familyName(), std::ceil(font->pointSize() * ConfigManager::instance().C_SCALING_FACTOR()));
}

}  // namespace

bool Q7TextField::initWithCoder(NibDecoder& coder) {
    if (!UITextField::initWithCoder(coder)) return false;
    if (Ref<UIFont> scaled = scaledFamilyFont(font())) setFont(scaled);
    if (RootGameContext::isLocalizationKey(placeholder())) setPlaceholder(RootGameContext::getLocalizedString(placeholder()));
    return true;
}

void Q7TextField::awakeFromNib() {
    UITextField::awakeFromNib();
    const String key = ViewArrangement::localizedStringKey(*this);
    if (!key.isEmpty()) setPlaceholder(RootGameContext::getLocalizedString(key));
}

void Q7TextField::setLocalizedStringKey(const String& key) { ViewArrangement::setLocalizedStringKey(*this, key); }

void Q7TextField::setValueForUndefinedKey(const Value& value, std::string_view key) {
    LOG_DIAG("*** Q7TextField: Undefined user defined runtime attribute '%@' | %@", String(key), text());
}

bool Q7TextView::initWithCoder(NibDecoder& coder) {
    if (!UITextView::initWithCoder(coder)) return false;
    if (ConfigManager::instance().C_USE_CUSTOM_FONTS()) FontProvider::ask("setTextViewFont:", this);
    if (Ref<UIFont> scaled = scaledFamilyFont(font())) setFont(scaled);
    return true;
}

void Q7TextView::setValueForUndefinedKey(const Value& value, std::string_view key) {
    LOG_DIAG("*** Q7TextView: Undefined user defined runtime attribute '%@' | %@", String(key), text());
}
