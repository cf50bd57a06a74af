#pragma once
// What the shop lists and in which order: which definitions a category shows, which are
// locked, which leads as a banner, and the display order. The order reads each item's facts
// once per listing and compares them as a chain of keys, so that every pair of items is
// ordered the same way whichever items stand around them (a sort needs that). Main thread
// only.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/ItemBase.h"

namespace shop_listing {

// The categories with a behaviour of their own.
constexpr int32_t kCreatures = 1;
constexpr int32_t kHabitats = 4;
constexpr int32_t kExpansions = 96;
constexpr int32_t kFeatured = 97;
// The creature whose purchase opens the second board.
constexpr int32_t kSecondBoardCreature = 2007;

// What the listing reads of the board and the player.
struct View {
    int32_t boardVersion = 0;
    int32_t boardWidth = 0;
    int32_t boardHeight = 0;
    int64_t playerLevel = 0;
    bool secondBoardCreatureShown = false;
    int32_t starterPackId = 0;

    static View current();
};

bool isItemVisible(const ItemBase& item, const View& view);
// One of the membership tests holds, and the item is visible or is the starter pack.
// The creature type is the current subcategory's (empty: none).
bool isListed(const ItemBase& item, int32_t category, int32_t subcategory, const String& creatureType, const View& view);
bool isItemLocked(const ItemBase& item);

// ---- display order ----
struct OrderRules {
    int64_t level = 0;
    bool currentLevelFirst = false;

    static OrderRules current();
};

// What the order compares of one item.
struct OrderFacts {
    int32_t id = 0;
    int32_t minLevel = 0;
    int64_t availableLevel = 0;
    bool available = true;
    bool featured = false;
    bool creatureOnSale = false;
    int64_t favorCost = 0;
    int32_t releaseDate = 0;
    bool keptCreature = false;
    bool pack = false;
    bool moveToFront = false;
    int64_t coinCost = 0;
    int64_t gemCost = 0;
};

// The level at which the item can be bought: its minimum level above the player's, the next
// level that raises a limit the player has reached, else the player's level.
int64_t availableLevel(const ItemBase& item, int64_t playerLevel);
// kept: the creatures on the current board by id text (nil: none kept).
OrderFacts factsFor(const ItemBase& item, const OrderRules& rules, const Dictionary* kept);
// Negative when a comes first, 0 when the rules leave the pair open, positive otherwise.
int compare(const OrderFacts& a, const OrderFacts& b, const OrderRules& rules);
// A stable sort of the items by their facts, each read once.
void sortForDisplay(std::vector<Ref<ItemBase>>& items, const Dictionary* kept);

// ---- the album's order ----
// Fewer creature types first, then the lower minimum level, the heavier creature and the
// lower id; never 0 (equal ids give 1).
int compareCatalogueDisplayOrder(const ItemBase& self, const ItemBase& other);
// Below the item's minimum level and not unlocked otherwise.
bool isLocked(const ItemBase& item, int64_t playerLevel);

// ---- banner ----
// Index of the item that leads as the banner (the starter pack or a featured item, not
// locked), or -1; only in the creatures' all-items view and in the featured category.
int64_t bannerIndex(const std::vector<Ref<ItemBase>>& sorted, int32_t category, int32_t subcategory, int32_t starterPackId);
// The number of things a pack holds: its "pack" entries, with "itemIds" counted by its ids.
int64_t packContentCount(const ItemBase& item);
String bannerClassForItem(const ItemBase& item);

}  // namespace shop_listing
