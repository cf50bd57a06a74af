// The board manager's finishing early ("fertilizing") for favor or social points: one
// cell, a building under way, and many factories or the whole board at once.

#include <algorithm>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardActionSupport.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

using namespace board_detail;

namespace {

// What the quests hear was finished: the contract of a factory, else the cell's item.
Ref<ItemBase> fertilizedItem(const CellBase& cell) {
    return cell.secondaryItemId() >= 1 ? cell.secondaryItem() : cell.item();
}

bool fertilizingAffordable(int64_t cost, int32_t currency, int32_t objectId) {
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(kFertilizeAction, cost, currency, objectId);
}

}  // namespace

bool BoardManagerBase::canFertilizeCell(const CellBase* cell) const {
    // The price checked is the one charged.
    return accepts(cell) && fertilizingAffordable(cell->fertilizeCost(), kFavorCurrency, cell->itemId()) && cell->canFertilize();
}

bool BoardManagerBase::fertilizeCell(CellBase* cell) {
    if (!canFertilizeCell(cell)) return false;
    const int32_t time = now();
    const int64_t cost = cell->fertilizeCost(time);
    Ref<FertilizeCellChangeEvent> event = cellEvent<FertilizeCellChangeEvent>(*cell, time);
    if (appConstant("isProratedFertilizeCost").boolValue()) event->fertilizeCost = cost;
    queue(event);
    reward(kFavor, -cost, cell);
    const bool wasDead = cell->isDead();
    setFlag(*cell, CellBase::kFertilized, true);
    if (!wasDead) services().fertilizeItem(fertilizedItem(*cell).get());
    services().playSoundForAction("fertilizeCell");
    return true;
}

bool BoardManagerBase::canFertilizeBuilding(const CellBase* cell) const { return canFertilizeBuilding(cell, now()); }

bool BoardManagerBase::canFertilizeBuilding(const CellBase* cell, int32_t time) const {
    return accepts(cell) && cell->canFertilizeBuilding(time) &&
           fertilizingAffordable(cell->fertilizeBuildingCost(time), kFavorCurrency, cell->itemId());
}

bool BoardManagerBase::fertilizeBuilding(CellBase* cell) {
    const int32_t time = now();
    if (!canFertilizeBuilding(cell, time)) return false;
    // A price below zero would pay the player for finishing.
    const int64_t cost = std::max<int64_t>(0, cell->fertilizeBuildingCost(time));
    Ref<FertilizeBuildingChangeEvent> event = cellEvent<FertilizeBuildingChangeEvent>(*cell, time);
    event->fertilizeCost = cost;
    queue(event);
    if (UserInfoBase* user = player()) user->adjustFavorAmount(cost);
    cell->setStartTime(time);
    cell->refreshView();
    services().fertilizeItem(cell->item().get());
    services().playSoundForAction("fertilizeBuilding");
    return true;
}

bool BoardManagerBase::canFertilizeBuildingWithSocialPoints(const CellBase* cell, int32_t time) const {
    return accepts(cell) && cell->canFertilizeBuilding(time) &&
           fertilizingAffordable(UserInfoBase::socialPointsCostFromFavorPoints(cell->fertilizeBuildingCost(time)), kSocialPoints,
                     cell->itemId());
}

bool BoardManagerBase::fertilizeBuildingWithSocialPoints(CellBase* cell) {
    const int32_t time = now();
    if (!canFertilizeBuildingWithSocialPoints(cell, time)) return false;
    const int64_t cost = UserInfoBase::socialPointsCostFromFavorPoints(cell->fertilizeBuildingCost(time));
    Ref<FertilizeBuildingWithSocialPointsChangeEvent> event =
        cellEvent<FertilizeBuildingWithSocialPointsChangeEvent>(*cell, time);
    event->fertilizeCost = cost;
    queue(event);
    if (UserInfoBase* user = player()) user->deductSocialPointsAmount(cost);
    cell->setStartTime(time);
    cell->refreshView();
    services().fertilizeItem(cell->item().get());
    services().playSoundForAction("fertilizeBuilding");
    return true;
}

bool BoardManagerBase::existsSomethingToFertilize() const {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return false;
    for (const Ref<CellBase>& cell : board->cells())
        if (cell && cell->canFertilize()) return true;
    return false;
}

