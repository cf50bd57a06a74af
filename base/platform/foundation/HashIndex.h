#pragma once
// The storage of Dictionary and Set: entries in insertion order in chunks that never
// move (a table grows by adding a chunk, never by reallocating), and a hash index over
// them once there are more than a few. Entries carry their key's hash; removed entries
// become holes (nil key) that compaction squeezes out, so iteration order is always
// insertion order.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "base/platform/foundation/BlockCache.h"
#include "base/platform/foundation/Value.h"

// Open addressing over entry numbers. Each slot keeps 32 bits of the scrambled hash, so
// probing rarely touches an entry that does not match and growing never reads entries.
class HashIndex {
public:
    HashIndex() = default;
    HashIndex(const HashIndex&) = delete;
    HashIndex& operator=(const HashIndex&) = delete;
    ~HashIndex() { clear(); }

    bool empty() const { return !slots_; }
    void clear() {
        if (slots_) block_cache::release(slots_, sizeof(Slot) << bits_);
        slots_ = nullptr;
        bits_ = 0;
        used_ = 0;
    }
    // An empty index with room for `entries` before it grows.
    void create(size_t entries) {
        unsigned bits = 3;
        while ((size_t(1) << bits) * 3 < (entries + 1) * 4) ++bits;
        allocate(bits);
    }

    // The entry for which matches(entry) holds, or -1; `slot` receives its slot.
    template <class Matches>
    int64_t find(uint64_t hash, Matches&& matches, size_t* slot = nullptr) const {
        const uint32_t tag = tagOf(hash);
        const size_t mask = (size_t(1) << bits_) - 1;
        for (size_t i = tag >> (32 - bits_);; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.entry == kEmpty) return -1;
            if (s.tag == tag && s.entry != kDeleted && matches(s.entry - kFirst)) {
                if (slot) *slot = i;
                return s.entry - kFirst;
            }
        }
    }
    // Adds an entry whose key is known to be absent, growing when needed.
    void insert(uint64_t hash, size_t entry) {
        if ((used_ + 1) * 4 > (size_t(1) << bits_) * 3) allocate(bits_ + 1);
        place(tagOf(hash), static_cast<uint32_t>(entry + kFirst));
        ++used_;
    }
    // A removed slot stays a tombstone until the next growth or rebuild.
    void erase(size_t slot) { slots_[slot].entry = kDeleted; }

private:
    struct Slot {
        uint32_t entry;  // kEmpty, kDeleted, or entry number + kFirst
        uint32_t tag;    // the high half of the scrambled hash
    };
    static constexpr uint32_t kEmpty = 0;
    static constexpr uint32_t kDeleted = 1;
    static constexpr uint32_t kFirst = 2;

    // Fibonacci scrambling: keys whose hashes differ only in high bits (addresses,
    // small integers) still spread; the slot is the tag's top bits.
    static uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>((hash * 0x9E3779B97F4A7C15ull) >> 32); }

    void place(uint32_t tag, uint32_t entry) {
        const size_t mask = (size_t(1) << bits_) - 1;
        size_t i = tag >> (32 - bits_);
        while (slots_[i].entry != kEmpty) i = (i + 1) & mask;
        slots_[i] = Slot{entry, tag};
    }
    // Moves the live slots into a table of 2^bits slots; tombstones are dropped.
    void allocate(unsigned bits) {
        Slot* old = slots_;
        const size_t oldSize = old ? size_t(1) << bits_ : 0;
        slots_ = static_cast<Slot*>(block_cache::allocate(sizeof(Slot) << bits));
        std::memset(static_cast<void*>(slots_), 0, sizeof(Slot) << bits);
        const unsigned oldBits = bits_;
        bits_ = static_cast<uint8_t>(bits);
        used_ = 0;
        for (size_t i = 0; i < oldSize; ++i)
            if (old[i].entry >= kFirst) {
                place(old[i].tag, old[i].entry);
                ++used_;
            }
        if (old) block_cache::release(old, sizeof(Slot) << oldBits);
    }

    Slot* slots_ = nullptr;
    uint32_t used_ = 0;  // live slots and tombstones
    uint8_t bits_ = 0;
};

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
// `hash` members; a removed entry keeps its place with a nil key until compaction.
//
// Chunk 0 holds the first entries: memory the owner allocated together with itself, or
// a chunk of its own. The chunks after it hold B, 2B, 4B ... entries (B a power of two
// no smaller than chunk 0), so an entry's chunk follows from its number by a shift.
template <class Entry>
class OrderedTable {
public:
    // Up to this many entries are found by a scan; more get an index.
    static constexpr size_t kScanLimit = 8;

