#include "vannic/framework/Items/ItemUpgradeHelper.h"

#include <unordered_set>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(ItemUpgradeHelperInfo)
DEFINE_CLASS(ItemUpgradeHelper)

ItemUpgradeHelper::ItemUpgradeHelper() { buildUpgradeMap(); }

void ItemUpgradeHelper::clear() {
    upgradeMap_.clear();
    itemToBaseMap_.clear();
    builtFrom_ = nullptr;
}

void ItemUpgradeHelper::buildUpgradeMap() {
    clear();
    Mutable<Dictionary> items = items_detail::context().items();
    builtFrom_ = items;
    if (!items) return;

    std::vector<Ref<ItemBase>> firstItems;
    for (const auto& entry : *items) {
        ItemBase* item = entry.value.ptr<ItemBase>();
        if (!item || item->id() != item->unrotatedItemId() || item->isContract()) continue;
        if (item->requirementItemId() < 1) firstItems.emplace_back(item);
        else upgradeMap_[item->requirementItemId()] = Ref<ItemBase>(item);
    }

    for (const Ref<ItemBase>& first : firstItems) {
        Ref<ItemBase> current = first;
        std::unordered_set<int32_t> seen{first->unrotatedItemId()};
        for (int32_t level = 1;; ++level) {
            auto next = upgradeMap_.find(current->unrotatedItemId());
            if (next == upgradeMap_.end()) break;
            const Ref<ItemBase>& upgrade = next->second;
            if (!seen.insert(upgrade->unrotatedItemId()).second) {
                LOG_DIAG("ItemUpgradeHelper: the upgrade chain of item %d comes back to item %d; it ends there",
                         first->id(), upgrade->id());
                break;
            }
            itemToBaseMap_[upgrade->unrotatedItemId()] = make<ItemUpgradeHelperInfo>(current, level);
            current = upgrade;
        }
    }
}

void ItemUpgradeHelper::rebuildIfItemsChanged() {
    // Game data replace the `items` dictionary whenever they bring definitions.
    if (items_detail::context().items() != builtFrom_) buildUpgradeMap();
}

const std::unordered_map<int32_t, Ref<ItemBase>>& ItemUpgradeHelper::upgradeMap() {
    rebuildIfItemsChanged();
    return upgradeMap_;
}

const std::unordered_map<int32_t, Ref<ItemUpgradeHelperInfo>>& ItemUpgradeHelper::itemToBaseMap() {
    rebuildIfItemsChanged();
    return itemToBaseMap_;
}

Ref<ItemBase> ItemUpgradeHelper::upgradedItem(int64_t itemId) {
    const auto& map = upgradeMap();
    auto it = map.find(ItemBase::unrotatedItemIdForItemId(itemId));
    return it == map.end() ? Ref<ItemBase>() : it->second;
}

Ref<ItemBase> ItemUpgradeHelper::baseItem(int64_t itemId) {
    const auto& map = itemToBaseMap();
    auto it = map.find(static_cast<int32_t>(itemId));
    return it == map.end() ? Ref<ItemBase>() : it->second->baseItem();
}

int32_t ItemUpgradeHelper::baseItemLevel(int64_t itemId) {
    const auto& map = itemToBaseMap();
    auto it = map.find(static_cast<int32_t>(itemId));
    return it == map.end() ? 0 : it->second->level();
}

Ref<ItemBase> ItemUpgradeHelper::rootItem(int64_t itemId) {
    const auto& map = itemToBaseMap();
    auto it = map.find(static_cast<int32_t>(itemId));
    if (it == map.end()) return ItemBase::loadById(itemId);
    Ref<ItemBase> base = it->second->baseItem();
    std::unordered_set<int64_t> seen{itemId};
    while (base && seen.insert(base->id()).second) {
        auto up = map.find(base->id());
        if (up == map.end()) break;
        base = up->second->baseItem();
    }
    return base;
}

int32_t ItemUpgradeHelper::totalUpgradeLevels(int64_t itemId) {
    int64_t last = itemId;
    std::unordered_set<int32_t> seen{ItemBase::unrotatedItemIdForItemId(itemId)};
    while (Ref<ItemBase> next = upgradedItem(last)) {
        if (!seen.insert(next->unrotatedItemId()).second) break;
        last = next->id();
    }
    return itemLevel(last);
}

Ref<Array> ItemUpgradeHelper::texUpgradeLevels(int64_t itemId) {
    Ref<Array> levels = Array::mutableArray();
    const int32_t level = itemLevel(itemId);
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (item && item->ownsTexture()) levels->addObject(Value(level));

    std::unordered_set<int32_t> seenUpgrades{ItemBase::unrotatedItemIdForItemId(itemId)};
    int32_t upgradeLevel = level;
    for (Ref<ItemBase> next = upgradedItem(itemId); next && seenUpgrades.insert(next->unrotatedItemId()).second;
         next = upgradedItem(next->id())) {
        ++upgradeLevel;
        if (next->ownsTexture()) levels->addObject(Value(upgradeLevel));
    }

    std::unordered_set<int64_t> seenBases{itemId};
    int32_t baseLevel = level;
    for (Ref<ItemBase> base = baseItem(itemId); base && seenBases.insert(base->id()).second; base = baseItem(base->id())) {
        --baseLevel;
        if (base->ownsTexture()) levels->addObject(Value(baseLevel));
    }
    return levels;
}
