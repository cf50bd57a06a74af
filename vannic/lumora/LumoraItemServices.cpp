#include "vannic/lumora/LumoraItemServices.h"

#include <algorithm>

#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(LumoraItemServices)

namespace {
GameContextBase& storageContext() { return GameContextBase::instance(); }

String storageKey(int32_t itemId) { return format("%d", itemId); }

// Records from the server may be any model object with a "count".
Ref<Object> storedRecord(int32_t itemId) { return Ref<Object>(storageContext().storedItems()->objectForKey(storageKey(itemId).view()).object()); }

int64_t countOf(const Ref<Object>& record) { return record ? valueForKey(*record, "count").longLongValue() : 0; }

int32_t unrotated(int32_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    return item ? item->unrotatedItemId() : itemId;
}
}  // namespace

int64_t LumoraItemServices::numberOfItemsInStorage(int32_t itemId) const {
    return countOf(storedRecord(unrotated(itemId)));
}

bool LumoraItemServices::storeItem(int32_t itemId, int64_t quantity, bool) const {
    if (quantity < 1) {
        LOG_DIAG("storage: refused to store %lld of item %d", static_cast<long long>(quantity), itemId);
        return false;
    }
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) {
        LOG_DIAG("storage: item %d has no definition and is not stored", itemId);
        return false;
    }
    const int32_t id = item->unrotatedItemId();
    GameContextBase& game = storageContext();
    Ref<Object> record = storedRecord(id);
    if (record) {
        setValueForKey(*record, Value(static_cast<long long>(countOf(record) + quantity)), "count");
    } else {
        Ref<UserItem> made = make<UserItem>();
        made->setItemId(id);
        made->setCount(quantity);
        made->setGiftName("");
        game.storedItems()->setObject(Value(made), storageKey(id));
        record = made;
    }
    setValueForKey(*record, Value(static_cast<double>(game.now())), "lastStoredTime");
    return true;
}

int64_t LumoraItemServices::quantityWithMaterialLimit(int64_t quantity, const Object& object) const {
    const auto* item = dynamic_cast<const ItemBase*>(&object);
    if (!item || !item->isConstructablePart() || item->maxAllowed() <= 0) return quantity;
    const int64_t held = countOf(storedRecord(item->id()));
    return std::min<int64_t>(quantity, std::max<int64_t>(0, item->maxAllowed() - held));
}

String LumoraItemServices::itemThumbnailImageUrl(const String& fileName) const {
    return ImageUtil::itemThumbnailImageUrlWithFileName(fileName);
}

String LumoraItemServices::craftThumbnailImageUrl(const String& fileName) const {
    return ImageUtil::craftThumbnailImageUrlWithFileName(fileName);
}
