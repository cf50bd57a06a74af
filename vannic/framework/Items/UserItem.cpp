#include "vannic/framework/Items/UserItem.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(UserItem)

Ref<UserItem> UserItem::loadById(int32_t itemId) {
    return items_detail::context().storedItems()->objectForKey(items_detail::decimalKey(itemId)).as<UserItem>();
}

namespace {
template <class T>
int descending(T mine, T theirs) { return mine > theirs ? -1 : (mine < theirs ? 1 : 0); }
}  // namespace

int UserItem::sortByDescendingLastStoredTime(const UserItem& other) const {
    return descending(lastStoredTime_, other.lastStoredTime());
}

int UserItem::sortByQuantity(const UserItem& other) const { return descending(count_, other.count()); }

int UserItem::sortByFoodAndEnergy(const UserItem& other) const {
    // Called by sorts, a look-up per comparison: lent definitions, read at once.
    const ItemBase* mine = ItemBase::definitionById(itemId_);
    const ItemBase* theirs = ItemBase::definitionById(other.itemId());
    const bool myRefill = mine && mine->isEnergyRefill();
    const bool theirRefill = theirs && theirs->isEnergyRefill();
    if (myRefill || theirRefill) return myRefill == theirRefill ? 0 : (myRefill ? -1 : 1);
    const bool myFood = mine && mine->isFood();
    const bool theirFood = theirs && theirs->isFood();
    if (myFood != theirFood) return myFood ? -1 : 1;
    if (myFood) return -descending(mine->energy(), theirs->energy());
    return sortByDescendingLastStoredTime(other);
}
