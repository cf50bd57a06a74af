#pragma once
// An object cache with a byte budget that evicts the least recently used objects first.
// Every cached object states its cost (ByteSized). Main thread only.

#include <cstdint>
#include <list>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/Value.h"

// What an object costs to keep in an LRUCache, in bytes.
class ByteSized {
public:
    virtual int64_t byteSize() const = 0;

protected:
    ~ByteSized() = default;
};

class LRUCache : public Object {
public:
    explicit LRUCache(int64_t maxCacheSize) : maxCacheSize_(maxCacheSize) {}

    // The cached object, or nil; a hit makes it the most recently used.
    Ref<Object> objectForKey(const Value& key);
    // Caches the object under the key unless the key is cached already (then the cached
    // object stays and becomes the most recently used). The budget grows to fit an
    // object larger than it; older objects are evicted until the new one fits.
    template <class T>
        requires std::is_base_of_v<Object, T> && std::is_base_of_v<ByteSized, T>
    void setObject(const Ref<T>& object, const Value& key) {
        store(object, object ? object->byteSize() : 0, key);
    }
    void removeAllObjects();

    int64_t cacheSize() const { return cacheSize_; }
    int64_t maxCacheSize() const { return maxCacheSize_; }
    size_t count() const { return list_.size(); }

private:
    struct Entry {
        Ref<Object> object;
        int64_t cost;             // as stated when stored, so the sum never drifts
        std::vector<Value> keys;  // every key it is cached under
    };
    using List = std::list<Entry>;

    void store(Ref<Object> object, int64_t cost, const Value& key);
    void evictLeastRecentlyUsed();

    List list_;  // most recently used first
    std::unordered_map<Value, List::iterator> byKey_;
    std::unordered_map<const Object*, List::iterator> byObject_;
    int64_t maxCacheSize_;
    int64_t cacheSize_ = 0;
};
