#include "base/PAL/JsonContainers.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Log.h"

DEFINE_CLASS(JsonSourceString)
DEFINE_CLASS(JsonCachedArray)
DEFINE_CLASS(JsonCachedMap)

JsonCachedArray::JsonCachedArray() : array_(Array::mutableArray()) {}

JsonCachedArray::~JsonCachedArray() {
    for (int32_t handle : cacheHandles_)
        if (handle) JsonParser::releaseCache(handle);
}

void JsonCachedArray::addCacheHandle(int32_t handle) {
    cacheHandles_.push_back(handle);
    array_->addObject(Value::null());
}

void JsonCachedArray::addParsedValue(const Value& value) {
    cacheHandles_.push_back(0);
    array_->addObject(value.isNil() ? Value::null() : value);
}

Value JsonCachedArray::objectAtIndex(uint64_t index) {
    if (index >= cacheHandles_.size() || index >= array_->count()) {
        LOG_DIAG("JsonCachedArray: index %llu beyond %llu elements", static_cast<unsigned long long>(index),
                 static_cast<unsigned long long>(cacheHandles_.size()));
        return Value();
    }
    const Value& slot = (*array_)[index];
    if (!slot.isNull()) return slot;
    int32_t& handle = cacheHandles_[index];
    Value parsed = JsonParser::parseFromCache(handle);
    if (parsed) {
        array_->replaceObjectAtIndex(index, parsed);
        JsonParser::releaseCache(handle);
        handle = 0;  // released: a later store may reuse the number
    }
    return parsed;
}

void JsonCachedArray::releaseObjectAtIndex(uint64_t index) {
    if (index < array_->count()) array_->replaceObjectAtIndex(index, Value::null());
}

JsonCachedMap::JsonCachedMap() : cacheHandles_(Dictionary::mutableDictionary()), map_(Dictionary::mutableDictionary()) {}

JsonCachedMap::~JsonCachedMap() {
    for (const Dictionary::Entry& e : *cacheHandles_)
        if (int32_t handle = e.value.intValue()) JsonParser::releaseCache(handle);
}

void JsonCachedMap::setCacheHandle(int32_t handle, const Value& key) {
    cacheHandles_->setObject(Value(handle), key);
    map_->setObject(Value::null(), key);
}

void JsonCachedMap::setParsedValue(const Value& value, const Value& key) {
    cacheHandles_->setObject(Value(0), key);
    map_->setObject(value.isNil() ? Value::null() : value, key);
}

Value JsonCachedMap::objectForKey(const Value& key) {
    Value held = map_->objectForKey(key);
    if (!held.isNull()) return held;
    int32_t handle = cacheHandles_->intForKey(key);
    Value parsed = JsonParser::parseFromCache(handle);
    if (parsed) {
        map_->setObject(parsed, key);
        JsonParser::releaseCache(handle);
        cacheHandles_->setObject(Value(0), key);
    }
    return parsed;
}

void JsonCachedMap::releaseObjectForKey(const Value& key) {
    if (map_->containsKey(key)) map_->setObject(Value::null(), key);
}
