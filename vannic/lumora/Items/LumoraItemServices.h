#pragma once
// The game's answers to what items, crafts and loot ask of the parts above them: the game
// controller's item and craft maps (once it exists), the current board's cells and item
// counts, the board manager's material limit and limit increases, the player's storage
// (kept by the board manager),
// rewards applied at once, item and craft thumbnail addresses, and whether a quest is
// current. Creature types are not built yet and keep the base's answers.

#include "vannic/framework/Items/ItemServices.h"

class LumoraItemServices : public ItemServices {
    DECLARE_CLASS(LumoraItemServices, ItemServices)
public:
    LumoraItemServices() = default;

    const DefinitionMap* itemDefinitionMap() const override;
    const DefinitionMap* craftDefinitionMap() const override;

    Ref<Object> cellAtServerPoint(int32_t x, int32_t z) const override;
    bool cellFacts(const Object& cell, CellFacts& facts) const override;
    // Where its current cell stands on the board shown.
    bool citizenWorldPosition(const Object& citizen, double& x, double& z) const override;
    void setLootedCount(Object& cell, int32_t count) const override;
    int32_t numItems(const String& predicateSelector) const override;
    int64_t limitIncrease(const Object& item) const override;
    void addReward(int32_t kind, int64_t value, const Rect& rect) const override;
    void addItemReward(int32_t itemId, int64_t quantity, const Rect& rect, bool checkStorage) const override;

    int64_t numberOfItemsInStorage(int32_t itemId) const override;
    // What the board manager's storage rule makes of it.
    bool storeItem(int32_t itemId, int64_t quantity, bool checkCapacity) const override;
    int64_t quantityWithMaterialLimit(int64_t quantity, const Object& item) const override;

    String itemThumbnailImageUrl(const String& fileName) const override;
    String craftThumbnailImageUrl(const String& fileName) const override;

    bool isCurrentQuest(int32_t questId, bool unexpiredOnly) const override;
    void gainItem(const Object& item, int64_t quantity) const override;
};
