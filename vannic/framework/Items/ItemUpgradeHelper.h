#pragma once
// The index of item upgrade chains: a definition whose `requirementItemId` names another
// is that one's upgrade. Answers, for any item, the next and previous link, the first
// item of its chain, its level within the chain, the number of levels and the levels at
// which the look changes. Built from the game context's `items` on first use and again
// whenever the game data bring new definitions; a chain that loops in the data is
// followed once round and no further. Main thread only.

#include <cstdint>
#include <unordered_map>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Items/ItemBase.h"

class ItemUpgradeHelperInfo : public Object {
    DECLARE_CLASS(ItemUpgradeHelperInfo, Object)
public:
    ItemUpgradeHelperInfo() = default;
    ItemUpgradeHelperInfo(Ref<ItemBase> baseItem, int32_t level) : baseItem_(std::move(baseItem)), level_(level) {}

    // The definition this item is upgraded from.
    const Ref<ItemBase>& baseItem() const { return baseItem_; }
    void setBaseItem(const Ref<ItemBase>& item) { baseItem_ = item; }
    // Upgrades from the chain's first item: 1 for the first upgrade.
    int32_t level() const { return level_; }
    void setLevel(int32_t level) { level_ = level; }

private:
    Ref<ItemBase> baseItem_;
    int32_t level_ = 0;
};

class ItemUpgradeHelper : public Object {
    DECLARE_CLASS(ItemUpgradeHelper, Object)
    DECLARE_SINGLETON(ItemUpgradeHelper)
public:
    ItemUpgradeHelper();

    // (Re)builds both maps from the game context's `items`.
    void buildUpgradeMap();
    void clear();

    // The next link: the upgrade of the item's unrotated id; nil when none.
    Ref<ItemBase> upgradedItem(int64_t itemId);
    // The id is used as it is.
    Ref<ItemBase> baseItem(int64_t itemId);
    int32_t baseItemLevel(int64_t itemId);
    // 1 for the first item of a chain and for an item on no chain.
    int32_t itemLevel(int64_t itemId) { return baseItemLevel(itemId) + 1; }
    Ref<ItemBase> rootItem(int64_t itemId);
    int32_t totalUpgradeLevels(int64_t itemId);
    // Numbers: the item's own level, then its upgrades', then its bases' (each when that
    // definition owns textures); not sorted.
    Ref<Array> texUpgradeLevels(int64_t itemId);

    const std::unordered_map<int32_t, Ref<ItemBase>>& upgradeMap();
    const std::unordered_map<int32_t, Ref<ItemUpgradeHelperInfo>>& itemToBaseMap();

private:
    void rebuildIfItemsChanged();

    std::unordered_map<int32_t, Ref<ItemBase>> upgradeMap_;
    std::unordered_map<int32_t, Ref<ItemUpgradeHelperInfo>> itemToBaseMap_;
    Ref<Dictionary> builtFrom_;  // the `items` the maps describe
};
