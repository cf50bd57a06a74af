#pragma once
// What the player's accepted change events do to the record the local server keeps of them:
// the player record ("userInfo": coins, gems, food, experience, settings, quests), the
// stored items and the board (its cells and creatures), by the game's rules as the client
// applies them, and the other game-data members kKeptMembers names. Records of other kinds
// change nothing here (GameRules.h and the server's own calls handle fights, mining,
// breeding and purchases).
//
//   a, addUniqueCell   x, z, item: a cell of the item is placed there, for its coins and gems
//                      and the experience it gives
//   m, um              x, z, item, new x, new z, new item: the cell moves (and may change item)
//   s                  x, z, item: the cell is sold for the item's "sellingPrice"
//   st                 x, z, item: the cell goes into storage
//   ust                x, z, item: a stored item comes out onto the board there
//   hfc                x, z, item: the crop growing there is harvested for its income and
//                      experience, and the plot is empty again
//   sfc                x, z, item, crop: the crop is planted in the empty plot, for its price
//   h                  x, z, item: a ripe building or tree harvested for its income (gems from a
//                      gem tree, its item from a gift tree) and experience, growing again
//   hh                 x, z, item, milliseconds: a habitat's income collected, what its creatures
//                      at home earned since the last collection, up to what it holds
//   u                  x, z, item, new item: upgraded, for the new item's price and parts
//   cfc                x, z, item: the contract cancelled, the constants' share of its coins back
//   f                  x, z, item: what grows there finished at once for its "completeFp"
//   fb, fccc, fm       x, z, item, gems: a build, a contract or an evolution finished at once
//   fertilizecraft     x, z, item: the running craft finished at once, for its price
//   placecraft         x, z, product, workshop x, z, item: the product waiting on the workshop
//                      placed on the board as a cell of its own
//   bc                 x, z, item: the construction built of the parts in storage, which it
//                      uses up (a placed item built of parts waits for this, one with a
//                      build time builds from its placing)
//   bi, buyAndStoreItem item, quantity: bought for coins and gems into storage
//   bp, bcp            part, quantity, construction or craft: bought into storage, for coins
//                      and gems ("bcp": gems only)
//   bacp               construction: every part it still misses bought, for their gems
//   bacp2ce, badcce    recipe or 0, "ID#QUANTITY#COST" joined by "_": the parts bought together
//                      for the server's prices ("badcce": a collection's, the constants'
//                      "buyCollectionDiscount" less)
//   ui                 item: unlocked for its "unlockFp" gems
//   healCitizen        creature, gems: healed at once, never dearer than the constants' price
//   userFinishTournament  tournament: the live one finished, in the saved state's
//                      "finishedTournamentIds"
//   dfce               food: given away
//   usei               item: a stored power-up used
//   repowercell        x, z, item: powered again for the item's prices once its power ran out
//   fsrce, ffrce, fcrce  x, z, foliage: its clearing started for its coins, finished at once
//                      for its gems, and the cleared foliage taken off for its experience
//   sccip              x, z, item, name, number: the cell's named number (0 removes it)
//   user               setting, value: the player record's setting
//   mcfctcce           from x, z, item, creature item, creature, to x, z, item, name: a
//                      creature (or, as creature 0, an egg) moves from cell to cell; a
//                      creature the board has not seen is hatched there; one leaving a
//                      metamorphosis cave has evolved
//   sci                creature item, creature: a creature at home into the storage cave
//                      (the board's "serializedStoredCitizens"), while it has room
//   usci               creature item, creature, x, z, item: a stored creature out into that
//                      habitat, which has room for its kind, as its home
//   unstoreSecondary   x, z, roost, egg: a stored egg into the empty roost, nursing from then
//   bctr               x, z, roost, creature: an egg bought into the empty roost
//   tcece              x, z, roost: the hatch-ready egg sold for its price and experience
//   fbci               creature: a creature at home sold for its kind's "sellingPrice"
//   fcc                creature: fed once, for the food its level takes
//   cncce              creature, name: renamed
//   startcraft         x, z, item, craft: a craft the building offers starts, for its price
//   startcitizencraft  x, z, item, craft, creature: as startcraft, the creature going along
//   harvestcraft       x, z, item, product, loot: the product waits on the building
//   storecraft, storecraftwithq, sellcraft   x, z, item[, quantity]: the product stored, sold
//   starttrade         x, z, item, creature: the creature leaves on the post's trade
//   fertilizetrade     x, z, item, gems: the trade finished early
//   harvesttrade       x, z, item, items: the trade's reward stored
//   ae, ate, fe        expansion[, with gems | gems]: an expansion added, finished early
//   sq, qt, sqt, fqt   a quest started, a task's progress, a task skipped or hurried
//   qc                 quest: completed, its rewards paid
//   sea, secc, sescwf, seud, seuce, sepuce   the stage event started, its challenge done
//                      or skipped, its day opened, its final prize bought or passed
//
// Cells and creatures are kept as the log-in sends them (the board's "serializedCells" and
// "serializedCitizens" texts).

#include <functional>
#include <string>
#include <vector>

#include "base/platform/foundation/Dictionary.h"

namespace player_events {

struct Player {
    Ref<Dictionary> userInfo;     // mutable
    Ref<Dictionary> storedItems;  // mutable: item id (decimal text) -> UserItem record
    Ref<Dictionary> board;        // mutable, or nil when the player has none
    long long* favor = nullptr;   // the premium balance, kept beside the record
    // Mutable: the other game-data members the records change (kKeptMembers); nil ignores
    // the records that change them.
    Ref<Dictionary> members;
    // Items the records give, credited or stored by the server's rules; unset stores them.
    std::function<void(long long itemId, long long quantity)> grant;
};

// The game-data members besides the player record, the storage and the board that the
// records change: the player's run of the stage event.
inline constexpr const char* kKeptMembers[] = {"userStageEventActivated"};

// One record's fields (split at ","), applied; false, changing nothing, when the record is
// not one of the kinds above or does not fit the player's state (a move from an empty
// place, a sale of what is not there, a purchase too dear). `why` says what was refused.
bool apply(const Dictionary& gameData, Player& player, const std::vector<std::string>& fields, std::string& why);

// Storage as the client's takes it: adds (or with a negative count takes) items; taking the
// last one out empties the place.
void store(Dictionary& storedItems, long long itemId, long long count);

}  // namespace player_events