    OrderedTable() = default;
    OrderedTable(const OrderedTable&) = delete;
    OrderedTable& operator=(const OrderedTable&) = delete;
    ~OrderedTable() { release(); }

    // Storage for the first `capacity` entries, owned by the caller and alive as long as
    // this table; only for an empty table that has no storage yet.
    void useStorage(void* memory, size_t capacity) {
        first_ = static_cast<Entry*>(memory);
        firstCapacity_ = static_cast<uint32_t>(capacity);
        firstOwned_ = false;
    }

    size_t count() const { return used_ - holes_; }
    // How many entries the storage given by useStorage holds (0 without it).
    size_t ownerCapacity() const { return firstOwned_ || !first_ ? 0 : firstCapacity_; }

    Entry* find(const Key& key) {
        int64_t e = findEntry(key);
        return e < 0 ? nullptr : at(static_cast<size_t>(e));
    }
    const Entry* find(const Key& key) const { return const_cast<OrderedTable*>(this)->find(key); }

    // Appends an entry, made in place from the arguments, whose key is known to be absent.
    template <class... Parts>
    Entry& append(Parts&&... parts) {
        // The common case: room left in the first chunk of a table found by a scan.
        if (used_ < firstCapacity_ && used_ < kScanLimit && index_.empty()) {
            Entry* e = new (first_ + used_) Entry{std::forward<Parts>(parts)...};
            ++used_;
            return *e;
        }
        if (used_ == capacity()) addChunk(used_ + 1);
        Entry* e = new (at(used_)) Entry{std::forward<Parts>(parts)...};
        ++used_;
        if (!index_.empty()) index_.insert(e->hash, used_ - 1);
        else if (used_ > kScanLimit) reindex(used_);
        return *e;
    }

    bool erase(const Key& key) {
        size_t slot = 0;
        int64_t found = findEntry(key, &slot);
        if (found < 0) return false;
        if (!index_.empty()) index_.erase(slot);
        *at(static_cast<size_t>(found)) = Entry();
        ++holes_;
        if (holes_ > 16 && holes_ * 2 > used_) compact();
        return true;
    }

    // Keeps chunk 0 when its memory belongs to the owner.
    void clear() { release(); }
    // Room for n entries without a new chunk, and an index sized for them.
    void reserve(size_t n) {
        if (n > capacity()) addChunk(n);
        if (n > kScanLimit && index_.empty()) reindex(n);
    }
    // Copies of the other table's entries, into an empty table.
    void assign(const OrderedTable& other) {
        reserve(other.count());
        for (const Entry& e : other) append(e);
    }

    // Iteration skips the holes left by removals.
    template <class E>
    class Iter {
    public:
        Iter(const OrderedTable* table, size_t i) : table_(table), i_(i) { settle(); }
        E& operator*() const { return *p_; }
        E* operator->() const { return p_; }
        Iter& operator++() {
            ++i_;
            ++p_;
            settle();
            return *this;
        }
        bool operator!=(const Iter& o) const { return i_ != o.i_; }
        bool operator==(const Iter& o) const { return i_ == o.i_; }

    private:
        void settle() {
            for (; i_ < table_->used_; ++i_, ++p_) {
                if (p_ == chunkEnd_) {
                    p_ = table_->at(i_);
                    chunkEnd_ = p_ + table_->chunkRest(i_);
                }
                if (!p_->key.isNil()) return;
            }
        }
        const OrderedTable* table_;
        size_t i_;
        E* p_ = nullptr;
        E* chunkEnd_ = nullptr;
    };
    Iter<const Entry> begin() const { return {this, 0}; }
    Iter<const Entry> end() const { return {this, used_}; }
    Iter<Entry> begin() { return {this, 0}; }
    Iter<Entry> end() { return {this, used_}; }

private:
    size_t capacity() const { return firstCapacity_ + (((size_t(1) << moreCount_) - 1) << shift_); }

