#pragma once
// The creature genre's view of a citizen: a shadow sized for its growth stage, the figure
// placed at its cell and flipped by its orientation, a draw priority by depth, and the
// rules that hide it while a detail screen shows something else. Off screen its figure
// stops counting plays and its tick does nothing. Citizen's view is the game's leaf,
// CitizenDriveStar. Main thread only.

#include "vannic/framework/BoardObjects/CitizenDriveStarBase.h"

class CreatureCitizen;

class CreatureCitizenDriveStar : public CitizenDriveStarBase {
    DECLARE_CLASS(CreatureCitizenDriveStar, CitizenDriveStarBase)
public:
    CreatureCitizenDriveStar();
    ~CreatureCitizenDriveStar() override;

    using CitizenDriveStarBase::initWithModel;
    void initWithModel(DriveModel* model) override;
    CreatureCitizen* creature() const;

    int32_t billboardList(std::span<Primitive*> list) override;
    // Made on first use, textured for the growth stage.
    BillboardPrimitive* shadowBillboard();
    // Sizes and places the shadow for the growth stage.
    void prepareShadowBillboard();
    // Orientations 1 and 2 flip the figure and its shadow.
    void updateOrientation() override;
    void updatePosition() override;
    void updateAnimationTimings(const Dictionary* timing, const String& baseName, int32_t plays, float speedScale) override;
    // Where the creature is drawn, for screens that point at it.
    Vertex displayPosition();
    // The figure's size and the icon's place for the growth stage.
    void resetMotionBillboardScale();
    // The cell item's footprint as the billboards' base size.
    void resetMotionBillboardCacheItem();
    // Visibility and draw priority.
    void selfRefresh() override;
    void primitiveEntersScreen(Primitive* primitive) override;
    void primitiveExitsScreen(Primitive* primitive) override;

    bool isOnScreen() const { return isOnScreen_; }
    const Vertex& shadowBillboardOffset() const { return shadowBillboardOffset_; }
    const Vertex& statusBillboardStageOffset() const { return statusBillboardStageOffset_; }
    bool showAdStatusBillboard() const { return showAdStatusBillboard_; }
    void setShowAdStatusBillboard(bool show) { showAdStatusBillboard_ = show; }
    bool showShadowBillboard() const { return showShadowBillboard_; }
    void setShowShadowBillboard(bool show) { showShadowBillboard_ = show; }

protected:
    // Its cell's point; the origin without a cell.
    Vertex citizenPosition() const override;
    // The citizen's own position, relative to its cell.
    Vertex placeInCell() const;

private:
    // The per-stage entry of a drive-star data table; nil when none.
    Ref<Dictionary> stageEntry(const char* table) const;
    void hideWhole();

    bool isOnScreen_ = true;
    Ref<BillboardPrimitive> shadowBillboard_;
    Vertex shadowBillboardOffset_;
    Vertex statusBillboardStageOffset_;
    bool showAdStatusBillboard_ = false;
    bool showShadowBillboard_ = true;
};

class CitizenDriveStar : public CreatureCitizenDriveStar {
    DECLARE_CLASS(CitizenDriveStar, CreatureCitizenDriveStar)
public:
    CitizenDriveStar() = default;
};
