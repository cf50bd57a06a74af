#pragma once
// What the stash lists: its tabs from the game constants' table, its records, and which
// items it shows. Kept apart from the screen so the lists can be read without any view.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/UserItem.h"

class ItemBase;

namespace storage_lists {

// The category 22 tabs link to another storage building instead of listing items.
constexpr int32_t kLinkCategory = 22;
constexpr int32_t kFireCrucibleLink = 1;
constexpr int32_t kSiloLink = 2;
// The ice-age dragon: always listed.
constexpr int32_t kIceAgeDragonId = 2007;

struct StashTab {
    int32_t position = 0;
    int32_t category = 0;
    int32_t subcategory = 0;
    bool operator==(const StashTab&) const = default;
};

// A "category-subcategory" text; a missing part or one that is not a number reads 0.
StashTab parseTabEntry(const Value& entry);
// The all-items tab at position 0, then one tab per key of the board version's table,
// the keys in numeric order.
std::vector<StashTab> stashTabs(const Dictionary* storageCategories, int32_t boardVersion);
// The entry at the position; category and subcategory 0 when there is none.
StashTab tabAt(const Dictionary* storageCategories, int32_t boardVersion, int32_t position);

// What the stash's visibility rule needs to know of the game.
struct StashView {
    int32_t boardVersion = 0;
    int32_t boardWidth = 0;
    int32_t boardHeight = 0;
    int64_t playerLevel = 0;
};
bool isStashItemVisible(const ItemBase& item, const StashView& view);

// The stash's records in the dictionary's order: of the category (0 for all), visible,
// not virtual and of no storage building (a storage type other than 0 in the game
// constants' "storageTypeMap", keyed by decimal item id).
std::vector<Ref<UserItem>> stashItems(const Dictionary* storedItems, int32_t category, const StashView& view,
                                      const Dictionary* storageTypeMap);

}  // namespace storage_lists
