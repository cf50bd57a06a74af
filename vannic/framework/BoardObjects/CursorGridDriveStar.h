#pragma once
// The placement cursor with quick move: one ground quad per grid cell of the carried item's
// footprint, each green, or red where it overlaps another cell, over a guide grid reaching
// one and a half cells further on every side. The quads are recoloured in place; a new
// model is built only when the footprint's size in cells changes. Grid cells are
// C_CURSOR_GRID_SIZE server units. Main thread only.

#include <cstdint>

#include "vannic/framework/BoardObjects/CursorDriveStar.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"

class CursorGridDriveStar : public CursorDriveStar {
    DECLARE_CLASS(CursorGridDriveStar, CursorDriveStar)
public:
    CursorGridDriveStar() = default;
    ~CursorGridDriveStar() override;

    // The footprint; nil while it has no whole cell.
    BillboardPrimitive* billboard() override;
    // The guide grid; nil before the first item.
    Billboard3DPrimitive* gridBillboard();
    Billboard3DPrimitive* existingGridBillboard() const { return gridBillboard_.get(); }
    // Both billboards made again when the footprint's size in cells changes; nothing for no item.
    void setupBillboardWithItem(const ItemBase* item) override;
    void updateColor() override;
    int32_t billboardList(std::span<Primitive*> list) override;

    int32_t cellWidthCount() const { return size_.cellWidthCount; }
    int32_t cellHeightCount() const { return size_.cellHeightCount; }
    int32_t gridWidth() const { return size_.gridWidth; }
    int32_t gridHeight() const { return size_.gridHeight; }
    const Ref<Model3D>& billboardModel() const { return billboardModel_; }

protected:
    void showMarker(bool shown) override;

private:
    Ref<Billboard3DPrimitive> gridBillboard_;
    CursorGeometry::GridSize size_{0, 0, 0, 0};
    Ref<Model3D> billboardModel_;
};
