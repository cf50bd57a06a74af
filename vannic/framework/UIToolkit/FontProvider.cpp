#include "vannic/framework/UIToolkit/FontProvider.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ReflectionUtilPal.h"
#include "vannic/framework/UIToolkit/CustomFontHelper.h"

namespace FontProvider {

void ask(const char* selector, Object* view) {
    const String name = ConfigManager::instance().C_CUSTOM_FONT_HELPER();
    // Looked up first so that a game without a provider class is not logged on every label;
    // only font helpers are made, so a configuration value cannot create any object.
    if (!ClassRegistry::hasClassNamed(name.view())) return;
    const ClassInfo* cls = ReflectionUtilPal::classForName(name);
    if (!cls->isSubclassOf(CustomFontHelperBase::staticClassInfo())) return;
    Ref<Object> provider = ReflectionUtilPal::singletonForClassName(name);
    if (provider && respondsToSelector(provider.get(), selector)) performSelector(provider.get(), selector, {Value(view)});
}

}  // namespace FontProvider
