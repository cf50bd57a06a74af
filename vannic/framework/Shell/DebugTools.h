#pragma once
// The gate of the debug tools (the playback tool, the language and graphics aids): off on
// the production server unless the player's setting "enableDebug" (a user default, or the
// client's --debug option) turns them on; always on elsewhere.

namespace DebugTools {
inline constexpr const char* kEnableDebugKey = "enableDebug";

bool isEnabled();
// Sets the user default "enableDebug".
void setEnabled(bool enabled);
}  // namespace DebugTools
