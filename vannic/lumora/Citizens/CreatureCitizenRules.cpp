// How far a creature grows, what it eats on the way, and what it may take part in.

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Items/CreatureItem.h"

int32_t CreatureCitizen::foodNeededAtCurrentLevel() const {
    const int32_t perLevel = items_detail::appConstant("numberOfFeedingPerLevel").intValue();
    Ref<ItemBase> kind = item();
    Ref<Dictionary> schedule =
        kind && kind->info() ? kind->info()->dictionaryForKey("foodSchedule") : Ref<Dictionary>();
    if (!schedule) {
        Ref<Dictionary> schedules = items_detail::context().schedules();
        schedule = schedules ? schedules->dictionaryForKey("foodSchedule") : Ref<Dictionary>();
    }
    if (!schedule || perLevel == 0) return 0;
    return schedule->intForKey(items_detail::decimalKey(level())) / perLevel;
}

namespace citizen_rules {
// The special creature that takes part in nothing.
constexpr int32_t kGmdItemId = 2090;
}  // namespace citizen_rules

bool CreatureCitizen::canBeTraded() const {
    return !isExhausted() && level() >= items_detail::appConstant("minLevelToTrade").intValue() && tradeId() != 0 &&
           itemId() != citizen_rules::kGmdItemId;
}

bool CreatureCitizen::canAdventure() const {
    if (isExhausted() || itemId() == citizen_rules::kGmdItemId) return false;
    Ref<CreatureItem> kind = cast<CreatureItem>(item());
    const Value info = kind ? kind->creatureField("info") : Value();
    const auto* values = info.ptr<Dictionary>();
    return !(values && values->boolForKey("noAdventure"));
}
