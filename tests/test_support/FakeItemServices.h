#pragma once
// A scriptable stand-in for what items, crafts and loot ask of the game above them: the
// game controller's maps, the board's cells and citizens, the board manager, quests,
// creature types, interactive rewards and image addresses. It records what it is asked
// to do. Unlike the default services, its board manager passes quantities through unless
// a material limit is set.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/DefinitionMap.h"
#include "vannic/framework/Items/ItemServices.h"

class FakeItemServices : public ItemServices {
public:
    // ---- game controller ----
    std::map<int64_t, Ref<Object>> itemMap;
    std::map<int64_t, Ref<Object>> craftMap;
    // Copied on every call, so look-ups see each edit a test makes.
    const DefinitionMap* itemDefinitionMap() const override { return copied(itemMap, itemCopy_); }
    const DefinitionMap* craftDefinitionMap() const override { return copied(craftMap, craftCopy_); }

    // ---- board ----
    mutable std::map<const Object*, CellFacts> cells;
    std::map<std::pair<int32_t, int32_t>, Ref<Object>> cellsAtPoint;
    std::map<const Object*, std::pair<double, double>> citizens;
    Ref<Object> cellAtServerPoint(int32_t x, int32_t z) const override { return find(cellsAtPoint, std::make_pair(x, z)); }
    bool cellFacts(const Object& cell, CellFacts& facts) const override {
        auto it = cells.find(&cell);
        if (it == cells.end()) return false;
        facts = it->second;
        return true;
    }
    void setLootedCount(Object& cell, int32_t count) const override { cells[&cell].lootedCount = count; }
    bool citizenWorldPosition(const Object& citizen, double& x, double& z) const override {
        auto it = citizens.find(&citizen);
        if (it == citizens.end()) return false;
        std::tie(x, z) = it->second;
        return true;
    }

    // ---- board manager ----
    std::map<std::string, int32_t> itemsOnBoard;  // by predicate selector
    std::map<int32_t, int64_t> storage;
    std::optional<int64_t> materialLimit;         // the most a harvest may add
    std::map<int32_t, int64_t> limitIncreases;
    mutable std::vector<std::tuple<int32_t, int64_t, bool>> stored;  // item, quantity, capacity check
    int32_t numItems(const String& selector) const override { return find(itemsOnBoard, selector.str()); }
    int64_t numberOfItemsInStorage(int32_t itemId) const override { return find(storage, itemId); }
    bool storeItem(int32_t itemId, int64_t quantity, bool checkCapacity) const override {
        stored.emplace_back(itemId, quantity, checkCapacity);
        return true;
    }
    int64_t quantityWithMaterialLimit(int64_t quantity, const Object&) const override {
        return materialLimit ? std::min(quantity, *materialLimit) : quantity;
    }
    int64_t limitIncrease(const Object& item) const override {
        return find(limitIncreases, valueForKey(item, "id").intValue());
    }

    // ---- quests ----
    std::set<int32_t> currentQuests;
    std::set<int32_t> expiredQuests;
    mutable std::vector<std::pair<int32_t, int64_t>> gained;  // item id, quantity
    bool isCurrentQuest(int32_t questId, bool unexpiredOnly) const override {
        return currentQuests.count(questId) && !(unexpiredOnly && expiredQuests.count(questId));
    }
    void gainItem(const Object& item, int64_t quantity) const override {
        gained.emplace_back(valueForKey(item, "id").intValue(), quantity);
    }

    // ---- creature types: objects by name; the unlocked ones; their settings ----
    std::map<std::string, Ref<Object>> creatureTypes;
    std::set<const Object*> unlockedTypes;
    std::map<const Object*, Ref<Dictionary>> typeInfo;
    Ref<Object> creatureTypeNamed(const String& name) const override { return find(creatureTypes, name.str()); }
    bool isCreatureTypeUnlocked(const Object& type) const override { return unlockedTypes.count(&type) > 0; }
    Ref<Dictionary> creatureTypeInfo(const Object& type) const override { return find(typeInfo, &type); }
    Ref<Object> addCreatureType(const std::string& name, bool unlocked, const char* action = "") {
        Ref<Object> type = make<Object>();
        creatureTypes[name] = type;
        if (unlocked) unlockedTypes.insert(type.get());
        typeInfo[type.get()] = Dictionary::with({{"action", action}});
        return type;
    }

    // ---- interactive rewards ----
    struct Reward {
        int32_t kind;
        int64_t value;
        int64_t quantity;
        Rect rect;
    };
    mutable std::vector<Reward> rewards;  // kind 32 for items: value is the id
    void addReward(int32_t kind, int64_t value, const Rect& rect) const override { rewards.push_back({kind, value, 0, rect}); }
    void addItemReward(int32_t itemId, int64_t quantity, const Rect& rect, bool) const override {
        rewards.push_back({32, itemId, quantity, rect});
    }

    // ---- images: "<kind>/<file>" ----
    String itemThumbnailImageUrl(const String& name) const override { return String("items/" + name.str()); }
    String craftThumbnailImageUrl(const String& name) const override { return String("crafts/" + name.str()); }

    // A cell of the board with those facts, also found at its point (server units).
    Ref<Object> addCell(const CellFacts& facts, int32_t x, int32_t z) {
        Ref<Object> cell = make<Object>();
        cells[cell.get()] = facts;
        cellsAtPoint[{x, z}] = cell;
        return cell;
    }

private:
    static const DefinitionMap* copied(const std::map<int64_t, Ref<Object>>& from, DefinitionMap& to) {
        to.refill([&](DefinitionMap::Entries& entries) { entries.insert(from.begin(), from.end()); });
        return &to;
    }
    mutable DefinitionMap itemCopy_;
    mutable DefinitionMap craftCopy_;

    template <class Map, class K>
    static typename Map::mapped_type find(const Map& map, const K& key) {
        auto it = map.find(key);
        return it == map.end() ? typename Map::mapped_type{} : it->second;
    }
};
