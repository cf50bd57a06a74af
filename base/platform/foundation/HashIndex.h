#pragma once
// Open-addressing index over an insertion-ordered entry vector; shared by Dictionary
// and Set. Entries carry their key's hash; removed entries become holes (nil key)
// that compaction squeezes out, so iteration order is always insertion order.

#include <cstdint>
#include <algorithm>
#include <vector>

class HashIndex {
public:
    static constexpr uint32_t kEmpty = 0;
    static constexpr uint32_t kDeleted = 1;  // slot values >= 2 are entry index + 2

    // Finds the slot holding an entry for which matches(entryIndex) is true.
    template <class Matches>
    int64_t find(uint64_t hash, Matches&& matches) const {
        if (slots_.empty()) return -1;
        size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            uint32_t s = slots_[i];
            if (s == kEmpty) return -1;
            if (s != kDeleted && matches(s - 2)) return static_cast<int64_t>(i);
        }
    }
    uint32_t entryAt(int64_t slot) const { return slots_[static_cast<size_t>(slot)] - 2; }
    void eraseSlot(int64_t slot) { slots_[static_cast<size_t>(slot)] = kDeleted; ++deleted_; }
    // Caller guarantees the key is absent; grows first when needed (then call rebuild).
    bool needsGrowth(size_t liveEntries) const { return (liveEntries + deleted_ + 1) * 4 > slots_.size() * 3; }
    void insert(uint64_t hash, uint32_t entry) {
        size_t mask = slots_.size() - 1;
        size_t i = hash & mask;
        while (slots_[i] >= 2) i = (i + 1) & mask;
        if (slots_[i] == kDeleted) --deleted_;
        slots_[i] = entry + 2;
    }
    // Recreates the index for entries [0, count) whose hashes hashOf(i) gives; skips holes.
    template <class HashOf, class IsLive>
    void rebuild(size_t count, size_t capacityHint, HashOf&& hashOf, IsLive&& isLive) {
        size_t size = 8;
        while (size * 3 < (capacityHint + 1) * 4) size <<= 1;
        slots_.assign(size, kEmpty);
        deleted_ = 0;
        for (size_t e = 0; e < count; ++e)
            if (isLive(e)) insert(hashOf(e), static_cast<uint32_t>(e));
    }
    void clear() { slots_.clear(); deleted_ = 0; }
    bool empty() const { return slots_.empty(); }

private:
    std::vector<uint32_t> slots_;
    size_t deleted_ = 0;
};

#include <string_view>

#include "base/platform/foundation/Value.h"

// A lookup key for Dictionary and Set: text (no String is made for a literal) or any value.
class Key {
public:
    Key(const char* text) : text_(text ? text : ""), isText_(text != nullptr) {}
    Key(std::string_view text) : text_(text), isText_(true) {}
    Key(const std::string& text) : text_(text), isText_(true) {}
    Key(const String& s) : text_(s.view()), isText_(!s.isNil()), hash_(s.isNil() ? 0 : s.hash()) {}
    // Refers to the value without taking a reference: a Key lives only for one call.
    Key(const Value& v) : value_(&v) {
        if (const String* s = v.stringPtr()) {
            text_ = s->view();
            isText_ = true;
            hash_ = s->hash();
        }
    }
    template <class I, std::enable_if_t<std::is_arithmetic_v<I>, int> = 0>
    Key(I number) : number_(number), value_(&number_) {}
    Key(const Key& o) : text_(o.text_), number_(o.number_), value_(o.value_ == &o.number_ ? &number_ : o.value_),
                        isText_(o.isText_), hash_(o.hash_) {}
    Key& operator=(const Key&) = delete;

