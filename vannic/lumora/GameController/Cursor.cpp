#include "vannic/lumora/GameController/Cursor.h"

#include <cmath>

#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"

DEFINE_CLASS(Cursor)

namespace {
bool whole(float value) { return std::floor(value) == value; }
}  // namespace

int32_t Cursor::xDenominator() const {
    const ItemBase* item = attachedCell() ? attachedCell()->itemPointer() : nullptr;
    return item ? item->getXWorldPointDenominator() : 1;
}

int32_t Cursor::zDenominator() const {
    const ItemBase* item = attachedCell() ? attachedCell()->itemPointer() : nullptr;
    return item ? item->getZWorldPointDenominator() : 1;
}

bool Cursor::cursorValidAtCurrentPoint() {
    if (!attachedCell()) return false;
    const Vertex point = attachedCell()->point();
    if (xDenominator() <= 1 && !whole(point.x)) return false;
    if (zDenominator() <= 1 && !whole(point.z)) return false;
    return validForOccupancy(*attachedCell(), point);
}
