#pragma once
// What the board's classes read of the game around them, in one place.

#include <cstdint>
#include <string_view>

#include "base/platform/foundation/Value.h"

class ConfigManager;
class DriveModel;
class DriveStar;
class GameContextBase;
class UserInfoBase;

namespace board_detail {
GameContextBase& context();
ConfigManager& config();
// A drive star of the board's scene objects made by class name for the model; nil when
// that class is not registered.
Ref<DriveStar> driveStarNamed(DriveModel& model, const char* className);
// Whether the board grows block by block.
bool blockExpansions();
// The server clock, whole seconds.
int32_t now();
// The player record, or nil.
UserInfoBase* player();
// A server constant by name; nil while none arrived.
Value appConstant(std::string_view name);
// The particle scheme the drive-star data names for an event ("eventParticles"); nil when
// it names none.
String eventParticleScheme(const char* event);
// The decimal text of a number; valid until the next call on this thread.
std::string_view decimalKey(int64_t number);
// A decimal integer of the 32-bit range with an optional sign, nothing else.
bool parseInt32(std::string_view text, int32_t& value);
bool parseInt64(std::string_view text, int64_t& value);
// A localised text with its one integer filled in: the first %d, %i or %u (with an
// optional length such as %ld) takes the number, "%%" becomes "%", and every other
// specifier stays as written, so a text that asks for more reads nothing that is not there.
String formatWithOneInteger(std::string_view format, int64_t value);
}  // namespace board_detail
