#pragma once
// What the player's accepted change events do to the record the local server keeps of them:
// the player record ("userInfo": coins, gems, food, experience, settings, quests), the
// stored items and the board (its cells and creatures), by the game's rules as the client
// applies them. Records of other kinds change nothing here (GameRules.h and the server's
// own calls handle fights, mining, breeding and purchases).
//
//   a, addUniqueCell   x, z, item: a cell of the item is placed there, for its coins and gems
//                      and the experience it gives
//   m, um              x, z, item, new x, new z, new item: the cell moves (and may change item)
//   s                  x, z, item: the cell is sold for the item's "sellPrice"
//   st                 x, z, item: the cell goes into storage
//   ust                x, z, item: a stored item comes out onto the board there
//   hfc                x, z, item: the crop growing there is harvested for its income and
//                      experience, and the plot is empty again
//   bi, buyAndStoreItem item, quantity: bought for coins and gems into storage
//   user               setting, value: the player record's setting
//   mcfctcce           from x, z, item, creature item, creature, to x, z, item, name: a
//                      creature (or, as creature 0, an egg) moves from cell to cell; a
//                      creature the board has not seen is hatched there
//   fcc                creature: fed once, for the food its level takes
//   cncce              creature, name: renamed
//   qc                 quest: completed, its rewards paid
//
// Cells and creatures are kept as the log-in sends them (the board's "serializedCells" and
// "serializedCitizens" texts).

#include <string>
#include <vector>

#include "base/platform/foundation/Dictionary.h"

namespace player_events {

struct Player {
    Ref<Dictionary> userInfo;     // mutable
    Ref<Dictionary> storedItems;  // mutable: item id (decimal text) -> UserItem record
    Ref<Dictionary> board;        // mutable, or nil when the player has none
    long long* favor = nullptr;   // the premium balance, kept beside the record
};

// One record's fields (split at ","), applied; false, changing nothing, when the record is
// not one of the kinds above or does not fit the player's state (a move from an empty
// place, a sale of what is not there, a purchase too dear). `why` says what was refused.
bool apply(const Dictionary& gameData, Player& player, const std::vector<std::string>& fields, std::string& why);

// Storage as the client's takes it: adds (or with a negative count takes) items; taking the
// last one out empties the place.
void store(Dictionary& storedItems, long long itemId, long long count);

}  // namespace player_events