    bool isText() const { return isText_; }
    std::string_view text() const { return text_; }
    bool isNil() const { return !isText_ && (!value_ || value_->isNil()); }
    uint64_t hash() const {
        if (!isText_) return value_ ? value_->hash() : 0;
        if (!hash_) hash_ = textHash(text_.data(), text_.size());
        return hash_;
    }
    bool matches(const Value& stored) const {
        if (isText_) {
            const String* s = stored.stringPtr();
            return s && s->view() == text_;
        }
        return value_ && stored.isEqual(*value_);
    }
    // The key as a value to store: text keys become Strings.
    Value toValue() const {
        if (value_) return *value_;
        return isText_ ? Value(String(text_)) : Value();
    }

private:
    std::string_view text_;
    Value number_;
    const Value* value_ = nullptr;
    bool isText_ = false;
    mutable uint64_t hash_ = 0;
};

// Entries in insertion order plus a HashIndex over them. Entry has `key` (Value) and
// `hash` members; a removed entry keeps its slot with a nil key until compaction.
template <class Entry>
class OrderedTable {
public:
    size_t count() const { return entries_.size() - holes_; }

    Entry* find(const Key& key) {
        int64_t slot = findSlot(key);
        return slot < 0 ? nullptr : &entries_[index_.entryAt(slot)];
    }
    const Entry* find(const Key& key) const { return const_cast<OrderedTable*>(this)->find(key); }

    // Appends an entry whose key is known to be absent.
    Entry& append(Entry entry) {
        if (index_.empty() || index_.needsGrowth(count())) {
            entries_.push_back(std::move(entry));
            reindex(entries_.size());
        } else {
            entries_.push_back(std::move(entry));
            index_.insert(entries_.back().hash, static_cast<uint32_t>(entries_.size() - 1));
        }
        return entries_.back();
    }

    bool erase(const Key& key) {
        int64_t slot = findSlot(key);
        if (slot < 0) return false;
        Entry& e = entries_[index_.entryAt(slot)];
        index_.eraseSlot(slot);
        e = Entry();
        ++holes_;
        if (holes_ > 16 && holes_ * 2 > entries_.size()) compact();
        return true;
    }

    void clear() {
        entries_.clear();
        index_.clear();
        holes_ = 0;
    }
    void reserve(size_t n) {
        entries_.reserve(n);
        if (n > count()) reindex(n);
    }

    // Iteration skips the holes left by removals.
    template <class E>
    class Iter {
    public:
        Iter(E* p, E* end) : p_(p), end_(end) { skip(); }
        E& operator*() const { return *p_; }
        E* operator->() const { return p_; }
        Iter& operator++() { ++p_; skip(); return *this; }
        bool operator!=(const Iter& o) const { return p_ != o.p_; }
        bool operator==(const Iter& o) const { return p_ == o.p_; }

    private:
        void skip() { while (p_ != end_ && p_->key.isNil()) ++p_; }
        E* p_;
        E* end_;
    };
    Iter<const Entry> begin() const { return {entries_.data(), entries_.data() + entries_.size()}; }
    Iter<const Entry> end() const { return {entries_.data() + entries_.size(), entries_.data() + entries_.size()}; }
    Iter<Entry> begin() { return {entries_.data(), entries_.data() + entries_.size()}; }
    Iter<Entry> end() { return {entries_.data() + entries_.size(), entries_.data() + entries_.size()}; }

private:
    int64_t findSlot(const Key& key) const {
        if (index_.empty() || key.isNil()) return -1;
        uint64_t h = key.hash();
        return index_.find(h, [&](uint32_t e) { return entries_[e].hash == h && key.matches(entries_[e].key); });
    }
    void compact() {
        std::vector<Entry> live;
        live.reserve(count());
        for (Entry& e : entries_)
            if (!e.key.isNil()) live.push_back(std::move(e));
        entries_ = std::move(live);
        holes_ = 0;
        reindex(entries_.size());
    }
    void reindex(size_t capacityHint) {
        index_.rebuild(
            entries_.size(), std::max(capacityHint, entries_.size()) * 2, [&](size_t i) { return entries_[i].hash; },
            [&](size_t i) { return !entries_[i].key.isNil(); });
    }

    std::vector<Entry> entries_;
    HashIndex index_;
    size_t holes_ = 0;
};
