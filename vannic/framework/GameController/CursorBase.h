#pragma once
// The placement cursor: carries one cell across the board under the finger, either a
// placed cell being moved or a phantom not yet on the board (bought, taken from storage).
// It remembers where and as what the cell started so a move can be cancelled, snaps every
// drag to the grid, decides whether the cell may stand where it is, and on release asks
// the board manager to move it for real. With quick move (C_ITEM_QUICK_MOVE) the carried
// cell is lifted and a drop at a bad point is refused. Its drive star draws the footprint.
//
// Points are grid units. The shared cursor is made as the class the game installs.
// Main thread only.

#include <cstdint>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Scene/DriveModel.h"

class CellBase;

class CursorBase : public DriveModel {
    DECLARE_CLASS(CursorBase, DriveModel)
    DECLARE_SINGLETON(CursorBase)
public:
    // Draw layers of the carried cell: above the cursor (699), below it in the flat view.
    static constexpr int32_t kCarriedCellLayer = 700;
    static constexpr int32_t kCarriedCellFlatLayer = 698;

    CursorBase() = default;
    ~CursorBase() override;

    const Ref<CellBase>& attachedCell() const { return attachedCell_; }
    // Attaches a cell, lets go of the current one, or both; refusals are silent.
    void setAttachedCell(const Ref<CellBase>& cell);
    // Keeps the offset from the finger's ground point to the cell for the drag.
    void touchDownAt(const Point& screenPoint);
    // The carried cell to the snapped point under the finger.
    void moveCursorTo(const Point& screenPoint);
    void doneMovingCell();
    // Drops the cell at the point through the board manager.
    void doneMovingCellAt(const Vertex& point);
    // A placed cell goes back where and as it was; a phantom stays.
    void cancelMovingCell();
    virtual bool cursorValidAtCurrentPoint();
    virtual bool cursorWarningAtCurrentPoint() { return false; }
    void raiseAttachedCellForMoveMode();
    virtual bool shouldUpdateViewWhenMoving() const { return true; }
    // The draw-layer override of the cell's drive star and of its additional views (0
    // clears it).
    static void setOverrideLayerForCell(CellBase* cell, int32_t layer);
    // Each view to the point, refreshed.
    static void updateAdditionalAssociatedViewPosition(const std::vector<Ref<DriveStar>>& views, const Vertex& position);
    // Snapping divisions per grid unit.
    virtual int32_t xDenominator() const { return 1; }
    virtual int32_t zDenominator() const { return 1; }
    // The snapped coordinate: halves round up.
    static float snappedCoordinate(float value, int32_t divisions);

    const Vertex& originalCellPosition() const { return originalCellPosition_; }
    void setOriginalCellPosition(const Vertex& point) { originalCellPosition_ = point; }
    int32_t originalCellItemId() const { return originalCellItemId_; }
    void setOriginalCellItemId(int32_t itemId) { originalCellItemId_ = itemId; }
    bool cellRaised() const { return cellRaised_; }
    bool isCellRaised() const { return cellRaised_; }
    void setCellRaised(bool raised) { cellRaised_ = raised; }
    bool allowedOutside() const { return allowedOutside_; }
    void setAllowedOutside(bool allowed) { allowedOutside_ = allowed; }
    bool currentlyMoving() const { return currentlyMoving_; }
    void setCurrentlyMoving(bool moving) { currentlyMoving_ = moving; }
    const Vertex& cellOffset() const { return cellOffset_; }
    void setCellOffset(const Vertex& offset) { cellOffset_ = offset; }

protected:
    // The validity tests every cursor shares: free ground, a cell the item may replace,
    // or a ground tile on the board.
    bool validForOccupancy(const CellBase& cell, const Vertex& point) const;

private:
    void refreshStarAt(const Vertex& point);
    static void showItemModifyView(const Ref<CellBase>& cell);

    Vertex originalCellPosition_;
    Vertex previousPoint_;
    int32_t originalCellItemId_ = 0;
    Ref<CellBase> attachedCell_;
    bool cellRaised_ = false;
    bool allowedOutside_ = false;
    bool currentlyMoving_ = false;
    Vertex cellOffset_;
};
