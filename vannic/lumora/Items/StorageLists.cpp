#include "vannic/lumora/Items/StorageLists.h"

#include <algorithm>
#include <unordered_set>

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/lumora/Items/CreatureItem.h"

namespace storage_lists {
namespace {
// A whole decimal number, or 0: "3x" and "" are no numbers.
int32_t wholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 10) return 0;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return 0;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return 0;
    const long long value = String(text).longLongValue();
    return value > INT32_MAX || value < INT32_MIN ? 0 : static_cast<int32_t>(value);
}

const Dictionary* tableFor(const Dictionary* storageCategories, int32_t boardVersion, Ref<Dictionary>& holder) {
    if (!storageCategories) return nullptr;
    holder = storageCategories->dictionaryForKey(format("%d", boardVersion));
    return holder.get();
}
}  // namespace

StashTab parseTabEntry(const Value& entry) {
    const String text = entry.stringValue();
    const std::string_view view = text.view();
    const size_t dash = view.find('-', view.empty() ? 0 : 1);
    StashTab tab;
    tab.category = wholeNumber(view.substr(0, dash));
    if (dash != std::string_view::npos) tab.subcategory = wholeNumber(view.substr(dash + 1));
    return tab;
}

std::vector<StashTab> stashTabs(const Dictionary* storageCategories, int32_t boardVersion) {
    std::vector<StashTab> tabs{StashTab{}};
    Ref<Dictionary> holder;
    const Dictionary* table = tableFor(storageCategories, boardVersion, holder);
    if (!table) return tabs;
    std::vector<std::pair<int32_t, Value>> entries;
    for (const Dictionary::Entry& entry : *table) entries.emplace_back(wholeNumber(entry.key.stringValue().view()), entry.value);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, value] : entries) {
        StashTab tab = parseTabEntry(value);
        tab.position = position;
        tabs.push_back(tab);
    }
    return tabs;
}

StashTab tabAt(const Dictionary* storageCategories, int32_t boardVersion, int32_t position) {
    Ref<Dictionary> holder;
    const Dictionary* table = tableFor(storageCategories, boardVersion, holder);
    bool found = false;
    const Value entry = table ? table->objectForKey(format("%d", position), &found) : Value();
    StashTab tab = found ? parseTabEntry(entry) : StashTab{};
    tab.position = position;
    return tab;
}

bool isStashItemVisible(const ItemBase& item, const StashView& view) {
    if (item.id() == kIceAgeDragonId) return true;
    const auto* creatureItem = dynamic_cast<const CreatureItem*>(&item);
    const int32_t version = creatureItem ? creatureItem->boardVersion() : 0;
    if (version > 0 && version != view.boardVersion) return false;
    switch (item.rewardType()) {
    case 1:
        return item.rewardValue() > view.boardWidth ||
               (item.rewardValue() == view.boardWidth && item.rewardValue2() > view.boardHeight);
    case 2:
        return view.playerLevel >= item.minLevel();
    default:
        return item.group() == 0 || item.group() == item.id();
    }
}

std::vector<Ref<UserItem>> stashItems(const Dictionary* storedItems, int32_t category, const StashView& view,
                                      const Dictionary* storageTypeMap) {
    std::vector<Ref<UserItem>> list;
    if (!storedItems) return list;
    // The map is read once: the ids that belong to a storage building.
    std::unordered_set<int32_t> ofStorageBuildings;
    if (storageTypeMap)
        for (const Dictionary::Entry& entry : *storageTypeMap)
            if (entry.value.intValue() != 0) ofStorageBuildings.insert(wholeNumber(entry.key.stringValue().view()));
    list.reserve(storedItems->count());
    for (const Dictionary::Entry& entry : *storedItems) {
        Ref<UserItem> record = entry.value.as<UserItem>();
        const ItemBase* item = record ? ItemBase::definitionById(record->itemId()) : nullptr;
        if (!item) continue;
        if (category != 0 && item->category() != category) continue;
        if (!isStashItemVisible(*item, view) || item->isVirtual()) continue;
        if (ofStorageBuildings.count(record->itemId())) continue;
        list.push_back(record);
    }
    return list;
}

}  // namespace storage_lists
