// Finishing a cell's process at once for favor: a contract (an egg, a breeding, a
// factory's production), a metamorphosis, a hospital stay or an arena's cool-down. Each
// action checks and charges the cell's own price at the same second.

#include <algorithm>


#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Items/CreatureItem.h"

namespace {
constexpr int32_t kFinishEarlyAction = 30;
constexpr int32_t kFavor = 1;

bool canAfford(const CreatureCell& cell, int64_t cost) {
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(kFinishEarlyAction, cost, kFavor, cell.itemId());
}

// Records the event, marks the cell finished and charges the price.
template <class Event>
void finish(CreatureCell& cell, int64_t cost, int32_t now, bool reportToQuests) {
    // A price below zero would pay the player for finishing.
    cost = std::max<int64_t>(0, cost);
    Ref<Event> event = make<Event>();
    event->time = now;
    event->x = cell.x();
    event->z = cell.z();
    event->itemId = cell.itemId();
    event->fertilizeCost = cost;
    board_detail::context().addChangeEvent(*event);
    cell.setFlags(cell.flags() | CellBase::kFertilized);
    cell.setFertilizedTime(now);
    if (UserInfoBase* player = board_detail::player()) player->adjustFavorAmount(cost);
    if (reportToQuests) BoardServices::instance().fertilizeItem(cell.secondaryItem().get());
}
}  // namespace

bool CreatureBoardManager::canFertilizeContract(const CreatureCell* cell) const {
    return cell && cell->canFertilizeContract() && canAfford(*cell, cell->fertilizeContractCost(board_detail::now()));
}

bool CreatureBoardManager::fertilizeContract(CreatureCell* cell) {
    if (!cell) return false;
    const int32_t now = board_detail::now();
    if (!cell->canFertilizeContract() || !canAfford(*cell, cell->fertilizeContractCost(now))) return false;
    finish<FertilizeContractChangeEvent>(*cell, cell->fertilizeContractCost(now), now, true);
    return true;
}

bool CreatureBoardManager::canFertilizeMetamorphosis(const CreatureCell* cell, int32_t now) const {
    if (!cell || !cell->itemPointer() || !cell->itemPointer()->isMetamorphosisCave() || cell->canCollectMetamorphosis(now)) return false;
    auto held = cast<CreatureItem>(cell->secondaryItem());
    if (!held || !held->hasCreature() || held->creatureValue("morphingMaturity") <= 0) return false;
    return canAfford(*cell, cell->fertilizeMetamorphosisCost(now));
}

bool CreatureBoardManager::fertilizeMetamorphosis(CreatureCell* cell) {
    const int32_t now = board_detail::now();
    if (!canFertilizeMetamorphosis(cell, now)) return false;
    finish<FertilizeMetamorphosisChangeEvent>(*cell, cell->fertilizeMetamorphosisCost(now), now, true);
    return true;
}

bool CreatureBoardManager::canFertilizeHospital(const CreatureCell* cell, int32_t now) const {
    if (!cell || !cell->itemPointer() || !cell->itemPointer()->isHospital() || cell->canCollectHospital(now)) return false;
    auto held = cast<CreatureItem>(cell->secondaryItem());
    if (!held || !held->hasCreature()) return false;
    return canAfford(*cell, cell->fertilizeHospitalCost(now));
}

bool CreatureBoardManager::fertilizeHospital(CreatureCell* cell) {
    const int32_t now = board_detail::now();
    if (!canFertilizeHospital(cell, now)) return false;
    finish<FertilizeHospitalChangeEvent>(*cell, cell->fertilizeHospitalCost(now), now, true);
    return true;
}

bool CreatureBoardManager::canFertilizeArena(const CreatureCell* cell, int32_t now) const {
    if (!cell || !cell->itemPointer() || !cell->itemPointer()->isArenaBuilding() || cell->canShowArena(now)) return false;
    return canAfford(*cell, cell->fertilizeArenaCost(now));
}

bool CreatureBoardManager::fertilizeArena(CreatureCell* cell) {
    const int32_t now = board_detail::now();
    if (!canFertilizeArena(cell, now)) return false;
    finish<FertilizeArenaChangeEvent>(*cell, cell->fertilizeArenaCost(now), now, false);
    return true;
}
