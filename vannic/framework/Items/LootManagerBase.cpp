#include "vannic/framework/Items/LootManagerBase.h"

#include <limits>
#include <string>

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/ChangeEvents/ChangeEventServices.h"
#include "vannic/framework/Items/DefinitionIndex.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Shell/GameContextBase.h"

using namespace items_detail;

// The operations other parts of the game reach by name through "LootManagerProtocol".
BEGIN_METHODS(LootManagerBase)
METHOD("selectLootItems:", static_cast<String (LootManagerBase::*)(const Ref<Dictionary>&)>(&LootManagerBase::selectLootItems))
METHOD("selectLootItems:hashString:",
       static_cast<Ref<Dictionary> (LootManagerBase::*)(const Ref<Dictionary>&, const String&)>(&LootManagerBase::selectLootItems))
METHOD("lootStringWithLootItemIds:", &LootManagerBase::lootStringWithLootItemIds)
METHOD("selectLootForLootId:hashString:", &LootManagerBase::selectLootForLootId)
CLASS_METHOD("calculateLootHashString:", &LootManagerBase::calculateLootHashString)
END_METHODS

namespace {
bool isLootEligible(const Dictionary* change) { return change && change->boolForKey("isLootEligible"); }

bool isDeterministicLootEnabled() { return appConstant("isDeterministicLootEnabled").boolValue(); }

// The context holds the player's counters; none counts as no counting.
UserLootTracking* tracking() { return dynamic_cast<UserLootTracking*>(context().userLootTracking().get()); }
}  // namespace

// ---- the service's operations ----

String LootManagerBase::selectLootItems(const Ref<Dictionary>& change) {
    if (!isLootEligible(change.get())) return {};
    return lootStringWithLootItemIds(selectLootItems(change, calculateLootHashString(change)));
}

Ref<Dictionary> LootManagerBase::selectLootItems(const Ref<Dictionary>& change, const String& hashString) {
    if (!isLootEligible(change.get())) return {};
    Ref<Dictionary> loot = Dictionary::mutableDictionary();
    if (Ref<ItemBase> item = ItemBase::loadById(change->intForKey("itemId"))) selectLootForItem(*item, change.get(), hashString, *loot);
    if (Ref<ItemBase> item = ItemBase::loadById(change->intForKey("secondaryItemId")))
        selectLootForItem(*item, change.get(), hashString, *loot);

    if (isDeterministicLootEnabled()) {
        if (Ref<Object> cell = cellForChangeEvent(change.get())) {
            ItemServices& services = ItemServices::instance();
            CellFacts facts;
            if (services.cellFacts(*cell, facts)) services.setLootedCount(*cell, facts.lootedCount + 1);
        }
    }

    if (loot->isEmpty()) return {};
    const Rect rect = calculateRectToShowInteractiveRewardForChangeEvent(change.get());
    for (const auto& entry : *loot) rewardLootItem(entry.key.intValue(), entry.value.longLongValue(), rect, change.get());
    return loot;
}

String LootManagerBase::lootStringWithLootItemIds(const Ref<Dictionary>& loot) const {
    std::string text = "L";
    if (loot) {
        bool first = true;
        for (const auto& entry : *loot) {
            if (!first) text += ':';
            first = false;
            text += std::to_string(entry.key.intValue());
            text += ':';
            text += std::to_string(entry.value.intValue());
        }
    }
    return String(text);
}

Ref<Dictionary> LootManagerBase::selectLootForLootId(const String& lootId, const String& hashString) {
    Ref<Loot> loot = lootNamed(Value(lootId));
    if (!loot) return {};
    Ref<Dictionary> result = Dictionary::mutableDictionary();
    selectLoot(*loot, hashString, *result, nullptr);
    return result;
}

String LootManagerBase::calculateLootHashString(const Ref<Dictionary>& change) {
    if (!change) return {};
    const String action = change->stringForKey("action");
    const String x = change->stringForKey("x");
    const String z = change->stringForKey("z");
    if (isDeterministicLootEnabled()) {
        CellFacts facts;
        Ref<Object> cell = cellForChangeEvent(change.get());
        if (cell && ItemServices::instance().cellFacts(*cell, facts)) return format("%d%@%@%@", facts.lootedCount, action, x, z);
    }
    return format("%@%@%@%@%@", change->stringForKey("version"), change->stringForKey("time"), action, x, z);
}

// ---- rolling ----

void LootManagerBase::selectLoot(const Loot& loot, const String& hashString, Dictionary& outLoots, const Dictionary* change) {
    selectLoot(loot, hashString, outLoots, change, lootTotalFrequency());
}

