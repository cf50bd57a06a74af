#pragma once
// What the storage screens share: page switches through the root controller, requests to
// the game screen by name, and taking a stored item out toward the board (an egg into a
// roost, anything else into the game screen's placing mode).

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/platform/foundation/Value.h"
#include "vannic/framework/Items/UserItem.h"

class ItemBase;
class UIViewController;

namespace storage_screens {

// The game screen's placing mode for items taken out of storage, and the jump to it.
constexpr int32_t kStorageMode = 10;
constexpr uint32_t kToGameAnimation = 10;

// Nothing before the root controller exists.
void jump(const char* page, uint32_t animation, bool grayness = true);
bool isCurrentPage(const UIViewController* page);
// Nil when the game screen does not exist or does not answer the selector.
Value askGameScreen(std::string_view selector, std::initializer_list<Value> args = {});

// A stored egg: no free roost shows the no-roost dialog and answers NO; one goes straight
// into it (selected with camera focus); with more the player picks one. YES when the egg
// went toward a roost (the caller then jumps to the game screen).
bool placeEggInRoost(int32_t itemId);
// Any other item: back to the player's own board first, then the game screen's placing
// mode, or its storage mode without the new move mode.
void placeFromStorage(int32_t itemId);

// The stash's details dialog for a stored record.
void showStashDetails(const Ref<UserItem>& record);

}  // namespace storage_screens
