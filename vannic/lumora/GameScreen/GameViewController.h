#pragma once
// This game's leaf of the main game screen: the page every part of the game asks for under
// "GameViewController", laid out by the page's layout file of that name.

#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

class GameViewController : public CreatureGameViewController {
    DECLARE_CLASS(GameViewController, CreatureGameViewController)
public:
    GameViewController() : CreatureGameViewController("GameViewController") {}
};
