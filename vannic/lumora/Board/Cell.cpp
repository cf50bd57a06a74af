#include "vannic/lumora/Board/Cell.h"

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"

using board_detail::appConstant;

DEFINE_CLASS(Cell)

bool Cell::canShowArena(int32_t time) const {
    const ItemBase* item = itemPointer();
    if (item && item->isArena()) return true;
    if (!item || !item->isTournamentArena()) return false;
    Ref<CreatureBoard> current = cast<CreatureBoard>(BoardBase::currentBoard());
    if (isFertilized() || !current || !current->isTournamentOn()) return true;
    return static_cast<int64_t>(time) >= static_cast<int64_t>(startTime()) + appConstant("arenaCooldownTime").intValue();
}

bool Cell::canShowArenaParticle() const {
    const ItemBase* item = itemPointer();
    if (item && item->isArena()) {
        UserInfoBase* player = board_detail::player();
        if (!player || player->energy() < appConstant("arenaEnergyCost").longLongValue()) return false;
        // Nothing is left to fight there.
        Ref<CreatureBoard> current = cast<CreatureBoard>(BoardBase::currentBoard());
        if (current && current->didUserFinishAllBattles()) return false;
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

Ref<DriveStar> Cell::driveStarInstanceForThisModel() {
    Ref<ItemBase> item = this->item();
    if (!item) return driveStarNamed("DragonBuildingDriveStar");
    const Array* stages = item->preparationStages().get();
    const char* name = item->isWallTile() || item->isWallDecoration() || item->isWall() ? "GroundAndWallDriveStar"
                       : item->isRiver()               ? "DecorationDriveStar"
                       : item->isGroundLayerItem()     ? "CreatureGroundTileDriveStar"
                       : stages && stages->count() > 0 ? "MultiPhaseItemDriveStar"
                       : item->isFoliage()             ? "DragonFoliageDriveStar"
                       : item->isDecoration()          ? "CreatureDecorationDriveStar"
                       : item->isTournamentArena()     ? "TournamentArenaDriveStar"
                                                       : "DragonBuildingDriveStar";
    return driveStarNamed(name);
}
