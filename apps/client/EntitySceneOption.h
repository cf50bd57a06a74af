#pragma once
// The debug option --es-scene NAME: once the game data name the content package NAME, the
// client switches the entity-component engine to that scene (scripts switch scenes in the
// game; no screen does) and logs what the scene does: "es-scene: NAME loaded, N entities"
// when its entities run, "es-scene: ENTITY state STATE" when a state machine of theirs
// changes state, and "es-scene: ENTITY animation FILE" when a motion billboard of theirs
// plays another animation.

#include "base/platform/foundation/String.h"

void watchEntityScene(const String& sceneName);
