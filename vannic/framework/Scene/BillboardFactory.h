#pragma once
// The billboard a board object's drive star draws with: flat on the ground under the
// top-down camera view, else the board objects' camera-facing billboard.

#include "vannic/framework/Scene/BillboardPrimitive.h"

class BillboardFactory {
public:
    BillboardFactory() = delete;

    // A Billboard2DPrimitive when C_CAMERA_VIEW is 1, else a FarmBillboardPrimitive.
    static Ref<BillboardPrimitive> newBillboardWithOwner(DriveStar* owner);
};
