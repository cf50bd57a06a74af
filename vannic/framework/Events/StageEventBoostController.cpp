#include "vannic/framework/Events/StageEventBoostController.h"

#include <algorithm>

#include "base/PAL/MathUtil.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Logging/StageEventLogManager.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

namespace {
Ref<Object> stageEvents() { return ClassFactory::instance().objectWithName("StageEventProtocol"); }

bool hasRun() {
    Ref<Object> service = stageEvents();
    return service && !performSelector(service.get(), "getUserStageEventActivated").isNilOrNull();
}

int32_t offeredEventId() {
    Ref<Object> service = stageEvents();
    Ref<Object> event = service ? performSelector(service.get(), "getActiveStageEvent").object() : Ref<Object>();
    return event ? performSelector(event.get(), "id").intValue() : 0;
}

int32_t boostNow() { return GameContextBase::instance().now(); }

template <class Event>
void queueCellEvent(const CellBase& cell, int32_t time) {
    Ref<Event> event = make<Event>();
    event->itemId = cell.itemId();
    event->x = cell.x();
    event->z = cell.z();
    event->time = time;
    event->eventId = offeredEventId();
    GameContextBase::instance().addChangeEvent(*event);
}
}  // namespace

BEGIN_METHODS(StageEventBoostController)
METHOD("unlockedBoostCount", &StageEventBoostController::unlockedBoostCount)
END_METHODS

bool StageEventBoostController::isBoostItem(const ItemBase& item) const { return item.isStageEventBoost(); }

bool StageEventBoostController::isValidCell(const CellBase* cell) const {
    if (!cell) return false;
    const Ref<ItemBase> item = cell->item();
    return item && isBoostItem(*item) && hasRun();
}

int64_t StageEventBoostController::secondsToMaturity(const CellBase& cell) const {
    const Ref<ItemBase> item = cell.item();
    return (item ? item->maturity() : 0) + static_cast<int64_t>(cell.startTime()) - boostNow();
}

bool StageEventBoostController::canUnlockBoost(const CellBase* cell) const {
    if (!isValidCell(cell) || !cell->isLocked()) return false;
    const Ref<ItemBase> item = cell->item();
    Ref<Array> ids = Array::mutableArray();
    ids->addObject(Value(item->id()));
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(kUnlockBoostAction, item->favorCost(), 1, ids);
}

void StageEventBoostController::unlockBoost(CellBase* cell) {
    if (!canUnlockBoost(cell)) return;
    const int32_t t = boostNow();
    const Ref<ItemBase> item = cell->item();
    queueCellEvent<StageEventUnlockBoostChangeEvent>(*cell, t);
    // A price below zero pays nothing out.
    if (UserInfoBase* user = GameContextBase::instance().userInfo().get())
        user->setFavorAmount(MathUtil::saturatingAdd(user->favorAmount(), -std::max<int64_t>(item->favorCost(), 0)));
    cell->setFlags(cell->flags() & ~CellBase::kLocked);
    // Ready at once: the first reward needs no waiting.
    cell->setStartTime(static_cast<int32_t>(MathUtil::saturatingAdd(t, -static_cast<int64_t>(item->maturity()))));
    cell->refreshView();
    StageEventLogManager::logStageEventBoostAction("Buy", unlockedBoostCount());
}

bool StageEventBoostController::isWorking(CellBase* cell) const {
    if (!cell || cell->isLocked() || !hasRun()) return false;
    return !canCollectReward(cell);
}

bool StageEventBoostController::canCollectReward(CellBase* cell, bool) const {
    if (!isValidCell(cell)) return false;
    if (cell->isFertilized()) {
        cell->setFlags(cell->flags() & ~CellBase::kFertilized);
        return false;
    }
    return cell->startTime() >= 0 && !cell->isLocked() && secondsToMaturity(*cell) < 1;
}

void StageEventBoostController::collectReward(CellBase* cell) {
    if (!canCollectReward(cell, true)) return;
    const int32_t t = boostNow();
    queueCellEvent<StageEventBoostCollectRewardChangeEvent>(*cell, t);
    cell->setStartTime(t);
    cell->refreshView();
}

int32_t StageEventBoostController::unlockedBoostCount() const {
    const Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return 0;
    int32_t count = 0;
    for (const Ref<CellBase>& cell : board->cells()) {
        const Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
        if (item && isBoostItem(*item) && !cell->isLocked()) ++count;
    }
    return count;
}
