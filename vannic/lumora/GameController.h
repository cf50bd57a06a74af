#pragma once
// The game's controller: the framework's, as the shared instance and the screen
// "GameController".

#include "vannic/framework/GameController/GameControllerBase.h"

class GameController : public GameControllerBase {
    DECLARE_CLASS(GameController, GameControllerBase)
public:
    GameController() = default;
};
