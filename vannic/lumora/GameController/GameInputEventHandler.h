#pragma once
// The game's board input handler: while a tutorial step waits for a tap on the screen, a
// touch-down lands on the first cell of the player's board that holds the item the step
// allows, wherever the finger is.

#include "vannic/framework/GameController/GameInputEventHandlerBase.h"

class GameInputEventHandler : public GameInputEventHandlerBase {
    DECLARE_CLASS(GameInputEventHandler, GameInputEventHandlerBase)
public:
    GameInputEventHandler() = default;
    void handleTouchDownAction(const Point& point) override;
};
