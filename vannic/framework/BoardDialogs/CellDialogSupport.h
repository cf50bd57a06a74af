#pragma once
// What the cell dialogs and the upgrade screen share: the game clock, texts in the current
// language, an item's thumbnail, progress bars drawn as a width share of their container,
// the game screen reached by name, and a cell looked up again on the current board.
// Main thread only.

#include <cstdint>
#include <initializer_list>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/String.h"

class CellBase;
class ItemBase;
class Q7ImageView;
class UIView;

namespace CellDialogs {

int32_t now();
// to - from in seconds, held to the 32-bit range: server times may lie anywhere in it.
int32_t secondsBetween(int32_t from, int32_t to);
String localized(const char* key);
// The thumbnail of the item's unrotated look (no picture without an item).
void showThumbnail(Q7ImageView* view, const ItemBase* item);
// The bar at its container's origin and full height, progress (0 to 1) of its width.
void setBarFromOrigin(UIView* bar, double progress);
// The bar keeps its origin and height; its width is progress of its container's.
void setBarWidth(UIView* bar, double progress);
// The game screen ("GameViewController") performs the selector.
Value sendToGameScreen(const char* selector, std::initializer_list<Value> args = {});
// The cell at that point in server units on the current board; nil when none.
Ref<CellBase> cellAtServerPoint(int32_t x, int32_t z);

}  // namespace CellDialogs
