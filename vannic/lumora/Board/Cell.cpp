#include "vannic/lumora/Board/Cell.h"

#include "base/PAL/MathUtil.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

using board_detail::appConstant;

DEFINE_CLASS(Cell)

// No tournament runs on the board yet: a tournament arena is never cooling down.
bool Cell::canShowArena(int32_t) const {
    const ItemBase* item = itemPointer();
    return item && (item->isArena() || item->isTournamentArena());
}

bool Cell::canShowArenaParticle() const {
    const ItemBase* item = itemPointer();
    if (item && item->isArena()) {
        UserInfoBase* player = board_detail::player();
        if (!player || player->energy() < appConstant("arenaEnergyCost").longLongValue()) return false;
    }
    return canShowArena();
}

int64_t Cell::fertilizeArenaCost(int32_t time) const {
    const ItemBase* item = itemPointer();
    if (!item || !item->isTournamentArena()) return CreatureCell::fertilizeArenaCost(time);
    const int32_t base = appConstant("arenaFertilizeCooldownCost").intValue();
    if (!appConstant("isProratedFertilizeCost").boolValue()) return base;
    return MathUtil::proratedFertilizeCost(appConstant("arenaCooldownTime").intValue(), static_cast<float>(base),
                                           startTime(), time, 1);
}
