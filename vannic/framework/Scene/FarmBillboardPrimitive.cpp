#include "vannic/framework/Scene/FarmBillboardPrimitive.h"

#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveModel.h"

DEFINE_CLASS(FarmBillboardPrimitive)

namespace {

constexpr int32_t kFarmBillboardBuildType = 7;
constexpr float kFarmServerUnitsPerGrid = 120;

FarmBillboardPrimitive::CellItemLookup& cellItemLookup() {
    static FarmBillboardPrimitive::CellItemLookup lookup;  // main thread only
    return lookup;
}

// The avatars' drive stars live above the scene: known here by their class's name.
bool isAvatarDriveStar(const DriveStar* owner) {
    return owner && owner->isKindOfClassNamed("AvatarDriveStarBase");
}

}  // namespace

void FarmBillboardPrimitive::setCellItemLookup(CellItemLookup lookup) { cellItemLookup() = std::move(lookup); }

FarmBillboardPrimitive::FarmBillboardPrimitive() { setUpFarm(); }

FarmBillboardPrimitive::FarmBillboardPrimitive(DriveStar* owner) : BillboardPrimitive(owner) {
    setUpFarm();
    setModelIsAvatar(isAvatarDriveStar(owner));
    Ref<Object> item;
    Size footprint;
    const CellItemLookup& lookup = cellItemLookup();
    const bool isCell = owner && owner->model() && lookup && lookup(owner->model(), &item, &footprint);
    setModelIsCell(isCell);
    if (isCell) {
        cachedItem_ = item;
        if (item) {
            setCachedBaseWidth(static_cast<float>(footprint.width / kFarmServerUnitsPerGrid),
                               static_cast<float>(footprint.height / kFarmServerUnitsPerGrid));
        }
    }
    // The depth key with the avatar's default footprint.
    updateFarDistance();
}

void FarmBillboardPrimitive::setUpFarm() { DrawPropertyBuilder::setUpDrawProperties(drawProperty(), kFarmBillboardBuildType); }

void FarmBillboardPrimitive::setOffset(const Vertex& offset) { BillboardPrimitive::setOffset(vertexAdd(offset, kBoardOffsetBase)); }

Vertex FarmBillboardPrimitive::originalOffset() { return vertexSubtract(offset(), kBoardOffsetBase); }
