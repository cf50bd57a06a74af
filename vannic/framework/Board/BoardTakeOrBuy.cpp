// Take-or-buy: an item placed from storage when the player holds one, else bought.

#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
enum : int32_t { kRewardCash = 1, kRewardFavor = 64 };
enum : int32_t { kAchievementFavorSpent = 60, kAchievementCashSpent = 70 };
}  // namespace

bool BoardManagerBase::canUnstoreOrBuyItemId(int32_t itemId) const {
    Ref<UserItem> stored = UserItem::loadById(itemId);
    if (stored && stored->count() > 0) return true;
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    UserInfoBase* user = board_detail::player();
    if (!item || !user) return false;
    return user->cash() >= item->cost() && user->favorAmount() >= item->favorCost() &&
           user->groupSize() >= item->minGroupSize() && item->isUnlocked();
}

bool BoardManagerBase::unstoreOrBuyItemId(int32_t itemId, const Rect& rect) {
    Ref<UserItem> stored = UserItem::loadById(itemId);
    if (stored && stored->count() >= 1) {
        // The entry stays, also at 0.
        stored->setCount(stored->count() - 1);
        return false;
    }
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return false;
    InteractiveReward& rewards = InteractiveReward::instance();
    rewards.addReward(kRewardCash, -item->cost(), rect);
    rewards.addReward(kRewardFavor, -item->favorCost(), rect);
    BoardServices& services = BoardServices::instance();
    services.increaseRankIfNeeded(kAchievementCashSpent);
    services.increaseRankIfNeeded(kAchievementFavorSpent);
    return true;
}
