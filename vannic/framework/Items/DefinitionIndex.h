#pragma once
// Definitions of one kind by their integer id, over a game-data dictionary keyed by the
// ids' decimal texts ("812") or over the game controller's id map. Remade when the game
// data replace or change the dictionary, or the map is refilled; answers exactly what a
// look-up of the id's decimal text, or of the id in the map, would. Each thread
// keeps its own (game logic runs on the main thread), which lets it hand out counted
// references from batches it took on the definitions, one atomic step per batch. A batch
// keeps a definition the data dropped until the thread's next look-up gives it back.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/DefinitionMap.h"

namespace items_detail {

// The id a key text names: plain decimal, as the ids are written ("12", "-3"; not "012", "+3", "-0").
inline std::optional<int64_t> idOfKey(std::string_view text) {
    int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const bool padded = text.size() > 1 && (text[0] == '0' || (text[0] == '-' && (text[1] == '0')));
    return padded ? std::nullopt : std::optional<int64_t>(id);
}

template <class T>
class DefinitionIndex {
public:
    // References taken on a definition at once when a thread's batch runs out.
    static constexpr uint32_t kBatch = 1024;

    DefinitionIndex() = default;
    DefinitionIndex(const DefinitionIndex&) = delete;
    DefinitionIndex& operator=(const DefinitionIndex&) = delete;
    ~DefinitionIndex() { giveBack(std::move(slots_), capacity_); }

    // The definition under the id (in a dictionary, its decimal text) when it is a T; nil
    // otherwise. Lent: the dictionary or map keeps it until it changes.
    T* find(const Dictionary* source, int64_t id) { return definitionIn(slotFor(source, id)); }
    T* find(const DefinitionMap& source, int64_t id) { return definitionIn(slotFor(source, id)); }

    // The same definition held: one reference of the batch this index keeps on it.
    Ref<T> load(const Dictionary* source, int64_t id) { return handOut(slotFor(source, id)); }
    Ref<T> load(const DefinitionMap& source, int64_t id) { return handOut(slotFor(source, id)); }

private:
    // Open addressing with linear probing; a nil definition marks a free slot.
    struct Slot {
        int64_t id = 0;
        T* definition = nullptr;
        uint32_t batch = 0;  // references held on the definition, not yet handed out
    };

    static T* definitionIn(const Slot* slot) { return slot ? slot->definition : nullptr; }

    static Ref<T> handOut(Slot* slot) {
        if (!slot) return {};
        if (slot->batch == 0) {
            slot->definition->retain(kBatch);
            slot->batch = kBatch;
        }
        --slot->batch;
        return Ref<T>::adopt(slot->definition);
    }

    // Ids of a run that the table can span go to their own slot, in order (id - first id);
    // others spread by Fibonacci hashing (the top bits of the id times 2^64 / golden ratio).
    size_t home(int64_t id) const {
        return static_cast<size_t>(((static_cast<uint64_t>(id) - base_) * multiplier_) >> shift_) & (capacity_ - 1);
    }

    Slot* slotFor(const Dictionary* source, int64_t id) {
        if (!source) return nullptr;
        if (source != source_.get() || source->mutations() != mutations_) rebuild(source);
        return lookUp(id);
    }

    Slot* slotFor(const DefinitionMap& map, int64_t id) {
        if (map.stamp() != mapStamp_) rebuild(map);
        return lookUp(id);
    }

    Slot* lookUp(int64_t id) const {
        if (!slots_) return nullptr;
        for (size_t i = home(id);; i = (i + 1) & (capacity_ - 1)) {
            Slot& slot = slots_[i];
            if (!slot.definition) return nullptr;
            if (slot.id == id) return &slot;
        }
    }

    void rebuild(const Dictionary* source) {
        std::vector<std::pair<int64_t, T*>> found;
        found.reserve(source->count());
        for (const Dictionary::Entry& e : *source) {
            const String* key = e.key.stringPtr();
            std::optional<int64_t> id = key ? idOfKey(key->view()) : std::nullopt;
            if (!id) continue;
            if (T* definition = e.value.ptr<T>()) found.emplace_back(*id, definition);
        }
        Ref<Dictionary> previous = std::exchange(source_, Ref<Dictionary>(const_cast<Dictionary*>(source)));
        mutations_ = source->mutations();
        mapStamp_ = 0;
        fill(found);
    }

    void rebuild(const DefinitionMap& map) {
        std::vector<std::pair<int64_t, T*>> found;
        found.reserve(map.size());
        for (const auto& [id, object] : map.entries())
            if (T* definition = dynamic_cast<T*>(object.get())) found.emplace_back(id, definition);
        Ref<Dictionary> previous = std::exchange(source_, nullptr);
        mapStamp_ = map.stamp();
        fill(found);
    }

    void fill(const std::vector<std::pair<int64_t, T*>>& found) {
        std::unique_ptr<Slot[]> old = std::move(slots_);
        const size_t oldCapacity = std::exchange(capacity_, 0);
        // Load at most three quarters, so probes stay short and always end at a free slot.
        size_t capacity = std::bit_ceil(found.size() * 4 / 3 + 2);
        base_ = 0;
        multiplier_ = 0x9E3779B97F4A7C15ull;
        shift_ = 64 - std::countr_zero(capacity);
        if (!found.empty()) {
            const auto [low, high] = std::minmax_element(found.begin(), found.end());
            const uint64_t span = static_cast<uint64_t>(high->first) - static_cast<uint64_t>(low->first);
            if (span < 2 * capacity) {  // a direct table costs at most four times the hashed one
                capacity = std::max(capacity, std::bit_ceil(static_cast<size_t>(span) + 1));
                base_ = static_cast<uint64_t>(low->first);
                multiplier_ = 1;
                shift_ = 0;
            }
        }
        slots_ = std::make_unique<Slot[]>(capacity);
        capacity_ = capacity;
        for (const auto& [id, definition] : found) insert(id, definition);
        // Last, once this index is whole again: giving a batch back may free a definition
        // the new data no longer hold.
        giveBack(std::move(old), oldCapacity);
    }

    void insert(int64_t id, T* definition) {
        for (size_t i = home(id);; i = (i + 1) & (capacity_ - 1)) {
            Slot& slot = slots_[i];
            if (slot.definition && slot.id != id) continue;
            slot.id = id;
            slot.definition = definition;
            return;
        }
    }

    // A definition with references left in its batch is still alive: the batch holds it.
    static void giveBack(std::unique_ptr<Slot[]> slots, size_t count) {
        for (size_t i = 0; i < count; ++i)
            if (slots[i].batch) slots[i].definition->release(slots[i].batch);
    }

    Ref<Dictionary> source_;  // held, so that a new dictionary is never taken for it
    uint32_t mutations_ = 0;
    uint64_t mapStamp_ = 0;   // the map's refill this index was made from; 0 for a dictionary
    std::unique_ptr<Slot[]> slots_;
    size_t capacity_ = 0;  // a power of two
    uint64_t base_ = 0;
    uint64_t multiplier_ = 1;
    unsigned shift_ = 0;
};

}  // namespace items_detail
