#pragma once
// The game controller's game-loop timers by key (the operation's name, or the name and the
// timer's identity), in the order their keys were first stored. Firing walks the entries
// present when it starts, looking each one up where it stands: a timer replaced meanwhile
// fires in place of the old one, one added meanwhile waits for the next walk, and an
// entry found invalid when the walk reaches it leaves the table. Main thread only.

#include <unordered_map>
#include <vector>

#include "base/platform/foundation/String.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

class GameLoopTimerTable {
public:
    struct Entry {
        String key;
        Ref<GameLoopTimerSelector> timer;
    };

    GameLoopTimerSelector* find(const String& key) const;
    bool contains(const String& key) const { return index_.count(key) != 0; }
    // Stores the timer under the key, in the place of an earlier one; answers the earlier.
    Ref<GameLoopTimerSelector> set(const String& key, const Ref<GameLoopTimerSelector>& timer);
    // Offers every valid timer the time; drops the entries that were invalid when reached.
    void fireAtTime(double time);
    // Drops every entry (the timers stay as they are).
    void removeAll();

    size_t count() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<String, size_t> index_;  // key -> position in entries_
};
