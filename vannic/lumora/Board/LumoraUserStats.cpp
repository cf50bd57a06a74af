// The achievement statistics of the player, kept in the saved state under "stats": by the
// statistic's number, then by sub-key ("none" for 0), a count.
#include <string>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"

namespace {
void addToStat(int64_t stat, int64_t diff, const std::string& subKey) {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return;
    Mutable<Dictionary> state = player->savedState();
    Ref<Dictionary> stats = state->dictionaryForKey("stats");
    Ref<Dictionary> allStats = stats && stats->isMutable() ? stats : (stats ? stats->mutableCopy() : Dictionary::mutableDictionary());
    state->setObject(Value(allStats), Value("stats"));
    const std::string key = std::to_string(stat);
    Ref<Dictionary> entry = allStats->dictionaryForKey(key);
    Ref<Dictionary> counts = entry ? entry->mutableCopy() : Dictionary::mutableDictionary();
    counts->setObject(Value(static_cast<int64_t>(counts->intForKey(subKey)) + diff), Value(subKey));
    allStats->setObject(Value(counts), Value(key));
    NotificationCenter::defaultCenter().post("AchievementChangedNotification");
}
}  // namespace

void LumoraBoardServices::updateUserStat(int64_t stat, int64_t diff, int64_t subKey) {
    addToStat(stat, diff, subKey == 0 ? std::string("none") : std::to_string(subKey));
}

void LumoraBoardServices::updateUserStat(int64_t stat, int64_t diff, const ItemBase* item) {
    Ref<ItemBase> base = item ? item->upgradeChainBaseItem() : Ref<ItemBase>();
    updateUserStat(stat, diff, base ? ItemBase::unrotatedItemIdForItemId(base->id()) : 0);
}
