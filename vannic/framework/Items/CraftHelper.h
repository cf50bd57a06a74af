#pragma once
// The index of crafts: which workshop items make which crafts (each workshop's `info`
// "craft" list) and which craft makes an item. Built from the game context's `items` and
// `crafts` on first use and again whenever the game data bring new ones. Main thread only.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Dictionary;
class Set;

class CraftHelper : public Object {
    DECLARE_CLASS(CraftHelper, Object)
    DECLARE_SINGLETON(CraftHelper)
public:
    CraftHelper();

    void buildCraftMap();
    void clear();

    // 0 when no craft makes the item; with several, the last in the game data's order.
    int32_t craftIdForProductId(int32_t itemId);
    // Decimal texts of the workshop item ids; nil when none.
    Ref<Set> workShopIdsForCraftId(int32_t craftId);
    // One of them (any); 0 when none.
    int32_t workShopIdForCraftId(int32_t craftId);
    int32_t workshopIdForProductId(int32_t itemId) { return workShopIdForCraftId(craftIdForProductId(itemId)); }
    bool isItemCraftable(int32_t itemId) { return craftIdForProductId(itemId) != 0; }
    bool canCraft(int32_t craftId, int32_t workshopItemId);

    // Product id text -> craft id text; craft id text -> set of workshop id texts.
    const Ref<Dictionary>& craftIdForItemId();
    const Ref<Dictionary>& workshopIdForCraftId();

private:
    void rebuildIfDataChanged();

    Ref<Dictionary> craftIdForItemId_;
    Ref<Dictionary> workshopIdForCraftId_;
    Ref<Dictionary> builtFromItems_;   // the game data the index describes
    Ref<Dictionary> builtFromCrafts_;
};
