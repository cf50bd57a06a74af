#pragma once
// Where a creature bought in the market or the shop goes: the roost chosen before the
// market opened, else the only roost with room (selected with the camera on it), else the
// player places it; with no roost with room nothing is bought and the game screen says so.
// The spending checks come first, at the caller. Main thread only.

#include <cstdint>

enum class RoostPurchase {
    CachedRoost,  // into the roost held for the market (or none, when it is gone)
    OnlyRoost,    // into the one roost with room
    PlaceMode,    // the game screen lets the player choose a roost
    NoRoost,      // nothing bought; the no-roost dialog is up
};

RoostPurchase buyCreatureIntoRoost(int32_t itemId);
