// The doors of the wall feature: found on the walls' decorations, blocked by cells.

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/Items/ItemBase.h"

DEFINE_CLASS(Door)

namespace {
// The ground item: a cell of it on a door's point leaves the door usable.
constexpr int32_t kGroundItemId = 2;

bool isDoorDecoration(int32_t decorationId) {
    if (decorationId < 1) return false;
    Ref<ItemBase> item = ItemBase::loadById(decorationId);
    return item && item->isDoor();
}
}  // namespace

Vertex LegacyWallFeature::pointOnWall(int32_t wallType, int32_t index) {
    const float at = static_cast<float>(index);
    return wallType == 1 ? Vertex{at, 0, 0} : Vertex{0, 0, at};
}

void LegacyWallFeature::appendDoorsOfWall(const LegacyWall& wall) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    for (int32_t i = 0; i < wall.width(); ++i) {
        const int32_t decorationId = wall.decorationItemIdAtX(i);
        if (!isDoorDecoration(decorationId)) continue;
        Ref<CellBase> cell = board ? board->cellAtPoint(pointOnWall(wall.wallType(), i)) : Ref<CellBase>();
        doors_.push_back(make<Door>(decorationId, wall.wallType(), i, cell && cell->itemId() != kGroundItemId));
    }
}

void LegacyWallFeature::refreshDoorsInfo() {
    doors_.clear();
    appendDoorsOfWall(*wallx());
    appendDoorsOfWall(*wallz());
}

int32_t LegacyWallFeature::doorCount() {
    int32_t count = 0;
    for (const LegacyWall* wall : {wallx().get(), wallz().get()})
        for (int32_t i = 0; i < wall->width(); ++i) count += isDoorDecoration(wall->decorationItemIdAtX(i)) ? 1 : 0;
    return count;
}

Ref<Door> LegacyWallFeature::findFirstUsableDoor() const {
    for (const Ref<Door>& door : doors_)
        if (!door->isBlocked()) return door;
    return {};
}

Ref<Door> LegacyWallFeature::findARandomUsableDoor() const {
    const size_t n = doors_.size();
    if (n == 0) return {};
    const size_t start = board_detail::randomUInt32() % n;
    for (size_t k = 0; k < n; ++k) {
        const Ref<Door>& door = doors_[(start + k) % n];
        if (!door->isBlocked()) return door;
    }
    return {};
}
