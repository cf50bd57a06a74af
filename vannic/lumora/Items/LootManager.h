#pragma once
// The game's loot service, registered as "LootManagerProtocol": adds rate tables (loot in
// proportion to the time an action took), a world-event test on rules, the game's
// condition keys and its own granting (the item pop-up, storage and quests, cut by the
// material limit; nothing during the tutorial).

#include "vannic/framework/Items/LootManagerBase.h"

class LootManager : public LootManagerBase {
    DECLARE_CLASS(LootManager, LootManagerBase)
public:
    LootManager() = default;

    // The shared service, made once on first use.
    static LootManager& instance();

    // A rate table (its first entry has "rate") for an action; else the framework roll.
    void selectLoot(const Loot& loot, const String& hashString, Dictionary& outLoots, const Dictionary* change) override;
    using LootManagerBase::selectLoot;
    // Rolls each table of the dictionary (table id -> number of rolls, at least one) in
    // ascending table id, the rolls numbered on from 0 across the tables.
    void selectLootForIds(const Dictionary* lootIds, const String& hashString, Dictionary& outLoots);

    bool checkItemLootCondition(const ItemLoot& rule, const Dictionary* change, const String& action) override;
    using LootManagerBase::checkItemLootCondition;
    bool checkLootConditionForKey(const String& key, const Value& value, const Dictionary* change) override;

    void rewardLootItem(int32_t itemId, int64_t quantity, const Rect& rect, const Dictionary* change) override;
    using LootManagerBase::rewardLootItem;
};