    // The entry with the number i (i < capacity()).
    Entry* at(size_t i) const {
        if (i < firstCapacity_) return first_ + i;
        const size_t j = i - firstCapacity_;
        const unsigned t = static_cast<unsigned>(std::bit_width((j >> shift_) + 1)) - 1;
        return more_[t] + (j - (((size_t(1) << t) - 1) << shift_));
    }
    // Entries from number i to the end of its chunk.
    size_t chunkRest(size_t i) const {
        if (i < firstCapacity_) return firstCapacity_ - i;
        const size_t j = i - firstCapacity_;
        const unsigned t = static_cast<unsigned>(std::bit_width((j >> shift_) + 1)) - 1;
        return ((((size_t(1) << (t + 1)) - 1) << shift_)) - j;
    }

    static Entry* allocateEntries(size_t n) { return static_cast<Entry*>(block_cache::allocate(n * sizeof(Entry))); }
    static void releaseEntries(Entry* chunk, size_t n) { block_cache::release(chunk, n * sizeof(Entry)); }

    // Adds chunks until there is room for n entries.
    void addChunk(size_t n) {
        if (!first_) {
            firstCapacity_ = static_cast<uint32_t>(n > kScanLimit ? n : kScanLimit);
            first_ = allocateEntries(firstCapacity_);
            firstOwned_ = true;
            return;
        }
        if (!more_) {
            more_ = new Entry*[kMaxChunks];
            shift_ = static_cast<uint8_t>(std::bit_width(std::max<size_t>(firstCapacity_, kScanLimit) - 1));
        }
        while (capacity() < n) {
            if (moreCount_ == kMaxChunks) throw std::bad_alloc();
            more_[moreCount_] = allocateEntries(size_t(1) << (shift_ + moreCount_));
            ++moreCount_;
        }
    }

    int64_t findEntry(const Key& key, size_t* slot = nullptr) const {
        if (key.isNil() || used_ == 0) return -1;
        const uint64_t h = key.hash();
        if (index_.empty()) {
            for (size_t i = 0; i < used_; ++i) {
                const Entry* e = at(i);
                if (e->hash == h && key.matches(e->key)) return static_cast<int64_t>(i);
            }
            return -1;
        }
        return index_.find(h, [&](size_t i) { const Entry* e = at(i); return e->hash == h && key.matches(e->key); }, slot);
    }

    void reindex(size_t capacityHint) {
        index_.create(std::max<size_t>(capacityHint, used_));
        for (size_t i = 0; i < used_; ++i)
            if (const Entry* e = at(i); !e->key.isNil()) index_.insert(e->hash, i);
    }

    // Moves the live entries down over the holes, in order.
    void compact() {
        size_t w = 0;
        for (size_t r = 0; r < used_; ++r) {
            Entry* e = at(r);
            if (e->key.isNil()) continue;
            if (w != r) *at(w) = std::move(*e);
            ++w;
        }
        for (size_t i = w; i < used_; ++i) at(i)->~Entry();
        used_ = static_cast<uint32_t>(w);
        holes_ = 0;
        index_.clear();
        if (used_ > kScanLimit) reindex(used_);
    }

    void release() {
        for (size_t i = 0; i < used_; ++i) at(i)->~Entry();
        used_ = 0;
        holes_ = 0;
        index_.clear();
        for (unsigned t = 0; t < moreCount_; ++t) releaseEntries(more_[t], size_t(1) << (shift_ + t));
        delete[] more_;
        more_ = nullptr;
        moreCount_ = 0;
        if (firstOwned_) {
            releaseEntries(first_, firstCapacity_);
            first_ = nullptr;
            firstCapacity_ = 0;
            firstOwned_ = false;
        }
    }

    static constexpr unsigned kMaxChunks = 32;  // far beyond 2^32 entries

    Entry* first_ = nullptr;
    Entry** more_ = nullptr;  // kMaxChunks places, made with the first chunk after chunk 0
    uint32_t firstCapacity_ = 0;
    uint32_t used_ = 0;  // entries placed, holes included
    uint32_t holes_ = 0;
    uint8_t shift_ = 0;  // log2 of B
    uint8_t moreCount_ = 0;
    bool firstOwned_ = false;
    HashIndex index_;
};
