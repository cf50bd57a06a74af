#include "vannic/framework/BoardDialogs/CellDialogServices.h"

#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"

DEFINE_CLASS(CellDialogServices)

bool CellDialogServices::hasFinishedWork(const CellBase& cell) const {
    const ItemBase* item = cell.itemPointer();
    return item && item->isFactory() && cell.canHarvestContract();
}

int64_t CellDialogServices::finishCost(const CellBase& cell, CellFinish kind, int32_t now) const {
    switch (kind) {
        case CellFinish::Building: return cell.fertilizeBuildingCost(now);
        case CellFinish::Craft: return cell.fertilizeCraftCost(now);
        default: return 0;
    }
}

int32_t CellDialogServices::lifeStart(const CellBase& cell) const { return cell.startTime(); }

int64_t CellDialogServices::itemCoinCost(const ItemBase& item) const { return item.cost(); }

int64_t CellDialogServices::itemFavorCost(const ItemBase& item) const { return item.favorCost(); }
