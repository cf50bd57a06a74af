#pragma once
// The creature game's part of the playback tool: the replay rows of the creature change
// events and the redo of the recorded "breedCitizen" and "fightCitizen" calls.

#include <vector>

#include "vannic/framework/Playback/ChangeEventPlayBack.h"

std::vector<ChangeEventReplay> creatureChangeEventReplays();
// Adds the rows and the redos to the playback handlers.
void registerCreaturePlayBack();
