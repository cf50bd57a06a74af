#include "vannic/framework/GameController/SelectionHelper.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/Board/WallFeatureManager.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

DEFINE_CLASS(SelectionHandlerDelegate)
DEFINE_CLASS(SelectionManagerDelegate)
DEFINE_CLASS(SelectionHelper)

namespace {
constexpr int32_t kCoins = 0;
constexpr int32_t kFavor = 1;

float snappedCoordinate(float value, int32_t divisions) {
    return divisions > 0 ? static_cast<float>(std::floor(static_cast<double>(value) * divisions) / divisions) : value;
}
}  // namespace

Vertex SelectionHelper::snapped(const Vertex& point, int32_t xDivisions, int32_t zDivisions) {
    return Vertex{snappedCoordinate(point.x, xDivisions), point.y, snappedCoordinate(point.z, zDivisions)};
}

Vertex SelectionHelper::groundPointUnder(const Point& screenPoint) {
    return BoardServices::instance().worldPointFromScreenPoint(screenPoint);
}

Ref<SelectionHandlerDelegate> SelectionHelper::selectionHandler() const {
    return managerDelegate_ ? managerDelegate_->selectionHandler() : Ref<SelectionHandlerDelegate>();
}

void SelectionHelper::tappedCell(const Ref<CellBase>& cell, const Point& screenPoint) {
    if (!InputRoad::tutorialAllows("selectCellAllowed:", {Value(cell)})) return;
    Ref<SelectionHandlerDelegate> handler = selectionHandler();
    if (!handler) return;
    lastExactPoint_ = groundPointUnder(screenPoint);
    const Vertex point = cell ? cell->point() : snappedToHalfGrid(lastExactPoint_);
    if (!InputRoad::tutorialAllows("clickAllowedForPoint:", {InputRoad::boxed(point)})) return;
    GameControllerBase::instance().playTapSoundIfNeeded(cell);

    Vertex gridPoint = point;
    if (BoardManagerBase::instance().insideCurrentBoard(point)) {
        if (!cell) {
            Ref<ItemBase> item = ItemBase::loadById(InputRoad::currentItemId());
            if (item) gridPoint = snapped(point, item->getXWorldPointDenominator(), item->getZWorldPointDenominator());
        }
    } else if (!tappedOutsideBoard(cell, screenPoint, point, *handler, gridPoint)) {
        return;
    }

    ConfirmModel& confirm = ConfirmModel::instance();
    bool confirming = false;
    if (cell && cell == confirm.attachedCell()) {
        if (!handler->confirmTappedCell(cell, point, gridPoint)) return;
        confirming = true;
    }
    confirm.removeSuggestion();
    if (InputRoad::isUserInTutorial()) {
        InputRoad::tellTutorial("tapThatDidNotConfirm:", {InputRoad::boxed(gridPoint)});
        if (cell) InputRoad::tellTutorial("tappedOnCell:", {Value(cell)});
        else InputRoad::tellTutorial("tappedOnEmptyLand:", {InputRoad::boxed(gridPoint)});
    }
    handler->tappedCell(cell, point, gridPoint, confirming);
    if (InputRoad::gameScreenFlag("marketTabVisible") && InputRoad::tutorialAllows("canMinimizeMarket"))
        InputRoad::askGameScreen("minimizeMarketTabs");
}

bool SelectionHelper::tappedOutsideBoard(const Ref<CellBase>& cell, const Point& screenPoint, const Vertex& point,
                                         SelectionHandlerDelegate& handler, Vertex& gridPoint) {
    ConfirmModel& confirm = ConfirmModel::instance();
    confirm.removeSuggestion();
    ConfigManager& config = ConfigManager::instance();
    if (InputRoad::gameScreenFlag("marketTabMode")) {
        const Point nextToWall = WallFeatureManager::instance().pointForGroundNextToWallAt(screenPoint);
        if (nextToWall.x == screenPoint.x && nextToWall.y == screenPoint.y) {
            if (!confirm.attachedCell() && !config.C_ALLOW_OFF_BOARD_CELLS()) clearUserSelection();
            if (config.C_TITLE_JORRET() && InputRoad::gameScreenFlag("marketTabVisible") &&
                InputRoad::tutorialAllows("canMinimizeMarket"))
                InputRoad::askGameScreen("minimizeMarketTabs");
            return false;
        }
        const Vertex ground = groundPointUnder(nextToWall);
        gridPoint = Vertex{std::trunc(ground.x), ground.y, std::trunc(ground.z)};
        return true;
    }
    BoardManagerBase& manager = BoardManagerBase::instance();
    if (manager.expandIfNeeded(screenPoint)) return false;
    if (!GameControllerServices::instance().showAdvertisementIfTapped(screenPoint)) {
        if (manager.showExpansionRewardInfo(screenPoint))
            InputRoad::showInfoMessage(StringFormats::localizedString("S_EXPANSION_REWARD"), 0, 2);
        else
            handler.tappedOutsideBoardAtPoint(point);
    }
    if (config.C_ALLOW_OFF_BOARD_CELLS()) handler.tappedCell(cell, point, point, false);
    else if (!confirm.attachedCell()) clearUserSelection();
    return false;
}

