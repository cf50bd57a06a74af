#pragma once
// Small maps for reference-counted code: ints to ints, pairs of ints to objects, and
// item ids to item definitions. Each is used from one thread at a time.

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "base/platform/foundation/Object.h"

class Array;

class HashMapIntInt : public Object {
public:
    bool containsKey(int32_t key) const { return hashMap_.count(key) != 0; }
    // An absent key is entered with the value 0.
    int32_t get(int32_t key) { return hashMap_[key]; }
    void putKey(int32_t key, int32_t value) { hashMap_[key] = value; }

private:
    std::unordered_map<int32_t, int32_t> hashMap_;
};

// Ordered by the first int, then the second; holds a reference to each object.
class IntPair2ObjectMap : public Object {
public:
    void putValue(const Ref<Object>& value, int32_t first, int32_t second) { map_[{first, second}] = value; }
    // nil when the pair is absent; the pair is then entered with no object.
    Ref<Object> getObjectAtPairFirst(int32_t first, int32_t second) { return map_[{first, second}]; }
    bool containsPairFirst(int32_t first, int32_t second) const { return map_.count({first, second}) != 0; }
    void erasePairFirst(int32_t first, int32_t second) { map_.erase({first, second}); }
    void clear() { map_.clear(); }

private:
    std::map<std::pair<int32_t, int32_t>, Ref<Object>> map_;
};

// Item definitions by their "id" field, read by key-value coding; holds a reference to each.
class ItemMap : public Object {
public:
    // Replaces the contents with the array's items; a later item with the same id wins.
    void setupMap(const Array* items);
    Ref<Object> get(int64_t itemId) const;
    bool empty() const { return map_.empty(); }

private:
    std::unordered_map<int64_t, Ref<Object>> map_;
};
