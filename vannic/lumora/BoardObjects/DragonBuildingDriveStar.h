#pragma once
// The game's building drive star, with a wider bar inside margins and a fixed text size,
// and the tournament arena's, which places its bar by its own entry and shows the
// tournament's prize creature as an animated figure. Main thread only.

#include "vannic/lumora/BoardObjects/CreatureBuildingDriveStar.h"

class DragonBuildingDriveStar : public CreatureBuildingDriveStar {
    DECLARE_CLASS(DragonBuildingDriveStar, CreatureBuildingDriveStar)
public:
    DragonBuildingDriveStar() = default;

    ProgressBarBillboardPrimitive* progressBillboard() override;

protected:
    // Size 7, 0.8 above the bar, whatever the zoom.
    void placeBarText(ProgressBarBillboardPrimitive& bar) override;
};

class TournamentArenaDriveStar : public DragonBuildingDriveStar {
    DECLARE_CLASS(TournamentArenaDriveStar, DragonBuildingDriveStar)
public:
    TournamentArenaDriveStar();
    ~TournamentArenaDriveStar() override;

    ProgressBarBillboardPrimitive* progressBillboard() override;
    // Nil while the scene gives no motion figure.
    BillboardPrimitive* tournamentAnimalBillboard();
    // The prize's atlas for its stage: "<animationBaseName>_<stage>"; nil without a prize.
    static String prizeAtlas();
    void updateAnimalTexture();
    void refresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;

private:
    Ref<BillboardPrimitive> tournamentAnimalBillboard_;
    bool animalTried_ = false;
};
