#pragma once
// What items, crafts and loot need from the parts of the game above them: the game
// controller's id maps, the board's cells and citizens, the board manager's storage,
// quests, creature types, interactive rewards and image addresses. The game installs its
// own object at start-up (SingletonSlot<ItemServices>::install); until a part exists its
// operations answer as a missing receiver would: nil, NO or 0, and nothing happens.
// Services the game registers by name ("TutorialHelper", "WorldEventProtocol") and
// screens (CallCenter) are asked directly, not through here.

#include <cstdint>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class DefinitionMap;
class Dictionary;

// What loot reads of a board cell.
struct CellFacts {
    int32_t itemId = 0;            // the rotated item id
    int32_t secondaryItemId = 0;   // 0 for none
    int32_t craftId = 0;           // 0 for none
    int32_t startTime = 0;         // server time of the cell's timer
    int32_t fertilizedTime = 0;    // server time the cell was fertilized
    int32_t lootedCount = 0;       // loot-eligible actions on the cell so far
    bool isFertilized = false;
    double gridX = 0;              // the cell's point, grid units
    double gridZ = 0;
};

class ItemServices : public Object {
    DECLARE_CLASS(ItemServices, Object)
    DECLARE_SINGLETON(ItemServices)
public:
    ItemServices() = default;

    // ---- the game controller's maps (filled after each log-in) ----
    // Lent; nil while there is no controller. Look-ups by id read a map once it holds
    // anything, and the map keeps the definitions they answer.
    virtual const DefinitionMap* itemDefinitionMap() const { return nullptr; }
    virtual const DefinitionMap* craftDefinitionMap() const { return nullptr; }
    // The same maps once they hold anything; nil before.
    const DefinitionMap* filledItemMap() const;
    const DefinitionMap* filledCraftMap() const;
    bool hasItemMap() const { return filledItemMap() != nullptr; }

    // ---- the current board ----
    // The first selectable cell exactly at the point (server units), whatever its item.
    virtual Ref<Object> cellAtServerPoint(int32_t x, int32_t z) const { return {}; }
    // NO, and the facts untouched, for an object that is not a cell.
    virtual bool cellFacts(const Object& cell, CellFacts& facts) const { return false; }
    virtual void setLootedCount(Object& cell, int32_t count) const {}
    // A citizen's world position (x and z); NO when it has none.
    virtual bool citizenWorldPosition(const Object& citizen, double& x, double& z) const { return false; }

    // ---- the board manager ----
    // How many cells of the game context's board hold an item answering the predicate.
    virtual int32_t numItems(const String& predicateSelector) const { return 0; }
    // The stored count of the item's unrotated id.
    virtual int64_t numberOfItemsInStorage(int32_t itemId) const { return 0; }
    virtual bool storeItem(int32_t itemId, int64_t quantity, bool checkCapacity) const { return false; }
    // The quantity a harvest may add, cut by the material limit of construction parts.
    virtual int64_t quantityWithMaterialLimit(int64_t quantity, const Object& item) const { return 0; }
    // How much the limit of the item's kind grew at the player's current level.
    virtual int64_t limitIncrease(const Object& item) const { return 0; }

    // ---- quests ----
    // Whether the quest is among the player's current quests (and, when asked, unexpired).
    virtual bool isCurrentQuest(int32_t questId, bool unexpiredOnly) const { return false; }
    virtual void gainItem(const Object& item, int64_t quantity) const {}

    // ---- creature types ----
    virtual Ref<Object> creatureTypeNamed(const String& name) const { return {}; }
    virtual bool isCreatureTypeUnlocked(const Object& type) const { return false; }
    virtual Ref<Dictionary> creatureTypeInfo(const Object& type) const { return {}; }

    // ---- interactive rewards: applied at once and shown flying from the rectangle ----
    // Kinds: 1 coins, 16 food, 64 premium currency, 256 energy.
    virtual void addReward(int32_t kind, int64_t value, const Rect& rect) const {}
    // Kind 32: the item is stored (a positive quantity), checking capacity when asked.
    virtual void addItemReward(int32_t itemId, int64_t quantity, const Rect& rect, bool checkStorage) const {}

    // ---- image addresses ----
    virtual String itemThumbnailImageUrl(const String& fileName) const { return {}; }
    virtual String craftThumbnailImageUrl(const String& fileName) const { return {}; }
};
