#pragma once
// One straight wall line along an edge of the board: a corner piece at its start, one wall
// model per tile (the line reaches over the next block expansion at home) and the pictures
// of decorated tiles and doors, rebuilt when a door opens or closes. Answers which tile a
// screen point hits. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"

class BillboardPrimitive;
class LegacyWall;
class ModelPrimitive;

class LegacyWallDriveStar : public DriveStar {
    DECLARE_CLASS(LegacyWallDriveStar, DriveStar)
public:
    LegacyWallDriveStar();
    ~LegacyWallDriveStar() override;

    void initWithModel(DriveModel* model) override;
    LegacyWall* wall() const;

    // Each made on first use; nil entries where the scene gives no model.
    ModelPrimitive* cornerPrimitive();
    const std::vector<Ref<ModelPrimitive>>& modelPrimitives();
    // One entry per tile, nil where the tile has no decoration; rebuilt after a door toggled.
    const std::vector<Ref<BillboardPrimitive>>& decorationPrimitives();

    // The first tile of the wall's own width whose model the camera ray through the point
    // (in points) hits; -1 for none.
    int32_t wallIntersectionAtPoint(const Point& screenPoint);

    void refresh() override;

private:
    void buildDecorations();
    void releaseDecorations();

    Ref<ModelPrimitive> corner_;
    bool cornerMade_ = false;
    std::vector<Ref<ModelPrimitive>> tiles_;
    bool tilesMade_ = false;
    std::vector<Ref<BillboardPrimitive>> decorations_;
    bool decorationsMade_ = false;
};
