#include "base/PAL/LRUCache.h"

#include "base/platform/foundation/Log.h"

Ref<Object> LRUCache::objectForKey(const Value& key) {
    auto hit = byKey_.find(key);
    if (hit == byKey_.end()) return {};
    list_.splice(list_.begin(), list_, hit->second);
    return hit->second->object;
}

void LRUCache::store(Ref<Object> object, int64_t cost, const Value& key) {
    if (!object || key.isNil()) {
        LOG_DIAG("LRUCache: nil %s not cached", object ? "key" : "object");
        return;
    }
    if (objectForKey(key)) return;
    // One object under a second key is still one cost: the new key joins its entry.
    if (auto same = byObject_.find(object.get()); same != byObject_.end()) {
        same->second->keys.push_back(key);
        byKey_.emplace(key, same->second);
        list_.splice(list_.begin(), list_, same->second);
        return;
    }
    if (cost < 0) cost = 0;
    if (maxCacheSize_ < cost) maxCacheSize_ = cost;
    while (!list_.empty() && cacheSize_ + cost > maxCacheSize_) evictLeastRecentlyUsed();
    const Object* identity = object.get();
    list_.push_front(Entry{std::move(object), cost, {key}});
    byKey_.emplace(key, list_.begin());
    byObject_.emplace(identity, list_.begin());
    cacheSize_ += cost;
}

void LRUCache::evictLeastRecentlyUsed() {
    Entry& last = list_.back();
    for (const Value& key : last.keys) byKey_.erase(key);
    byObject_.erase(last.object.get());
    cacheSize_ -= last.cost;
    // Released after the list is consistent, in case the object's end reaches the cache.
    Ref<Object> evicted = std::move(last.object);
    list_.pop_back();
}

void LRUCache::removeAllObjects() {
    List released;
    released.swap(list_);
    byKey_.clear();
    byObject_.clear();
    cacheSize_ = 0;
}
