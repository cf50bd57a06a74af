#pragma once
// The flat marker under the item the player is placing or moving, sized to the item's
// footprint and coloured by whether it can be put down at the cursor's point. Its model is
// the placement cursor; what the cursor knows (the carried cell, moving, valid, warning)
// comes through the hooks below, which the game controller's cursor drive stars answer;
// here the carried cell is the board's cursor cell and the point is neither moving nor
// valid. Main thread only.

#include <cstdint>

#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class BillboardPrimitive;
class CellBase;
class ItemBase;

class CursorDriveStar : public DriveStar {
    DECLARE_CLASS(CursorDriveStar, DriveStar)
public:
    CursorDriveStar();
    ~CursorDriveStar() override;

    DriveModel* cursor() const { return model(); }
    BillboardPrimitive* billboard();
    BillboardPrimitive* existingBillboard() const { return billboard_.get(); }
    void setupBillboardWithItem(const ItemBase* item);
    void updateTexture();
    void updateVisibility();
    void updateColor();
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
    // The marker's colour for the carried cell now.
    ColorF markerColor();

    // ---- what the cursor answers ----
    virtual Ref<CellBase> attachedCell() const;
    virtual bool currentlyMoving() const { return false; }
    virtual bool cursorValidAtCurrentPoint() const { return false; }
    virtual bool cursorWarningAtCurrentPoint() const { return false; }

private:
    Ref<BillboardPrimitive> billboard_;
    bool showingCursor_ = false;
    int32_t showingItemId_ = 0;
};
