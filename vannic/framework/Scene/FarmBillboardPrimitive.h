#pragma once
// The camera-facing billboard of a board object: its offset is measured from a fixed point
// above the cell, its footprint comes from the item of the owner's cell, and an avatar's
// gets a default footprint. Drawn as an overlay.

#include <functional>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

class DriveModel;

class FarmBillboardPrimitive : public BillboardPrimitive {
    DECLARE_CLASS(FarmBillboardPrimitive, BillboardPrimitive)
public:
    // Added to every offset given to the billboard.
    static constexpr Vertex kBoardOffsetBase{0.65f, 0.5f, 0.65f};

    // The board's answer for a drive model: YES for a board cell, with the cell's item (nil
    // for none) and the item's footprint in server units.
    using CellItemLookup = std::function<bool(DriveModel* model, Ref<Object>* item, Size* footprint)>;
    // Installed by the board; without it no model counts as a cell.
    static void setCellItemLookup(CellItemLookup lookup);

    FarmBillboardPrimitive();
    explicit FarmBillboardPrimitive(DriveStar* owner);

    // Stores the offset with the board offset base added.
    void setOffset(const Vertex& offset) override;
    // The offset in use less the board offset base: the offset as the caller gave it.
    Vertex originalOffset();

    Object* cachedItem() const { return cachedItem_.get(); }
    void setCachedItem(Object* item) { cachedItem_ = Ref<Object>(item); }

private:
    void setUpFarm();

    Ref<Object> cachedItem_;
};