void SelectionHelper::tappedAvatar(const Ref<Object>& avatar, const Point& screenPoint) {
    Ref<SelectionHandlerDelegate> handler = selectionHandler();
    if (handler && tappedDriveModelAtPoint(screenPoint)) handler->tappedAvatar(avatar);
}

void SelectionHelper::tappedCitizen(const Ref<Object>& citizen, const Point& screenPoint) {
    Ref<SelectionHandlerDelegate> handler = selectionHandler();
    if (handler && tappedDriveModelAtPoint(screenPoint)) handler->tappedCitizen(citizen);
}

bool SelectionHelper::tappedDriveModelAtPoint(const Point& screenPoint) {
    if (!InputRoad::tutorialAllows("clickAllowedForScreenPoint:", {InputRoad::boxed(screenPoint)})) return false;
    lastExactPoint_ = groundPointUnder(screenPoint);
    return true;
}

void SelectionHelper::holdDownAtCell(const Ref<CellBase>& cell, const Point& screenPoint) {
    Ref<SelectionHandlerDelegate> handler = selectionHandler();
    if (!handler) return;
    lastExactPoint_ = groundPointUnder(screenPoint);
    handler->holdDownAtCell(cell, lastExactPoint_, snappedToHalfGrid(lastExactPoint_));
}

void SelectionHelper::addToQueueAction(int32_t action, const Vertex& point, int32_t itemId, const String& info, float time) {
    InputRoad::askGameScreen("hideToolMenu");
    Ref<ActionWrapper> record = ActionWrapper::wrapperWithAction(action, point, itemId, info, time);
    if (const Ref<CellBase>& confirmCell = ConfirmModel::instance().attachedCell()) {
        DriveStar* star = confirmCell->existingAssociatedView();
        if (star && respondsToSelector(star, "itemOrientation"))
            record->setItemRotation(performSelector(star, "itemOrientation").intValue());
    }
    const int32_t potential = ActionQueueBase::instance().potentialItemIdForWrapper(*record);
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    BoardManagerBase& manager = BoardManagerBase::instance();
    if (potential != -1 && !manager.canOccupyCellWithPoint(point, potential, nullptr)) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        bool allowed = false;
        if (item && item->isGroundTile()) allowed = board && board->isOnBoard(point, item.get());
        else if (item && (item->isWallTile() || item->isWallDecoration())) {
            Ref<LegacyWallFeature> walls = WallFeatureManager::currentWallFeature();
            allowed = walls && walls->isValidWallPoint(point);
        }
        if (!allowed) return;
    }
    if (!item || manager.numberOfItemsInStorage(item->id()) >= 1 || canAffordAction(action, item->id()))
        ActionQueueBase::instance().enqueueWrapper(record);
}

bool SelectionHelper::canAffordAction(int32_t action, int32_t itemId) const {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return true;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    Ref<Array> objectIds = Array::with({Value(itemId), Value(action)});
    // The other currencies are always affordable in this game.
    return purchases.checkIfUserCanAfford(0, item->getCostForAction(action), kCoins, objectIds, 1) &&
           purchases.checkIfUserCanAfford(0, item->getFavorCostForAction(action), kFavor, objectIds, 1);
}

void SelectionHelper::clearUserSelection() {
    ConfirmModel::instance().removeSuggestion();
    CursorBase::instance().setAttachedCell({});
    GameControllerBase::instance().setSelectedCell({});
}

int32_t SelectionHelper::getSuggestedCursorId() const {
    const int32_t mode = InputRoad::gameMode();
    return mode == 6 || mode == 7 || mode == 10 ? InputRoad::currentItemId() : InputRoad::kPlowedLandItemId;
}

void SelectionHelper::marketReplayTouch() {
    if (!cachedCellForMarket_) return;
    Ref<CellBase> cell = cachedCellForMarket_;
    cachedCellForMarket_ = {};
    Ref<SelectionHandlerDelegate> handler = selectionHandler();
    if (handler) handler->tappedCell(cell->phantom() ? Ref<CellBase>() : cell, cachedPointForMarket_, cachedPointForMarket_, false);
}
