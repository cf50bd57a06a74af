#include "vannic/framework/Quests/QuestItemCounts.h"

#include "vannic/framework/Items/ItemBase.h"

QuestItemCounts::QuestItemCounts(const Dictionary* counts) {
    if (!counts) return;
    entries_.reserve(counts->count());
    for (const Dictionary::Entry& entry : *counts) {
        Entry loaded{ItemBase::loadById(entry.key.longLongValue()), entry.value.longLongValue()};
        const auto index = static_cast<uint32_t>(entries_.size());
        if (loaded.item) {
            byUnrotatedId_[loaded.item->unrotatedItemId()].push_back(index);
            byCategory_[loaded.item->category()].push_back(index);
        }
        entries_.push_back(std::move(loaded));
    }
}

const std::vector<uint32_t>& QuestItemCounts::withUnrotatedId(int32_t unrotatedId) const {
    static const std::vector<uint32_t> none;
    auto found = byUnrotatedId_.find(unrotatedId);
    return found == byUnrotatedId_.end() ? none : found->second;
}

const std::vector<uint32_t>& QuestItemCounts::withCategory(int32_t category) const {
    static const std::vector<uint32_t> none;
    auto found = byCategory_.find(category);
    return found == byCategory_.end() ? none : found->second;
}
