#include "vannic/framework/GameController/GameLoopTimerTable.h"

#include <algorithm>

GameLoopTimerSelector* GameLoopTimerTable::find(const String& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].timer.get();
}

Ref<GameLoopTimerSelector> GameLoopTimerTable::set(const String& key, const Ref<GameLoopTimerSelector>& timer) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) {
        entries_.push_back({key, timer});
        return {};
    }
    Ref<GameLoopTimerSelector> earlier = std::move(entries_[it->second].timer);
    entries_[it->second].timer = timer;
    return earlier;
}

void GameLoopTimerTable::fireAtTime(double time) {
    // Timers may add, replace or invalidate entries while they fire: positions stay put
    // until the walk is over, and entries added meanwhile lie beyond `count`.
    const size_t count = entries_.size();
    std::vector<std::pair<size_t, const GameLoopTimerSelector*>> retired;
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        GameLoopTimerSelector* timer = entries_[i].timer.get();
        if (timer && timer->isValid()) timer->fireIfReadyAtTime(time);
        else retired.emplace_back(i, timer);
    }
    if (retired.empty()) return;
    // Only what is still the retired timer goes: its key may have been stored again meanwhile.
    size_t kept = 0;
    auto next = retired.begin();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const bool drop = next != retired.end() && next->first == i && entries_[i].timer.get() == next->second;
        if (next != retired.end() && next->first == i) ++next;
        if (drop) {
            index_.erase(entries_[i].key);
            continue;
        }
        if (kept != i) {
            entries_[kept] = std::move(entries_[i]);
            index_[entries_[kept].key] = kept;
        }
        ++kept;
    }
    entries_.resize(kept);
}

void GameLoopTimerTable::removeAll() {
    entries_.clear();
    index_.clear();
}
