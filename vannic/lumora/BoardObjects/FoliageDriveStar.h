#pragma once
// Foliage (trees, bushes, rocks the player clears): the genre building's picture, halo,
// particles and bar, with a "clear" sign once the removal has finished, a bar that fills
// while it runs, and a fade while a detail screen is open. The game's foliage fades out
// instead while the land expansion it stands on is not complete. Main thread only.

#include "vannic/lumora/BoardObjects/CreatureBuildingDriveStar.h"

class FoliageDriveStar : public CreatureBuildingDriveStar {
    DECLARE_CLASS(FoliageDriveStar, CreatureBuildingDriveStar)
public:
    FoliageDriveStar() = default;

    using CreatureBuildingDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    void selfRefresh() override;
    // Unlike other genre buildings the particles stay.
    void setHidden(bool hidden) override;
    bool checkCanHarvest(int32_t now);
    void updateStatus() override;
    void updateStatus(int32_t now);
    void updateProgressBar() override;
    void updateProgressBar(int32_t now);
    void updateProgressBarTime() override;
    float progress() const override;
};

class DragonFoliageDriveStar : public FoliageDriveStar {
    DECLARE_CLASS(DragonFoliageDriveStar, FoliageDriveStar)
public:
    DragonFoliageDriveStar() = default;

    ProgressBarBillboardPrimitive* progressBillboard() override;
    void selfRefresh() override;

protected:
    // Size 8.15, 0.9 above the bar, whatever the zoom.
    void placeBarText(ProgressBarBillboardPrimitive& bar) override;
};
