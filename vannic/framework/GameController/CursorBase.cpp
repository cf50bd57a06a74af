#include "vannic/framework/GameController/CursorBase.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/Board/WallFeatureManager.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(CursorBase)

namespace {

bool inMoveMode() { return InputRoad::gameMode() == InputRoad::kMoveMode; }
BoardManagerBase& manager() { return BoardManagerBase::instance(); }
Vertex plus(const Vertex& a, const Vertex& b) { return Vertex{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vertex minus(const Vertex& a, const Vertex& b) { return Vertex{a.x - b.x, a.y - b.y, a.z - b.z}; }
}  // namespace

CursorBase::~CursorBase() {
    if (attachedCell_) setOverrideLayerForCell(attachedCell_.get(), 0);
}

float CursorBase::snappedCoordinate(float value, int32_t divisions) {
    const double v = static_cast<double>(value) * divisions;
    const double down = std::floor(v);
    return static_cast<float>((v - down < 0.5 ? down : std::ceil(v)) / divisions);
}

void CursorBase::setOverrideLayerForCell(CellBase* cell, int32_t layer) {
    if (!cell) return;
    if (Ref<DriveStar> star = cell->associatedView()) star->setOverrideLayer(layer);
    for (const Ref<DriveStar>& view : cell->additionalAssociatedViewList())
        if (view) view->setOverrideLayer(layer);
}

void CursorBase::updateAdditionalAssociatedViewPosition(const std::vector<Ref<DriveStar>>& views, const Vertex& position) {
    for (const Ref<DriveStar>& view : views) {
        if (!view) continue;
        view->setPosition(position);
        view->refresh();
    }
}

void CursorBase::showItemModifyView(const Ref<CellBase>& cell) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<Object> overlay = InputRoad::itemModifyView();
    if (cell && board && board->canShowItemModifyViewForCell(cell.get())) {
        performSelector(overlay.get(), "updateWithCell:", {Value(cell)});
        performSelector(overlay.get(), "show");
    } else {
        performSelector(overlay.get(), "hide");
    }
}

void CursorBase::setAttachedCell(const Ref<CellBase>& cell) {
    if (cell != attachedCell_) {
        Ref<CellBase> previous = attachedCell_;
        if (InputRoad::quickMove()) {
            // A cell standing at a bad point cannot be let go.
            if (inMoveMode() && previous && !manager().canOccupyCellWithPoint(previous->point(), previous->itemId(), previous.get()))
                return;
            showItemModifyView(cell);
        }
        if (inMoveMode() && cell && cell->itemPointer() && !cell->itemPointer()->isMovable()) return;
        attachedCell_ = {};
        const bool accepted = !cell || allowedOutside_ || manager().insideAllowedBoardWithItem(cell->itemPointer(), cell->point());
        if (accepted) {
            GameControllerBase::instance().setSelectedCell({});
            attachedCell_ = cell;
            originalCellPosition_ = cell ? cell->point() : Vertex{};
            originalCellItemId_ = cell ? cell->itemId() : 0;
            currentlyMoving_ = false;
            previousPoint_ = originalCellPosition_;
        }
        setOverrideLayerForCell(previous.get(), 0);
        raiseAttachedCellForMoveMode();
        refreshStarAt(attachedCell_ ? attachedCell_->point() : Vertex{});
        if (previous) {
            previous->setExactPoint(previous->point());
            if (previous->phantom()) previous->clearAssociatedView();
            else previous->refreshView();
        }
        GameControllerServices::instance().dirtyBillboardSort();
        if (!attachedCell_) InputRoad::askGameScreen("setMovingItem:", {Value(false)});
    }
    if (attachedCell_)
        setOverrideLayerForCell(attachedCell_.get(),
                                ConfigManager::instance().C_CAMERA_VIEW() == 1 ? kCarriedCellFlatLayer : kCarriedCellLayer);
}

void CursorBase::touchDownAt(const Point& screenPoint) {
    const Vertex cellPoint = attachedCell_ ? attachedCell_->point() : Vertex{};
    cellOffset_ = minus(cellPoint, SelectionHelper::groundPointUnder(screenPoint));
}

void CursorBase::moveCursorTo(const Point& screenPoint) {
    if (!attachedCell_) return;
    const ItemBase* item = attachedCell_->itemPointer();
    if (item && item->isWallDecoration() && !InputRoad::placingWallItems()) return;
    currentlyMoving_ = true;
    const Vertex exact = plus(SelectionHelper::groundPointUnder(screenPoint), cellOffset_);
    Vertex snapped{snappedCoordinate(exact.x, xDenominator()), exact.y, snappedCoordinate(exact.z, zDenominator())};
    Vertex final = snapped;
    if (manager().insideAllowedBoardWithItem(item, snapped)) {
        allowedOutside_ = false;
    } else if (!allowedOutside_) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        if (board && board->boardFeatureForType(InputRoad::kWallFeature) && (snapped.x < 0 || snapped.z < 0)) {
            Ref<LegacyWallFeature> walls = WallFeatureManager::currentWallFeature();
            BoardServices& scene = BoardServices::instance();
            const int32_t alongX = walls && walls->wallx() ? scene.wallIntersectionAtPoint(*walls->wallx(), screenPoint) : -1;
            const int32_t alongZ =
                alongX == -1 && walls && walls->wallz() ? scene.wallIntersectionAtPoint(*walls->wallz(), screenPoint) : -1;
            if (alongX != -1) snapped = Vertex{static_cast<float>(alongX), snapped.y, 0};
            else if (alongZ != -1) snapped = Vertex{0, snapped.y, static_cast<float>(alongZ)};
            else return;
        }
        final = manager().canOccupyCellWithPoint(snapped, attachedCell_->itemId(), attachedCell_.get()) ? snapped : previousPoint_;
    }
    attachedCell_->setPoint(final, shouldUpdateViewWhenMoving());
    attachedCell_->setExactPoint(exact);
    raiseAttachedCellForMoveMode();
    refreshStarAt(final);
    updateAdditionalAssociatedViewPosition(attachedCell_->additionalAssociatedViewList(), final);
    previousPoint_ = final;
}

