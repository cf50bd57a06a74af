#pragma once
// The confirm mark: a small billboard over the cell of the confirm model whose picture
// tells the suggested action. The base shows nothing ("empty" for every mode); the game's
// leaf picks the pictures. The mark is made on first use, changes its picture only when
// the mode changes and sits over the cell, moved by the item's offsets and size. Main
// thread only.

#include <cstdint>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"

class BillboardPrimitive;
class ConfirmModel;
class ItemBase;

class ConfirmDriveStarBase : public DriveStar {
    DECLARE_CLASS(ConfirmDriveStarBase, DriveStar)
public:
    ConfirmDriveStarBase();
    ~ConfirmDriveStarBase() override;

    ConfirmModel* confirmModel() const;
    Ref<ItemBase> attachedItem() const;
    int32_t attachedCategory() const;

    BillboardPrimitive* billboard();
    void setBillboard(const Ref<BillboardPrimitive>& billboard);
    int32_t showingMode() const { return showingMode_; }
    virtual String textureForMode(int32_t mode) const;
    // The preloaded pictures.
    static std::vector<String> listOfConfirmTextures() { return {}; }

    void updateTile();
    void calculatePosition();
    void refresh() override;
    // The mark when the screen point (points) lies on it; nil when hidden.
    BillboardPrimitive* tappedAtBillboard(const Point& screenPoint);
    int32_t billboardList(std::span<Primitive*> list) override;

private:
    Ref<BillboardPrimitive> billboard_;
    int32_t showingMode_ = 0;
};

class ConfirmDriveStar : public ConfirmDriveStarBase {
    DECLARE_CLASS(ConfirmDriveStar, ConfirmDriveStarBase)
public:
    ConfirmDriveStar() = default;
    String textureForMode(int32_t mode) const override;
    static std::vector<String> listOfConfirmTextures();
};
