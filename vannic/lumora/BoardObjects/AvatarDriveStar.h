#pragma once
// The game's view of a walking avatar: a child-sized figure for "boy" and "girl" types,
// a tall one set back a cell for the others; the last frame holds while the avatar waits
// (states 3 to 5).

#include <cstdint>

#include "vannic/framework/BoardObjects/AvatarDriveStarBase.h"

class AvatarDriveStar : public AvatarDriveStarBase {
    DECLARE_CLASS(AvatarDriveStar, AvatarDriveStarBase)
public:
    AvatarDriveStar() = default;

    bool holdLastFrame() const override;
    // Ticks between state refreshes: 30 in state 3, else 4.
    int32_t stateRefreshModulo() const;

protected:
    Ref<BillboardPrimitive> newAvatarBillboard() override;
};
