#pragma once
// The game's confirm model: its mark shows the game's pictures of the suggested action.
// Start-up makes the shared confirm model (ConfirmModel::instance) of this class.

#include "vannic/framework/GameController/ConfirmModel.h"

class Confirm : public ConfirmModel {
    DECLARE_CLASS(Confirm, ConfirmModel)
public:
    Confirm() = default;
    Ref<DriveStar> driveStarInstanceForThisModel() override;
};
