#pragma once
// Ground tiles, wall tiles and wall decorations drawn as flat or upright models instead of
// a standing picture: a ground patch, or a wall piece along the board's x edge (wall type
// 1) or z edge (type 2); a decoration adds its picture on the wall. Model and picture are
// rebuilt only when the item, wall type or orientation changed. Main thread only.

#include <cstdint>

#include "vannic/framework/BoardObjects/FarmDriveStar.h"

class GroundAndWallDriveStar : public FarmDriveStar {
    DECLARE_CLASS(GroundAndWallDriveStar, FarmDriveStar)
public:
    GroundAndWallDriveStar();
    ~GroundAndWallDriveStar() override;

    ModelPrimitive* modelPrimitive() const { return modelPrimitive_.get(); }
    // Made on first use in draw layer 2, without a picture.
    BillboardPrimitive* itemBillboard();
    int32_t cachedWallType() const { return cachedWallType_; }
    bool overrideCachedWallType() const { return overrideCachedWallType_; }
    int32_t cachedItemOrientation() const { return cachedItemOrientation_; }
    int32_t cachedItemId() const { return cachedItemId_; }

    // Fixes the wall type to the rotation's from now on.
    void explicitlySetCachedWallType(int32_t rotation);
    // The wall's rotation for a wall tile, else the decoration's orientation.
    int32_t itemOrientation() const;
    // The model file of a wall type at the drive star's place: the outer pieces on the
    // board's far edges.
    String wallModelFile(int32_t wallType) const;

    void updateModelPrimitive();
    void updateItemBillboard();

    String haloTexture() override;
    void refresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;
    float intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) override;

private:
    int32_t wallTileType() const;
    // The wall type under the touch the input handling is processing.
    static int32_t wallTypeUnderTouch();
    void replaceModel(const String& file, const String& texture);

    Ref<ModelPrimitive> modelPrimitive_;
    Ref<BillboardPrimitive> itemBillboard_;
    int32_t cachedWallType_ = 0;
    bool overrideCachedWallType_ = false;
    int32_t cachedItemOrientation_ = 0;
    int32_t cachedItemId_ = 0;
};