void CursorBase::doneMovingCell() { doneMovingCellAt(attachedCell_ ? attachedCell_->point() : Vertex{}); }

void CursorBase::doneMovingCellAt(const Vertex& point) {
    if (!attachedCell_) return;
    Ref<CellBase> cell = attachedCell_;
    if (InputRoad::quickMove() && !manager().canOccupyCellWithPoint(point, cell->itemId(), cell.get())) {
        showItemModifyView(cell);
        cell->setExactPoint(point);
        raiseAttachedCellForMoveMode();
        cell->refreshView();
        return;
    }
    currentlyMoving_ = false;
    cell->setPoint(originalCellPosition_, false);
    cell->setExactPoint(originalCellPosition_);
    int32_t newItemId = 0;
    if (ConfigManager::instance().C_NEW_ITEM_MOVE_MODE() && cell->itemId() != originalCellItemId_) {
        newItemId = cell->itemId();
        cell->setItemId(originalCellItemId_);
    }
    if (manager().moveCell(cell.get(), point, newItemId)) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        Ref<CellBase> landed = board ? board->cellAtPoint(point) : Ref<CellBase>();
        if (landed) landed->refreshView();
        if (landed != cell) cell->refreshView();
        BoardServices::instance().playSoundForAction("doneMovingCell");
    } else {
        cell->refreshView();
    }
    // The views that followed the finger go where the cell now stands.
    updateAdditionalAssociatedViewPosition(cell->additionalAssociatedViewList(), cell->point());
    if (InputRoad::quickMove()) {
        originalCellPosition_ = cell->point();
        originalCellItemId_ = cell->itemId();
        showItemModifyView(cell);
    }
    // No drive star of this game has a landing effect to show.
    setAttachedCell({});
    cellRaised_ = false;
    refreshStarAt(Vertex{});
}

void CursorBase::cancelMovingCell() {
    if (!attachedCell_ || attachedCell_->phantom()) return;
    Ref<CellBase> cell = attachedCell_;
    cell->setPoint(originalCellPosition_, false);
    cell->setExactPoint(originalCellPosition_);
    cell->setItemId(originalCellItemId_);
    cell->refreshView();
    updateAdditionalAssociatedViewPosition(cell->additionalAssociatedViewList(), originalCellPosition_);
    setAttachedCell({});
    refreshStarAt(Vertex{});
}

bool CursorBase::validForOccupancy(const CellBase& cell, const Vertex& point) const {
    if (manager().canOccupyCellWithPoint(point, cell.itemId(), &cell)) return true;
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CellBase> there = board ? board->exactCellAtPoint(point) : Ref<CellBase>();
    if (there && manager().canUpdateCell(there.get(), cell.itemId())) return true;
    return InputRoad::placingGroundTile() && board && board->isOnBoard(point, cell.itemPointer());
}

bool CursorBase::cursorValidAtCurrentPoint() {
    if (!attachedCell_) return false;
    const ItemBase* item = attachedCell_->itemPointer();
    if (item && (item->isWallTile() || item->isWallDecoration())) {
        if (!InputRoad::placingWallItems()) return true;
        DriveStar* star = attachedCell_->existingAssociatedView();
        const int32_t rotation = star && respondsToSelector(star, "itemOrientation") ? performSelector(star, "itemOrientation").intValue() : 0;
        if (WallFeatureManager::instance().canPlaceOnWallAtPoint(attachedCell_->point(), attachedCell_->itemId(),
                                                                 BoardManagerBase::wallTypeForItemRotation(rotation)))
            return true;
    }
    return validForOccupancy(*attachedCell_, attachedCell_->point());
}

void CursorBase::raiseAttachedCellForMoveMode() {
    if (!InputRoad::quickMove() || !attachedCell_ || !inMoveMode()) return;
    const ItemBase* item = attachedCell_->itemPointer();
    if (item && (item->isRoad() || item->isWater() || item->isRiver())) return;
    const float offset = GameContextBase::instance().appConstantForKey("editModeRaiseSelectedBuildingOffset").floatValue();
    const Vertex point = attachedCell_->point();
    attachedCell_->setExactPoint(Vertex{point.x - offset, point.y, point.z - offset});
    cellRaised_ = true;
}

void CursorBase::refreshStarAt(const Vertex& point) {
    if (Ref<DriveStar> star = associatedView()) {
        star->setPosition(point);
        star->refresh();
    }
}
