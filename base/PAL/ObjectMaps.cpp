#include "base/PAL/ObjectMaps.h"

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Log.h"

void ItemMap::setupMap(const Array* items) {
    map_.clear();
    if (!items) return;
    for (const Value& v : *items) {
        Object* item = v.object();
        Value itemId = item ? valueForKey(*item, "id") : Value();
        if (!itemId.isNumber() && !itemId.isString()) {
            LOG_DIAG("ItemMap: %@ has no id; left out", v);
            continue;
        }
        map_[itemId.longLongValue()] = Ref<Object>(item);
    }
}

Ref<Object> ItemMap::get(int64_t itemId) const {
    auto it = map_.find(itemId);
    return it == map_.end() ? Ref<Object>() : it->second;
}
