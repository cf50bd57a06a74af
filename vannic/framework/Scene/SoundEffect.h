#pragma once
// The way the scene plays a named sound effect. Until the game installs a player, playing
// does nothing: there is nothing to hear, and nothing else depends on it.

#include <functional>

#include "base/platform/foundation/String.h"

class SoundEffect {
public:
    SoundEffect() = delete;

    static void play(const String& name);
    // nullptr restores the silent default.
    static void setPlayer(std::function<void(const String&)> player);
};
