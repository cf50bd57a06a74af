#pragma once
// The game's controller: the framework's, as the shared instance and the screen
// "GameController".

#include "vannic/framework/GameController/GameControllerBase.h"

class GameController : public GameControllerBase {
    DECLARE_CLASS(GameController, GameControllerBase)
public:
    GameController() = default;

    using GameControllerBase::switchToNewBoard;
    // The board manager's indexes of cells outside the board and citizens by type follow
    // the board shown.
    void switchToNewBoard(const Ref<BoardBase>& board, bool saveCamera) override;
};
