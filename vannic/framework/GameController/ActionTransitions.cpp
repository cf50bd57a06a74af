#include "vannic/framework/GameController/ActionTransitions.h"

#include <array>

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/Board/WallFeatureManager.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/ActionWrapper.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Items/ItemBase.h"

namespace {
// The action a tap queues in each game mode 0 to 34.
constexpr std::array<int32_t, 35> kActionForMode = {0,  1,  2,  3,  0,  6,  7,  8,  9,  0,  10, 0,  11, 12, 13, 0,  0, 0,
                                                    5,  17, 21, 22, 23, 0,  0,  25, 27, 0,  28, 29, 30, 31, 32, 33, 34};

bool isPlacingMode(int32_t mode) { return mode == 6 || mode == 7 || mode == 10 || mode == 26; }

bool validOnWall(const ActionWrapper& action) {
    Ref<LegacyWallFeature> walls = WallFeatureManager::currentWallFeature();
    return walls && walls->isValidWallPoint(action.targetPoint()) &&
           WallFeatureManager::instance().canPlaceOnWallAtPoint(
               action.targetPoint(), action.itemId(), BoardManagerBase::wallTypeForItemRotation(action.itemRotation()));
}
}  // namespace

int32_t ActionTransitions::actionForMode(int32_t mode) {
    return mode >= 0 && mode < static_cast<int32_t>(kActionForMode.size()) ? kActionForMode[mode] : 0;
}

int32_t ActionTransitions::wallItemRotationAtPoint(const Vertex& point, int32_t rotation) {
    if (point.x == 0 && point.z == 0) {
        const Point finger = GameInputHandler::instance().currentlyProcessingScreenTouchPoint();
        return BoardManagerBase::itemRotationForWallType(WallFeatureManager::instance().wallTypeForWallIntersectionAt(finger));
    }
    if (point.z == 0) return 0;
    if (point.x == 0) return 1;
    return rotation;
}

int32_t ActionTransitions::actionAtPoint(const Vertex& point, int32_t mode) {
    const int32_t action = actionForMode(mode);
    if (action == 0) return 0;
    ActionWrapper record(action, point, InputRoad::currentItemId());
    Ref<ItemBase> item = ItemBase::loadById(record.itemId());
    if (item && item->isWallDecoration()) record.setItemRotation(wallItemRotationAtPoint(point, record.itemRotation()));
    return isValidAction(record) || isPlacingMode(mode) ? action : 0;
}

bool ActionTransitions::isValidAction(const ActionWrapper& action) {
    BoardManagerBase& manager = BoardManagerBase::instance();
    Ref<CellBase> target = getTargetCellForWrapper(action);
    Ref<ItemBase> item = ItemBase::loadById(action.itemId());
    const Vertex& point = action.targetPoint();
    switch (action.action()) {
        case 7:
        case 9:
            if (!target || (item && (item->isGroundTile() || item->isWallTile() || item->isWallDecoration() || item->isFoliage()))) {
                if (item && item->isGroundTile()) {
                    Ref<BoardBase> board = BoardBase::currentBoard();
                    return board && board->isOnBoard(point, item.get());
                }
                if (item && (item->isWallTile() || item->isWallDecoration())) return validOnWall(action);
                if (item && item->isFoliage()) return !target || target->startTime() == 0;
                return manager.canAddCellWithPoint(point, action.itemId());
            }
            return actionIsValidOnCell(action.action(), target.get());
        case 8:
            if (!target) return manager.canOccupyCellWithPoint(point, action.itemId(), nullptr);
            return actionIsValidOnCell(action.action(), target.get());
        case 10: return !target && manager.canUnstoreAtPoint(point, action.itemId());
        case 30: return manager.canStartCraftFromCitizenAtPoint(point);
        case 31: return manager.canHarvestCraftFromCitizenAtPoint(point);
        case 32: return manager.insideCurrentBoard(point);
        default: return actionIsValidOnCell(action.action(), target.get());
    }
}

bool ActionTransitions::actionIsValidOnCell(int32_t action, const CellBase* cell) {
    Ref<SelectionHandlerDelegate> handler = SelectionHelper::instance().selectionHandler();
    return handler && handler->actionIsValidOnCell(action, cell);
}

int32_t ActionTransitions::suggestedModeAtPoint(const Vertex& point, int32_t mode) {
    ActionQueueBase& queue = ActionQueueBase::instance();
    if (queue.isQueued(point) && !(queue.currentWrapper() && queue.currentWrapper()->action() == 6)) return 0;
    Ref<SelectionHandlerDelegate> handler = SelectionHelper::instance().selectionHandler();
    return handler ? handler->suggestedModeAtPoint(point, mode) : 0;
}

Ref<CellBase> ActionTransitions::getTargetCellForWrapper(const ActionWrapper& action) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->targetCellAtPoint(action.targetPoint(), action.itemId()) : Ref<CellBase>();
}

void ActionTransitions::playActionSound(ActionWrapper& action) {
    if (const Ref<SelectionManagerDelegate>& manager = SelectionHelper::instance().managerDelegate()) manager->playActionSound(action);
}

void ActionTransitions::performAction(ActionWrapper& action) {
    if (const Ref<SelectionManagerDelegate>& manager = SelectionHelper::instance().managerDelegate()) manager->performAction(action);
}
