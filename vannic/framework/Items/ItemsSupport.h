#pragma once
// What the item, craft and loot classes read of the game around them, in one place.

#include <cstdint>
#include <string_view>

#include "base/platform/foundation/Value.h"

class GameContextBase;
class UserInfoBase;

namespace items_detail {
GameContextBase& context();
// The player record, or nil.
UserInfoBase* player();
// 0 without a player record.
int64_t playerLevel();
// A server constant by name; nil while none arrived.
Value appConstant(std::string_view name);
// The board version of the board shown (`current`) or of the game context's own board.
int32_t currentBoardVersion();
int32_t homeBoardVersion();
// Whether the service registered as "TutorialHelper" has the player in the tutorial.
bool isUserInTutorial();
// The text of an "S_" key in the game's current language.
String localized(const char* key);
// The decimal text of a number without allocating: valid until the next call on this thread.
std::string_view decimalKey(int64_t number);
}  // namespace items_detail
