#include "vannic/framework/Items/Loot.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(Loot)
DEFINE_CLASS(ItemLoot)
DEFINE_CLASS(UserLootTracking)

Ref<Array> ItemLoot::loadByItemId(int32_t itemId) {
    Ref<Array> rules = Array::mutableArray();
    Mutable<Array> all = items_detail::context().itemLoot();
    if (!all) return rules;
    for (const Value& element : *all) {
        const ItemLoot* rule = element.ptr<ItemLoot>();
        if (rule && rule->itemId() == itemId) rules->addObject(element);
    }
    return rules;
}

UserLootTracking::UserLootTracking() : lootData_(Dictionary::mutableDictionary()) {}

String UserLootTracking::keyFromLootEntry(const Dictionary& entry) {
    return format("%d-%d", entry.intForKey("itemId"), entry.intForKey("quantity"));
}

Ref<Dictionary> UserLootTracking::dictionaryForLootTable(const Loot& loot) const {
    Ref<Dictionary> stored = lootData_ ? lootData_->objectForKey(items_detail::decimalKey(loot.id())).as<Dictionary>() : Ref<Dictionary>();
    return stored ? stored : Dictionary::mutableDictionary();
}

Ref<Array> UserLootTracking::forcedDropItemIfAnyForLootTable(const Loot& loot) const {
    Ref<Array> forced = Array::mutableArray(1);
    Ref<Array> entries = loot.info();
    if (!entries) return forced;
    Ref<Dictionary> counters = dictionaryForLootTable(loot);
    for (const Value& element : *entries) {
        const Dictionary* entry = element.ptr<Dictionary>();
        if (!entry) continue;
        const int maxRolls = entry->intForKey("maxRolls");
        if (maxRolls <= 0) continue;
        Ref<Dictionary> counter = counters->objectForKey(keyFromLootEntry(*entry)).as<Dictionary>();
        bool found = false;
        const int misses = counter ? counter->intForKey("nr", &found) : 0;
        if (found && misses >= maxRolls - 1) {
            forced->addObject(element);
            break;
        }
    }
    return forced;
}

void UserLootTracking::updateNumRollsAfterDropping(const Array* dropped, const Loot& loot) {
    Ref<Array> entries = loot.info();
    if (!entries) return;
    if (!lootData_ || !lootData_->isMutable()) lootData_ = lootData_ ? lootData_->mutableCopy() : Dictionary::mutableDictionary();
    // Counters read from saved data may be immutable; changes go into mutable copies.
    Ref<Dictionary> counters = dictionaryForLootTable(loot)->mutableCopy();
    for (const Value& element : *entries) {
        const Dictionary* entry = element.ptr<Dictionary>();
        if (!entry || entry->intForKey("maxRolls") <= 0) continue;
        const String key = keyFromLootEntry(*entry);
        Ref<Dictionary> held = counters->objectForKey(key).as<Dictionary>();
        Ref<Dictionary> counter = held ? held->mutableCopy() : Dictionary::mutableDictionary(1);
        if (dropped && dropped->containsObject(element)) counter->removeObjectForKey("nr");
        else counter->setInt(counter->intForKey("nr") + 1, "nr");
        if (counter->isEmpty()) counters->removeObjectForKey(key);
        else counters->setObject(Value(counter), Value(key));
    }
    const String table = format("%d", loot.id());
    if (counters->isEmpty()) lootData_->removeObjectForKey(table);
    else lootData_->setObject(Value(counters), Value(table));
}
