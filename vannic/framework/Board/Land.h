#pragma once
// The ground around the board (Land) and the generated land with the expansion arrows and
// signs (ProceduralLand), as scene models. The genre board owns one of each; taps are
// asked whether they hit an arrow, a sign or the light tree. Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"

class Array;
class Primitive;

class Land : public DriveModel {
    DECLARE_CLASS(Land, DriveModel)
public:
    Land() = default;

    // The background scene drive star of the board's scene objects, made by name.
    Ref<DriveStar> driveStarInstanceForThisModel() override;
    // Builds the drive star again from scratch.
    void refreshView() override;
    // A particle shown on the ground at the position; nil while the ground is not drawn.
    Ref<Object> showEventParticle(const String& scheme, const Vertex& position);
    Ref<Object> showEventParticle(const String& scheme, const Vertex& position, int32_t layer);
};

class ProceduralLandBase : public DriveModel {
    DECLARE_CLASS(ProceduralLandBase, DriveModel)
public:
    ProceduralLandBase() = default;

    // The first shown billboard of the list that the camera ray through the point hits.
    Primitive* getBillboardFrom(const Ref<Array>& billboards, const Point& screenPoint) const;
    bool tappedOnOverlays(const Ref<Array>& billboards, const Point& screenPoint) const;
    // A hit plays the arrow's sound.
    bool tappedOnExpansionArrows(const Point& screenPoint);

protected:
    // The billboards the land draws for the expansion arrows and for the foliage that
    // carries expansion signs; none until the land is drawn.
    virtual Ref<Array> expansionArrowPrimitives() { return {}; }
    virtual Ref<Array> foliageOverlayWithExpansionSigns() { return {}; }
};

class ProceduralLand : public ProceduralLandBase {
    DECLARE_CLASS(ProceduralLand, ProceduralLandBase)
public:
    ProceduralLand() = default;

    bool tappedOnExpansionOverlay(const Point& screenPoint);
    bool tappedOnLightTree(const Point& screenPoint) const { return false; }
};
