#include "vannic/framework/GameController/ActionQueueBase.h"

#include <algorithm>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ActionTransitions.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(ActionQueueBase)

namespace {
constexpr double kDefaultDuration = 0.8;
constexpr double kLongDuration = 1.5;
}  // namespace

double ActionQueueBase::now() { return AppDelegateBase::absoluteTimeGetCurrent(); }

void ActionQueueBase::reset() {
    queue_.clear();
    startTime_ = 0;
}

void ActionQueueBase::enqueueWrapper(const Ref<ActionWrapper>& action) {
    if (!action || action->action() == 0 || isQueued(action->targetPoint())) return;
    InputRoad::tellTutorial("wrapperEnqueued:", {Value(action)});
    setQueued(true, *action);
    queue_.push_back(action);
    if (queue_.size() == 1) {
        ActionTransitions::playActionSound(*action);
        startTime_ = now();
    }
}

void ActionQueueBase::handleFrame() {
    if (queue_.empty()) return;
    if (now() - startTime_ >= timeForWrapper(*queue_.front())) performCurrentWrapper();
    GameControllerServices::instance().refreshActionQueueView();
}

void ActionQueueBase::performCurrentWrapper() {
    if (queue_.empty()) return;
    Ref<ActionWrapper> head = queue_.front();
    ActionTransitions::performAction(*head);
    setQueued(false, *head);
    // Performing may have changed the queue.
    if (!queue_.empty() && queue_.front() == head) queue_.pop_front();
}

void ActionQueueBase::instantlyCompleteQueue() {
    removeInvalidActions();
    while (!queue_.empty()) performCurrentWrapper();
}

void ActionQueueBase::removeInvalidActions() {
    while (!queue_.empty() && !ActionTransitions::isValidAction(*queue_.front())) {
        Ref<ActionWrapper> head = queue_.front();
        setQueued(false, *head);
        queue_.pop_front();
        startTime_ = now();
    }
}

void ActionQueueBase::removeActions(int32_t action) {
    for (size_t i = 0; i < queue_.size();) {
        if (queue_[i]->action() != action) {
            ++i;
            continue;
        }
        Ref<ActionWrapper> removed = queue_[i];
        setQueued(false, *removed);
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        if (i == 0) startTime_ = now();
    }
}

void ActionQueueBase::removeCurrentWrapper() {
    if (queue_.empty()) return;
    Ref<ActionWrapper> head = queue_.front();
    setQueued(false, *head);
    queue_.pop_front();
}

bool ActionQueueBase::isQueued(const Vertex& point) const {
    return std::any_of(queue_.begin(), queue_.end(), [&](const Ref<ActionWrapper>& action) {
        const Vertex snapped = SelectionHelper::snappedToHalfGrid(action->targetPoint());
        return snapped.x == point.x && snapped.y == point.y && snapped.z == point.z;
    });
}

float ActionQueueBase::currentProgress() const {
    if (queue_.empty()) return -1;
    const double duration = timeForWrapper(*queue_.front());
    if (duration <= 0) return -1;
    return static_cast<float>(std::min(1.0, (now() - startTime_) / duration));
}

int32_t ActionQueueBase::queuedItemIdAtPoint(const Vertex& point) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CellBase> cell = board ? board->cellAtPoint(point) : Ref<CellBase>();
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    if (cell && cell->itemId() != InputRoad::kPlowedLandItemId && !(item && (item->isFactory() || item->isMakeUpStation()))) {
        return BoardManagerBase::instance().canUpdateCell(cell.get(), InputRoad::kPlowedLandItemId) ? InputRoad::kPlowedLandItemId : cell->itemId();
    }
    return InputRoad::currentItemId();
}

int32_t ActionQueueBase::potentialItemIdForWrapper(const ActionWrapper& action) const {
    switch (action.action()) {
        case 9: {
            Ref<BoardBase> board = BoardBase::currentBoard();
            return board && board->cellAtPoint(action.targetPoint()) ? -1 : InputRoad::kPlowedLandItemId;
        }
        case 7:
        case 8:
        case 10: return action.itemId();
        default: return -1;
    }
}

void ActionQueueBase::setQueued(bool queued, ActionWrapper& action) {
    Ref<CellBase> target = ActionTransitions::getTargetCellForWrapper(action);
    if (queued) {
        if (target) {
            target->setQueued(true);
            return;
        }
        const int32_t itemId = potentialItemIdForWrapper(action);
        if (itemId != -1) action.setCell(CellBase::cellWithPoint(action.targetPoint(), itemId));
        if (action.cell()) action.cell()->setQueued(true);
        return;
    }
    if (action.cell()) action.cell()->setQueued(false);
    else if (target) target->setQueued(false);
    if (action.cell() && action.cell() != target) action.setCell(target);
}

double ActionQueueBase::timeForWrapper(const ActionWrapper& action) const {
    return action.time() > 0 ? action.time() : timeForWrapperCore(action);
}

double ActionQueueBase::timeForWrapperCore(const ActionWrapper& action) const {
    switch (action.action()) {
        case 7:
        case 8: {
            Ref<ItemBase> item = ItemBase::loadById(action.itemId());
            if (!item || item->isConstructable()) return 0;
            return item->preparationStages() && item->preparationStages()->count() > 0 ? kDefaultDuration : 0;
        }
        case 10: return 0;
        case 14:
        case 18: return kLongDuration;
        default: return kDefaultDuration;
    }
}
