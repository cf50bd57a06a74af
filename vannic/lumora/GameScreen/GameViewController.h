#pragma once
// The game screen: the full-screen page over the board. The board and its views draw in the
// GL frame beneath it; its HUD is the base's.

#include "vannic/lumora/GameScreen/GameScreenHud.h"

class GameViewController : public GameScreenHud {
    DECLARE_CLASS(GameViewController, GameScreenHud)
public:
    bool isFullScreen() const override { return true; }
};
