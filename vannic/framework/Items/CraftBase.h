#pragma once
// A craft recipe: a workshop turns parts, coins, food and premium currency into a product
// over a fixed time. Sent with the game data (the game's class Craft); read-only. The
// recipe's values are read from `recipe` and `products` on every request.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

class Array;

#define CRAFT_BASE_FIELDS(F, G, S, A)             \
    F(int32_t, id, setId)                         \
    F(Ref<Dictionary>, recipe, setRecipe)         \
    F(Ref<Dictionary>, products, setProducts)     \
    F(int32_t, minLevel, setMinLevel)             \
    F(Ref<Dictionary>, info, setInfo)             \
    F(int32_t, releaseEndDate, setReleaseEndDate)

class CraftBase : public ModelObject {
    DECLARE_SHELL_MODEL(CraftBase, ModelObject, CRAFT_BASE_FIELDS)
public:
    CraftBase() = default;

    // The game controller's craft map once it holds anything, else the game context's
    // `crafts` under the decimal id; nil when none.
    static Ref<CraftBase> loadById(int64_t craftId);

    // ---- the recipe ----
    int32_t maturity() const;
    int32_t fertilizeCost() const;
    int32_t cost() const;
    int32_t foodCost() const;
    int32_t favorCost() const;
    // Dictionaries of "itemId" and "quantity": the items taken from storage.
    Ref<Array> parts() const;
    String name() const;
    String detail() const;

    // ---- the product ----
    int32_t productItemId() const;
    // 1 when the products do not say; a stated 0 stays 0.
    int32_t productQuantity() const;
    // 0 for a stated value below 1.
    int32_t experience() const;
    // The recipe's own thumbnail, else the product item's; nil without either.
    String thumbnailUrl() const;

    // ---- unlocking ----
    // "craft<id>" in the player's unlocked ids.
    String unlockId() const;
    bool isUnlocked() const;
    void unlock() const;

    // Unlocked crafts first, then the lower minLevel, then the lower id: -1, 0 or 1.
    int compareDisplayOrder(const CraftBase& other) const;
};
