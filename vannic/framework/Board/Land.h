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

    // The drive star of the board's scene objects that the land names, made by name: the
    // background scene by default, or the land built from the board ("LandDriveStar").
    Ref<DriveStar> driveStarInstanceForThisModel() override;
    const String& driveStarName() const { return driveStarName_; }
    void setDriveStarName(const String& name) { driveStarName_ = name; }
    // Builds the drive star again from scratch.
    void refreshView() override;
    // A particle shown on the ground at the position; nil while the ground is not drawn.
    Ref<Object> showEventParticle(const String& scheme, const Vertex& position);
    Ref<Object> showEventParticle(const String& scheme, const Vertex& position, int32_t layer);

private:
    String driveStarName_ = "BackgroundSceneDriveStar";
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

    // The generated land's drive star, made by name.
    Ref<DriveStar> driveStarInstanceForThisModel() override;

protected:
    // The billboards the land draws for the expansion arrows and for the foliage that
    // carries expansion signs, asked of the drive star; none until the land is drawn.
    virtual Ref<Array> expansionArrowPrimitives();
    virtual Ref<Array> foliageOverlayWithExpansionSigns();
};

class ProceduralLand : public ProceduralLandBase {
    DECLARE_CLASS(ProceduralLand, ProceduralLandBase)
public:
    ProceduralLand() = default;

    bool tappedOnExpansionOverlay(const Point& screenPoint);
    bool tappedOnLightTree(const Point& screenPoint) const { return false; }
};
