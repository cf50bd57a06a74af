#pragma once
// What a pack grants, read from the "pack" dictionary of its item's info: coins, premium
// currency, food and items. Server data sends "itemIds" in two shapes, both read here: an
// array of ids (one of each entry, repeats kept, in order) or a dictionary of id -> quantity.
// Ids that are not positive 32-bit numbers and quantities below 1 are left out.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Value.h"

class Dictionary;

struct PackItemGrant {
    int32_t itemId = 0;
    int64_t quantity = 0;
    bool operator==(const PackItemGrant&) const = default;
};

struct PackContents {
    int64_t cash = 0;
    int64_t favorAmount = 0;
    int64_t food = 0;
    std::vector<PackItemGrant> items;
};

// The items of an "itemIds" value of either shape.
std::vector<PackItemGrant> packItemGrants(const Value& itemIds);
// Everything a "pack" dictionary grants; nothing for nil.
PackContents packContents(const Dictionary* pack);