void LootManagerBase::selectLoot(const Loot& loot, const String& hashString, Dictionary& outLoots, const Dictionary* change,
                                 int32_t totalFrequency) {
    // A total below 1 would leave nothing to take the roll's remainder against.
    const int32_t total = totalFrequency > 0 ? totalFrequency : lootTotalFrequency();
    const int32_t roll = rollNumber(format("%@%d", hashString, loot.id()));
    UserLootTracking* counters = tracking();

    Value outcome;
    if (counters) outcome = counters->forcedDropItemIfAnyForLootTable(loot)->firstObject();
    if (outcome.isNil() && loot.info()) {
        int32_t remainder = roll % total;
        const float multiplier = lootFrequencyMultiplier(loot);
        for (const Value& element : *loot.info()) {
            const Dictionary* entry = element.ptr<Dictionary>();
            const auto weight = static_cast<int32_t>(multiplier * static_cast<float>(entry ? entry->intForKey("frequency") : 0));
            if (remainder < weight) {
                outcome = element;
                break;
            }
            remainder -= weight;
        }
    }

    if (const Dictionary* entry = outcome.ptr<Dictionary>()) {
        if (const int32_t itemId = entry->intForKey("itemId")) addLoot(outLoots, itemId, entry->intForKey("quantity"));
    }
    if (counters) counters->updateNumRollsAfterDropping(outcome.isNil() ? Array::array().get() : Array::with({outcome}).get(), loot);
}

int32_t LootManagerBase::lootTotalFrequency() const {
    const int32_t total = appConstant("lootTotalFrequency").intValue();
    return total > 1000 ? total : 1000;
}

int32_t LootManagerBase::rollNumber(const String& hashString) {
    UserInfoBase* p = player();
    return MathUtil::computeHash(hashString, p ? p->id() : 0);
}

Ref<Object> LootManagerBase::cellForChangeEvent(const Dictionary* change) {
    if (!change) return {};
    return ChangeEventServices::instance().cellAt(change->intForKey("x"), change->intForKey("z"), change->intForKey("itemId"));
}

// ---- which tables an item rolls ----

void LootManagerBase::selectLootForItem(const ItemBase& item, const Dictionary* change, const String& hashString,
                                        Dictionary& outLoots) {
    const String base = format("%@%d", hashString, item.id());
    Ref<Array> rules = ItemLoot::loadByItemId(item.id());
    if (!rules->isEmpty()) {
        const String action = change ? change->stringForKey("action") : String();
        for (const Value& element : *rules) {
            const ItemLoot& rule = *element.ptr<ItemLoot>();
            if (checkItemLootCondition(rule, change, action)) rollTables(rule.lootIds().get(), change, base, outLoots);
        }
        return;
    }
    Ref<Array> conditions = item.info() ? item.info()->arrayForKey("loot") : Ref<Array>();
    if (!conditions) return;
    for (const Value& element : *conditions) {
        const Dictionary* entry = element.ptr<Dictionary>();
        Ref<Dictionary> condition = entry ? entry->objectForKey("condition").as<Dictionary>() : Ref<Dictionary>();
        if (condition && checkLootCondition(condition.get(), change)) rollTables(entry->arrayForKey("lootIds").get(), change, base, outLoots);
    }
}

void LootManagerBase::rollTables(const Array* lootIds, const Dictionary* change, const String& hashString, Dictionary& outLoots) {
    if (!lootIds) return;
    for (size_t j = 0; j < lootIds->count(); ++j) {
        if (Ref<Loot> loot = lootNamed(Value((*lootIds)[j].stringValue())))
            selectLoot(*loot, format("%@%d", hashString, static_cast<int>(j)), outLoots, change);
    }
}

bool LootManagerBase::checkItemLootCondition(const ItemLoot& rule, const Dictionary* change) {
    return checkItemLootCondition(rule, change, change ? change->stringForKey("action") : String());
}

