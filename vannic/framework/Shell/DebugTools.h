#pragma once
// The gate of the debug tools (the playback tool, the language and graphics aids): off on
// the production server unless the player's setting "enableDebug" (a user default, or the
// client's --debug option) turns them on; always on elsewhere.

namespace DebugTools {
inline constexpr const char* kEnableDebugKey = "enableDebug";
inline constexpr const char* kEnableGraphicsDebugKey = "enableGraphicsDebug";

bool isEnabled();
// Sets the user default "enableDebug".
void setEnabled(bool enabled);
// C_ENABLE_GRAPHICS_DEBUG from the user default "enableGraphicsDebug", at start-up.
void loadGraphicsDebugSetting();
// The user default and C_ENABLE_GRAPHICS_DEBUG together.
void setGraphicsDebug(bool on);
}  // namespace DebugTools