std::vector<Ref<CellBase>> BoardManagerBase::cellsToFertilize(bool dead, const Ref<CellBase>& firstCell) const {
    std::vector<Ref<CellBase>> cells;
    if (firstCell) cells.push_back(firstCell);
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return cells;
    for (const Ref<CellBase>& cell : board->cells()) {
        const ItemBase* item = cell ? cell->itemPointer() : nullptr;
        if (!item || !(item->isFactory() || item->isMakeUpStation()) || !cell->canFertilize()) continue;
        if (firstCell && cell->x() == firstCell->x() && cell->z() == firstCell->z() && cell->itemId() == firstCell->itemId())
            continue;
        const bool isDead = cell->isDead();
        if (dead ? isDead : !isDead && cell->percentCompleted() > 0.0f && cell->percentCompleted() < 1.0f)
            cells.push_back(cell);
    }
    return cells;
}

int32_t BoardManagerBase::fertilizeAll(const std::vector<Ref<CellBase>>* listed) {
    const int32_t time = now();
    UserInfoBase* user = player();
    std::vector<Ref<CellBase>> cells;
    int64_t total = 0;
    if (listed) {
        if (listed->empty()) return kNothingToPay;
        // Only the cells that can be finished are priced, charged and recorded.
        for (const Ref<CellBase>& cell : *listed)
            if (cell && cell->canFertilize()) cells.push_back(cell);
        if (cells.empty()) return kNothingToFertilize;
        for (const Ref<CellBase>& cell : cells) total += cell->fertilizeCost(time);
        if (total < 1) return kNothingToPay;
        // One object per contract (or item), with its count and summed price.
        Ref<Array> keys = Array::mutableArray();
        Ref<Array> counts = Array::mutableArray();
        Ref<Array> costs = Array::mutableArray();
        for (const Ref<CellBase>& cell : cells) {
            const int32_t key = cell->secondaryItemId() != 0 ? cell->secondaryItemId() : cell->itemId();
            const size_t at = keys->indexOfObject(Value(key));
            if (at == Array::NotFound) {
                keys->addObject(Value(key));
                counts->addObject(Value(1));
                costs->addObject(Value(static_cast<long long>(cell->fertilizeCost(time))));
            } else {
                counts->replaceObjectAtIndex(at, Value((*counts)[at].intValue() + 1));
                costs->replaceObjectAtIndex(at, Value((*costs)[at].longLongValue() + cell->fertilizeCost(time)));
            }
        }
        if (!PurchaseManagerRoot::instance().checkIfUserCanAffordMultipleObjects(kFertilizeAction, costs, kFavorCurrency,
                                                                                 keys, counts))
            return kCannotPay;
    } else {
        Ref<ItemBase> service = ItemBase::loadById(intConstant("fertilizeAllItemId"));
        total = service ? service->favorCost() : 0;
        if (total < 1) return kNothingToPay;
        if (!fertilizingAffordable(total, kFavorCurrency, 0)) return kCannotPay;
        Ref<BoardBase> board = BoardBase::ownBoard();
        if (board)
            for (const Ref<CellBase>& cell : board->cells())
                if (cell && cell->canFertilize()) cells.push_back(cell);
        if (cells.empty()) return kNothingToFertilize;
    }

    std::vector<Ref<ItemBase>> finished;
    for (const Ref<CellBase>& cell : cells) {
        const bool wasDead = cell->isDead();
        setFlag(*cell, CellBase::kFertilized, true);
        if (!wasDead) finished.push_back(fertilizedItem(*cell));
    }
    if (listed) {
        Ref<FertilizeAllWithVariableCostChangeEvent> event = make<FertilizeAllWithVariableCostChangeEvent>();
        Ref<Array> fertilized = Array::mutableArray();
        for (const Ref<CellBase>& cell : cells)
            fertilized->addObject(
                Value(Dictionary::mutableWith({{"x", cell->x()}, {"z", cell->z()}, {"itemId", cell->itemId()}})));
        event->cellsFertilized = fertilized;
        event->fertilizeAllCost = total;
        event->time = time;
        queue(event);
    } else {
        Ref<FertilizeAllChangeEvent> event = make<FertilizeAllChangeEvent>();
        event->time = time;
        queue(event);
    }
    if (user) user->adjustFavorAmount(total);
    for (const Ref<ItemBase>& item : finished) services().fertilizeItem(item.get());
    return kFertilized;
}
