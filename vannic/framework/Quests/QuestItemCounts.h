#pragma once
// Item counts (item id text → count) with each key's item loaded once, indexed by
// unrotated id and by category, so that a recount over many tasks asks each task's
// criteria for their matching keys instead of testing every key against every task.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/Dictionary.h"

class ItemBase;

class QuestItemCounts {
public:
    struct Entry {
        Ref<ItemBase> item;  // nil when no item has the key's id
        int64_t count = 0;
    };

    // Missing or nil counts make an empty index; a key naming no item never matches.
    explicit QuestItemCounts(const Dictionary* counts);

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<uint32_t>& withUnrotatedId(int32_t unrotatedId) const;
    const std::vector<uint32_t>& withCategory(int32_t category) const;
    bool isEmpty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<int32_t, std::vector<uint32_t>> byUnrotatedId_;
    std::unordered_map<int32_t, std::vector<uint32_t>> byCategory_;
};
