// How far a creature grows and what it eats on the way.

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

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

int32_t CreatureCitizen::getMaxLevel() const {
    Ref<ItemBase> kind = item();
    const int32_t custom = kind && kind->info() ? kind->info()->intForKey("maxDragonLevel") : 0;
    if (custom > 0 && items_detail::appConstant("customLevelEnabled").intValue() != 0) return custom;
    return items_detail::appConstant("maxCitizenLevel").intValue();
}
