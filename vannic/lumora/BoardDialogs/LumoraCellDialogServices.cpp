#include "vannic/lumora/BoardDialogs/LumoraCellDialogServices.h"

#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Trade.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"

DEFINE_CLASS(LumoraCellDialogServices)

namespace {
const CreatureCell* creatureCellOf(const CellBase& cell) { return dynamic_cast<const CreatureCell*>(&cell); }
const CreatureItem* creatureItemOf(const ItemBase* item) { return dynamic_cast<const CreatureItem*>(item); }
}  // namespace

bool LumoraCellDialogServices::hasFinishedWork(const CellBase& cell) const {
    const CreatureCell* creature = creatureCellOf(cell);
    if (creature && (creature->canHatchEgg() || creature->canCollectBreeding() || creature->canCollectMetamorphosis())) return true;
    return CellDialogServices::hasFinishedWork(cell);
}

bool LumoraCellDialogServices::holdsCreature(const CellBase& cell) const {
    Ref<ItemBase> held = cell.secondaryItem();
    const CreatureItem* item = creatureItemOf(held.get());
    return item && item->hasCreature();
}

int32_t LumoraCellDialogServices::workMaturity(const CellBase& cell, CellWork work) const {
    const CreatureCell* creature = creatureCellOf(cell);
    if (!creature) return 0;
    switch (work) {
        case CellWork::Morphing: return creature->morphingMaturity();
        case CellWork::BreedingCave: return creature->getCreatureMaturityRegardingBreedingCave();
        case CellWork::Trade: {
            Ref<Trade> trade = creature->tradeId() > 0 ? Trade::loadById(creature->tradeId()) : Ref<Trade>();
            return trade ? trade->maturity() : 0;
        }
    }
    return 0;
}

int64_t LumoraCellDialogServices::finishCost(const CellBase& cell, CellFinish kind, int32_t now) const {
    const CreatureCell* creature = creatureCellOf(cell);
    if (!creature) return CellDialogServices::finishCost(cell, kind, now);
    switch (kind) {
        case CellFinish::Metamorphosis: return creature->fertilizeMetamorphosisCost(now);
        case CellFinish::Foliage: return creature->fertilizeFoliageCost(now);
        case CellFinish::Trade: return creature->fertilizeTradeCost(now);
        case CellFinish::Arena: return creature->fertilizeArenaCost(now);
        case CellFinish::Contract: return creature->fertilizeContractCost(now);
        default: return CellDialogServices::finishCost(cell, kind, now);
    }
}

bool LumoraCellDialogServices::canBeRepowered(const CellBase& cell) const {
    const CreatureCell* creature = creatureCellOf(cell);
    return creature && creature->canBeRepowered();
}

double LumoraCellDialogServices::poweredTimeRemaining(const CellBase& cell) const {
    const CreatureCell* creature = creatureCellOf(cell);
    return creature ? creature->poweredTimeRemaining() : 0;
}

int64_t LumoraCellDialogServices::repowerFavorCost(const ItemBase& item) const {
    const CreatureItem* creature = creatureItemOf(&item);
    return creature ? creature->getRepowerFavorCost() : 0;
}

void LumoraCellDialogServices::repowerCell(CellBase& cell) {
    if (auto* creature = dynamic_cast<CreatureCell*>(&cell)) CreatureBoardManager::instance().repowerCell(creature);
}

int32_t LumoraCellDialogServices::lifeStart(const CellBase& cell) const {
    const CreatureCell* creature = creatureCellOf(cell);
    if (!creature) return CellDialogServices::lifeStart(cell);
    return creature->poweredTime() != 0 ? creature->poweredTime() : creature->creationTime();
}

int64_t LumoraCellDialogServices::storageForItem(const ItemBase& item) const {
    return CreatureBoardManager::instance().storageForItem(&item);
}

int64_t LumoraCellDialogServices::itemCoinCost(const ItemBase& item) const {
    const CreatureItem* creature = creatureItemOf(&item);
    return creature ? creature->itemCoinCost() : CellDialogServices::itemCoinCost(item);
}

int64_t LumoraCellDialogServices::itemFavorCost(const ItemBase& item) const {
    const CreatureItem* creature = creatureItemOf(&item);
    return creature ? creature->itemFavorCost() : CellDialogServices::itemFavorCost(item);
}

void LumoraCellDialogServices::refreshContextualMenu() {
    if (auto* controller = dynamic_cast<CreatureGameController*>(SingletonSlot<GameControllerBase>::existing()))
        controller->refreshContextualMenu();
}