bool LootManagerBase::checkItemLootCondition(const ItemLoot& rule, const Dictionary* change, const String& action) {
    if (!rule.event().isEmpty() && rule.event() != action) return false;
    if (rule.secondaryItemId() != 0) {
        Object* cell = change ? change->objectForKey("cell").object() : nullptr;
        CellFacts facts;
        if (!cell || !ItemServices::instance().cellFacts(*cell, facts)) return false;
        const int32_t onCell = facts.secondaryItemId != 0 ? facts.secondaryItemId : facts.craftId;
        if (onCell == 0 || onCell != rule.secondaryItemId()) return false;
    }
    const int64_t level = playerLevel();
    if (rule.minLevel() != 0 && level < rule.minLevel()) return false;
    if (rule.maxLevel() != 0 && level > rule.maxLevel()) return false;
    if (rule.boardVersion() >= 1 && rule.boardVersion() != homeBoardVersion()) return false;
    const double now = context().now();
    if (rule.startTime() != 0 && now < rule.startTime()) return false;
    if (rule.endTime() != 0 && now > rule.endTime()) return false;

    Ref<Array> quests = rule.activeQuests();
    if (!quests || quests->isEmpty()) return true;
    for (const Value& quest : *quests) {
        if (ItemServices::instance().isCurrentQuest(quest.stringValue().intValue(), true)) return true;
    }
    return false;
}

bool LootManagerBase::checkLootCondition(const Dictionary* condition, const Dictionary* change) {
    if (!condition) return true;
    for (const auto& entry : *condition) {
        if (!checkLootConditionForKey(entry.key.stringValue(), entry.value, change)) return false;
    }
    return true;
}

bool LootManagerBase::checkLootConditionForKey(const String& key, const Value& value, const Dictionary* change) {
    if (key == "action") return change && value.stringValue() == change->stringForKey("action");
    if (key == "minLevel") return playerLevel() >= value.longLongValue();
    if (key == "maxLevel") return playerLevel() <= value.longLongValue();
    if (key == "activeQuest") {
        const std::string_view ids = value.stringValue().view();
        size_t start = 0;
        while (start <= ids.size()) {
            size_t comma = ids.find(',', start);
            if (comma == std::string_view::npos) comma = ids.size();
            if (ItemServices::instance().isCurrentQuest(String(ids.substr(start, comma - start)).intValue(), false)) return true;
            start = comma + 1;
        }
        return false;
    }
    return false;
}

// ---- granting ----

void LootManagerBase::rewardLootItem(int32_t itemId, int64_t quantity, const Rect& rect, const Dictionary* change) {
    rewardLootItem(itemId, quantity, rect, change, true);
}

void LootManagerBase::rewardLootItem(int32_t itemId, int64_t quantity, const Rect& rect, const Dictionary* change,
                                     bool checkStorage) {
    ItemServices& services = ItemServices::instance();
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (const int32_t kind = rewardTypeForItemRewardType(item ? item->rewardType() : 0)) {
        services.addReward(kind, static_cast<int64_t>(item->rewardValue()) * quantity, rect);
        return;
    }
    services.addItemReward(itemId, quantity, rect, checkStorage);
    if (item && !item->isConstructable()) services.gainItem(*item, quantity);
}

Rect LootManagerBase::calculateRectToShowInteractiveRewardForChangeEvent(const Dictionary* change) {
    ItemServices& services = ItemServices::instance();
    if (change) {
        CellFacts facts;
        Object* cell = change->objectForKey("cell").object();
        if (cell && services.cellFacts(*cell, facts)) {
            const ItemBase* item = ItemBase::definitionById(facts.itemId);
            return makeRect(facts.gridX, facts.gridZ, item ? item->width() / 120.0 : 0, item ? item->height() / 120.0 : 0);
        }
        double x = 0, z = 0;
        Object* citizen = change->objectForKey("citizen").object();
        if (citizen && services.citizenWorldPosition(*citizen, x, z)) return makeRect(x, z, 1, 1);
    }
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return makeRect(infinity, infinity, 0, 0);  // the null rectangle
}

int32_t LootManagerBase::rewardTypeForItemRewardType(int32_t rewardType) {
    switch (rewardType) {
        case 16: return 1;     // coins
        case 17:
        case 23: return 256;   // energy
        case 14: return 64;    // premium currency
        case 19: return 16;    // food
        default: return 0;
    }
}

// ---- helpers ----

Ref<Loot> LootManagerBase::lootNamed(const Value& lootId) {
    Mutable<Dictionary> loots = context().loots();
    if (const String* text = lootId.stringPtr())
        if (std::optional<int64_t> id = idOfKey(text->view())) {
            thread_local DefinitionIndex<Loot> index;
            return index.load(loots.get(), *id);
        }
    return loots ? loots->objectForKey(lootId).as<Loot>() : Ref<Loot>();
}

void LootManagerBase::addLoot(Dictionary& outLoots, int32_t itemId, int64_t quantity) {
    const std::string_view key = decimalKey(itemId);
    const int64_t held = outLoots.longLongForKey(key);
    outLoots.setObject(Value(static_cast<int>(held + quantity)), Value(key));
}
