// The loot rolls of prizes: several tables rolled with one hash text, and the reward
// string the change event carries.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/LootManagerBase.h"

Ref<Dictionary> BoardManagerBase::lootItemIdsFromLootArray(const Array* lootIds, const String& hashString) const {
    Ref<Dictionary> result = Dictionary::mutableDictionary();
    if (!lootIds) return result;
    int32_t position = 0;
    for (const Value& lootId : *lootIds) {
        Ref<Dictionary> rolled = LootManagerBase::instance().selectLootForLootId(format("%d", lootId.intValue()),
                                                                                format("%@%d", hashString, position++));
        if (!rolled) continue;
        for (const Dictionary::Entry& entry : *rolled) {
            const int64_t sum = result->objectForKey(entry.key).longLongValue() + entry.value.longLongValue();
            result->setObject(Value(static_cast<long long>(sum)), entry.key);
        }
    }
    return result;
}

String BoardManagerBase::rewardStringFromRewards(const Dictionary* rewards) {
    if (!rewards || rewards->isEmpty()) return {};
    String text;
    for (const Dictionary::Entry& entry : *rewards)
        text = text.isNil() ? format("%d:%d", entry.key.intValue(), entry.value.intValue())
                            : format("%@:%d:%d", text, entry.key.intValue(), entry.value.intValue());
    return text;
}
