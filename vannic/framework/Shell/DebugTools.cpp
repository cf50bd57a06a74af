#include "vannic/framework/Shell/DebugTools.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/UserDefaults.h"

namespace DebugTools {

bool isEnabled() {
    if (!ConfigManager::instance().C_ENV_PROD()) return true;
    return UserDefaults::standardUserDefaults()->boolForKey(kEnableDebugKey);
}

void setEnabled(bool enabled) { UserDefaults::standardUserDefaults()->setObject(Value(enabled), kEnableDebugKey); }

}  // namespace DebugTools
