#pragma once
// The loot service (the game registers its LootManager as "LootManagerProtocol"): decides
// which extra items drop when the player acts, grants them at once and answers the loot
// text the change event carries. Every roll is an HMAC of a text built from the action,
// keyed by the player id, so the server repeats it and checks the text it receives.
//
// The action arrives as the normalized change of its event (texts "version", "time",
// "action", "x", "z", "itemId", "secondaryItemId", "isLootEligible"; objects "ce", "cell",
// "citizen"). A loot result maps the decimal item id to the quantity (a number).
//
// Hash texts: the event's version, time, action, x and z (or, with deterministic loot, the
// acted-on cell's looted count, action, x and z), then the item id, the index of the table
// in its rule, then the table id.

#include <cstdint>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Array;
class Dictionary;
class ItemBase;
class ItemLoot;
class Loot;

class LootManagerBase : public Object {
    DECLARE_CLASS(LootManagerBase, Object)
    DECLARE_SINGLETON(LootManagerBase)
public:
    LootManagerBase() = default;

    // ---- the service's operations ----
    // The loot text of the event; nil when it is not loot-eligible.
    String selectLootItems(const Ref<Dictionary>& change);
    // The loot result of the event's main and secondary item, already granted; nil when
    // nothing dropped or the event is not eligible.
    Ref<Dictionary> selectLootItems(const Ref<Dictionary>& change, const String& hashString);
    // "L" and "itemId:quantity" pairs joined by ":".
    String lootStringWithLootItemIds(const Ref<Dictionary>& loot) const;
    // Rolls the table under the id text without an event; nil when there is no such table.
    Ref<Dictionary> selectLootForLootId(const String& lootId, const String& hashString);
    static String calculateLootHashString(const Ref<Dictionary>& change);

    // ---- rolling ----
    // Rolls one table into the result with the total frequency.
    virtual void selectLoot(const Loot& loot, const String& hashString, Dictionary& outLoots, const Dictionary* change);
    void selectLoot(const Loot& loot, const String& hashString, Dictionary& outLoots, const Dictionary* change,
                    int32_t totalFrequency);
    // The server constant `lootTotalFrequency` when above 1000, else 1000.
    int32_t lootTotalFrequency() const;
    virtual float lootFrequencyMultiplier(const Loot& loot) const { return 1.0f; }
    // The roll number of a hash text for the player.
    static int32_t rollNumber(const String& hashString);
    // The current board's cell exactly at the change's x, z and item; nil when none.
    static Ref<Object> cellForChangeEvent(const Dictionary* change);

    // ---- which tables an item rolls ----
    // The item's rules when it has any, else its own "loot" conditions.
    void selectLootForItem(const ItemBase& item, const Dictionary* change, const String& hashString, Dictionary& outLoots);
    bool checkItemLootCondition(const ItemLoot& rule, const Dictionary* change);
    virtual bool checkItemLootCondition(const ItemLoot& rule, const Dictionary* change, const String& action);
    // Every key must pass; an empty condition passes.
    bool checkLootCondition(const Dictionary* condition, const Dictionary* change);
    virtual bool checkLootConditionForKey(const String& key, const Value& value, const Dictionary* change);

    // ---- granting ----
    virtual void rewardLootItem(int32_t itemId, int64_t quantity, const Rect& rect, const Dictionary* change);
    void rewardLootItem(int32_t itemId, int64_t quantity, const Rect& rect, const Dictionary* change, bool checkStorage);
    // Where a reward flies from: the cell, else the citizen, else the null rectangle.
    static Rect calculateRectToShowInteractiveRewardForChangeEvent(const Dictionary* change);
    // The interactive reward kind of an item's reward type; 0 when it has none.
    static int32_t rewardTypeForItemRewardType(int32_t rewardType);

protected:
    // Rolls each table of the list that the game context's `loots` holds, the j-th with
    // the hash text followed by j.
    void rollTables(const Array* lootIds, const Dictionary* change, const String& hashString, Dictionary& outLoots);
    // The loot table under the text in the game context's `loots`; nil when there is none.
    static Ref<Loot> lootNamed(const Value& lootId);
    // Adds the quantity to the result's count of the item.
    static void addLoot(Dictionary& outLoots, int32_t itemId, int64_t quantity);
};
