#include "vannic/framework/Shell/DebugTools.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/UserDefaults.h"

namespace DebugTools {

bool isEnabled() {
    if (!ConfigManager::instance().C_ENV_PROD()) return true;
    return UserDefaults::standardUserDefaults()->boolForKey(kEnableDebugKey);
}

void setEnabled(bool enabled) { UserDefaults::standardUserDefaults()->setObject(Value(enabled), kEnableDebugKey); }

void loadGraphicsDebugSetting() {
    ConfigManager::instance().setC_ENABLE_GRAPHICS_DEBUG(UserDefaults::standardUserDefaults()->boolForKey(kEnableGraphicsDebugKey));
}

void setGraphicsDebug(bool on) {
    UserDefaults::standardUserDefaults()->setObject(Value(on), kEnableGraphicsDebugKey);
    ConfigManager::instance().setC_ENABLE_GRAPHICS_DEBUG(on);
}

}  // namespace DebugTools
