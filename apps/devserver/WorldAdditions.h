#pragma once
// How an addition of the world folder (additions/NAME.json) changes the game data it is
// served with: it changes entries, so several combine.
//   - an object joins the object under its key, entry by entry, at any depth;
//   - null removes its key;
//   - the board's cell and creature lists join by id: "serializedCells" cells ("ID#FIELDS";
//     "ID#" removes the cell), "serializedCitizens" and "serializedStoredCitizens" records
//     (a record's members join the one of its id; {'id':N,'removed':1} removes it);
//   - the mandatory notices join, the addition's after those held, so two additions'
//     notices both show (the base world has none; the active notices an addition sets
//     replace the base world's);
//   - anything else takes its key's place.

#include "base/platform/foundation/Dictionary.h"

// The game data with the addition's changes, a fresh mutable copy at each changed level.
Ref<Dictionary> withAddition(const Dictionary& data, const Dictionary& addition);
