#pragma once
// The flat marker under the item the player is placing or moving, sized to the item's
// footprint and coloured by whether it can be put down at the cursor's point. Its model is
// the placement cursor, whose state (moving, valid, warning) the hooks below read; the
// carried cell is the board's cursor cell. The flat and grid cursors derive from it and
// draw the same state their own way. Main thread only.

#include <cstdint>

#include "vannic/framework/GameController/CursorGeometry.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class BillboardPrimitive;
class CellBase;
class CursorBase;
class ItemBase;

class CursorDriveStar : public DriveStar {
    DECLARE_CLASS(CursorDriveStar, DriveStar)
public:
    CursorDriveStar();
    ~CursorDriveStar() override;

    // The model as the placement cursor; nil for any other model.
    CursorBase* cursor() const;
    // Made on first use; nil while the kind has nothing to draw.
    virtual BillboardPrimitive* billboard();
    BillboardPrimitive* existingBillboard() const { return billboard_.get(); }
    virtual void setupBillboardWithItem(const ItemBase* item);
    // Sets the marker up again when the carried item changed.
    void updateTexture();
    // Shows the marker when a cell became attached, hides it when the cursor became empty.
    void updateVisibility();
    virtual void updateColor();
    void refresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;
    bool showingCursor() const { return showingCursor_; }
    int32_t showingItemId() const { return showingItemId_; }

    // One row of the footprint table: the marker's picture, offset (x, 0, z) and size.
    struct Footprint {
        const char* texture;
        float offsetX, offsetZ, size;
    };
    // The row for a cursor key; the last ("empty", 0, 0, 1.1) for nil or an unknown key.
    static const Footprint& footprintForKey(const String& cursorKey);
    // What the colour rules read of a cursor carrying `cell` in the game screen's mode now.
    static CursorGeometry::CursorState cursorState(const CellBase* cell, bool moving, bool valid, bool warning);
    CursorGeometry::CursorState cursorState();
    // The marker's colour for the carried cell now.
    ColorF markerColor() { return CursorGeometry::tint3D(cursorState()); }

    // ---- what the cursor answers ----
    virtual Ref<CellBase> attachedCell() const;
    virtual bool currentlyMoving() const;
    virtual bool cursorValidAtCurrentPoint() const;
    virtual bool cursorWarningAtCurrentPoint() const;

protected:
    // The marker as a cell is attached (YES, after its set-up) or let go (NO).
    virtual void showMarker(bool shown);

    Ref<BillboardPrimitive> billboard_;

private:
    bool showingCursor_ = false;
    int32_t showingItemId_ = 0;
};
