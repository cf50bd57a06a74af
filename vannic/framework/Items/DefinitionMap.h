#pragma once
// Definitions by their integer id, as the game controller keeps them after each log-in.
// Every refill takes a new stamp, never reused, so indexes kept over the map know when to
// remake themselves.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "base/platform/foundation/Object.h"

class DefinitionMap {
public:
    using Entries = std::unordered_map<int64_t, Ref<Object>>;

    // Empties the map and lets fill(entries) add the new definitions.
    template <class Fill>
    void refill(Fill&& fill) {
        entries_.clear();
        fill(entries_);
        stamp_ = nextStamp();
    }

    const Entries& entries() const { return entries_; }
    uint64_t stamp() const { return stamp_; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    size_t count(int64_t id) const { return entries_.count(id); }
    const Ref<Object>& at(int64_t id) const { return entries_.at(id); }

private:
    static uint64_t nextStamp();

    Entries entries_;
    uint64_t stamp_ = nextStamp();
};
