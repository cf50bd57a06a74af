#pragma once
// One kind of item in the player's store, kept in the game context's `storedItems` under
// the decimal `itemId` (the unrotated id of the definition; a skin's own id).

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

#define USER_ITEM_FIELDS(F, G, S, A)         \
    F(int32_t, itemId, setItemId)            \
    F(int64_t, count, setCount)              \
    F(String, giftName, setGiftName)         \
    F(double, lastStoredTime, setLastStoredTime)

class UserItem : public ModelObject {
    DECLARE_SHELL_MODEL(UserItem, ModelObject, USER_ITEM_FIELDS)
public:
    UserItem() = default;

    // The record under the id as given (no rotation is removed); nil when none.
    static Ref<UserItem> loadById(int32_t itemId);

    // Orders: -1 when the receiver comes first, 0 when equal, 1 when the other does.
    // Most recently stored first.
    int sortByDescendingLastStoredTime(const UserItem& other) const;
    // Energy refills first, then food by energy (smaller first), then by storing time.
    int sortByFoodAndEnergy(const UserItem& other) const;
    // The greater count first.
    int sortByQuantity(const UserItem& other) const;
};
