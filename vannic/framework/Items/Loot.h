#pragma once
// Loot data sent with the game data: a loot table of weighted entries, the rules tying an
// item's actions to loot tables, and the player's roll counters that force an entry
// after a run of misses.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

class Array;

// A table's entries are dictionaries, rolled in the order the server sent them:
// "itemId" (0: an empty outcome), "quantity", "frequency" (the weight), "maxRolls" (the
// entry drops at least once in every run of that many rolls), and for rate tables
// "rate" (first entry: items per hour of the action) and "fertilizedMultiplier".
#define LOOT_FIELDS(F, G, S, A) \
    F(int32_t, id, setId)       \
    F(Ref<Array>, info, setInfo)

class Loot : public ModelObject {
    DECLARE_SHELL_MODEL(Loot, ModelObject, LOOT_FIELDS)
public:
    Loot() = default;
};

// 0, nil or empty means no condition.
#define ITEM_LOOT_FIELDS(F, G, S, A)                      \
    F(int32_t, id, setId)                                 \
    F(int32_t, itemId, setItemId)                         \
    F(int32_t, secondaryItemId, setSecondaryItemId)       \
    F(String, event, setEvent)                            \
    F(int32_t, minLevel, setMinLevel)                     \
    F(int32_t, maxLevel, setMaxLevel)                     \
    F(int32_t, boardVersion, setBoardVersion)             \
    F(double, startTime, setStartTime)                    \
    F(double, endTime, setEndTime)                        \
    F(Ref<Array>, activeQuests, setActiveQuests)          \
    F(int32_t, activeWorldEventId, setActiveWorldEventId) \
    F(Ref<Array>, lootIds, setLootIds)

class ItemLoot : public ModelObject {
    DECLARE_SHELL_MODEL(ItemLoot, ModelObject, ITEM_LOOT_FIELDS)
public:
    ItemLoot() = default;

    // The game context's rules for the item, in their order.
    static Ref<Array> loadByItemId(int32_t itemId);
};

// `lootData`: table id text -> { "<itemId>-<quantity>" -> { "nr": rolls in a row without
// that entry } }. Only counting entries are kept.
#define USER_LOOT_TRACKING_FIELDS(F, G, S, A) F(Mutable<Dictionary>, lootData, setLootData)

class UserLootTracking : public ModelObject {
    DECLARE_SHELL_MODEL(UserLootTracking, ModelObject, USER_LOOT_TRACKING_FIELDS)
public:
    UserLootTracking();

    static String keyFromLootEntry(const Dictionary& entry);
    // The table's stored counters, or a new empty dictionary that is not stored.
    Ref<Dictionary> dictionaryForLootTable(const Loot& loot) const;
    // A one-entry list with the first entry whose "maxRolls" run is used up; else empty.
    Ref<Array> forcedDropItemIfAnyForLootTable(const Loot& loot) const;
    // Entries with "maxRolls": a dropped one's counter is cleared, every other one counts
    // one more miss.
    void updateNumRollsAfterDropping(const Array* dropped, const Loot& loot);
};
