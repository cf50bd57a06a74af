#pragma once
// The game's answers to what the board's scene objects ask of the main game screen. The
// screen itself does not exist yet: everything but one-tap purchase keeps the plain
// state, and one-tap purchase is the game constants' switch.

#include "vannic/framework/BoardObjects/GameScreenServices.h"

class LumoraGameScreenServices : public GameScreenServices {
    DECLARE_CLASS(LumoraGameScreenServices, GameScreenServices)
public:
    LumoraGameScreenServices() = default;

    bool isOneTapPurchaseEnabled() const override;
};
