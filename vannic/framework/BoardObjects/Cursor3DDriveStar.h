#pragma once
// The placement cursor drawn as an outline on the ground around the carried item's
// footprint (server constant useCursor3d): nine ground quads with a border of half a grid
// unit, tinted by whether the item can be put down, easing in from an inset
// (cursor3dEaseInSize, cursor3dEaseInSpeed) at 30 refreshes a second. Main thread only.

#include <cstdint>
#include <span>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"

class CellBase;
class CursorBase;
class ItemBase;

class Cursor3DDriveStar : public SelfRefreshDriveStar {
    DECLARE_CLASS(Cursor3DDriveStar, SelfRefreshDriveStar)
public:
    static constexpr int32_t kRefreshFrequency = 30;

    Cursor3DDriveStar() = default;
    ~Cursor3DDriveStar() override;

    using SelfRefreshDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override { SelfRefreshDriveStar::initWithModel(model, kRefreshFrequency); }
    // The model as the placement cursor; nil for any other model.
    CursorBase* cursor() const;

    // Made hidden on first use.
    Billboard3DPrimitive* billboard();
    Billboard3DPrimitive* existingBillboard() const { return billboard_.get(); }
    void setupBillboardWithItem(const ItemBase* item);
    // The outline inset by what is left of the ease-in.
    void constructBillboard();
    // The outline of `size` (grid units) at `position`, shown.
    void setupBillboardWithPosition(const Vertex& position, const Size& size);
    void updateTexture();
    void updateVisibility();
    void updateColor();
    void refresh() override;
    // While a cell is carried: the outline again, a step further out.
    void selfRefresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;

    bool showingCursor() const { return showingCursor_; }
    int32_t showingItemId() const { return showingItemId_; }
    const Size& cursorSize() const { return cursorSize_; }
    float showAnimationProgress() const { return showAnimationProgress_; }

private:
    // The board's cursor cell.
    Ref<CellBase> attachedCell() const;

    bool showingCursor_ = false;
    int32_t showingItemId_ = 0;
    Ref<Billboard3DPrimitive> billboard_;
    Size cursorSize_;
    float showAnimationProgress_ = 0;
};
