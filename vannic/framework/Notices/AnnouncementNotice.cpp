#include "vannic/framework/Notices/AnnouncementNotice.h"

#include <charconv>

#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Logging/StageEventLogManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

DEFINE_CLASS(AnnouncementNoticeBase)
BEGIN_METHODS(AnnouncementNotice)
METHOD("text", &AnnouncementNotice::text)
END_METHODS
DEFINE_CLASS(StageEventPromoAnnouncementNotice)

namespace {
constexpr std::string_view kBuyPackAction = "TavrelApi:buyPack:";
}  // namespace

String AnnouncementNoticeBase::text() const { return text_; }

Ref<Array> AnnouncementNoticeBase::allImages() const {
    Ref<Array> images = Array::mutableArray();
    addImages(*images, {icon(), backgroundImageUrl_, closeButtonImageUrl_});
    return images;
}

int64_t AnnouncementNotice::packItemId() const {
    const String act = action();
    if (!act.hasPrefix(kBuyPackAction)) return 0;
    std::string_view rest = act.view().substr(kBuyPackAction.size());
    int64_t id = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), id);  // leading digits, as an integer read
    return id;
}

bool AnnouncementNotice::readyToShow() {
    StoreServices& store = StoreServices::instance();
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    const int64_t favor = player ? player->favorAmount() : 0;
    if (Ref<Array> sold = items()) {
        for (const Value& id : *sold) {
            Ref<ItemBase> item = ItemBase::loadById(id.longLongValue());
            const int64_t cost = item ? item->favorCost() : 0;
            if (cost <= 0 || cost <= favor) continue;
            if (!store.readyForTransaction()) return false;
            break;
        }
    }
    if (const int64_t packId = packItemId(); packId != 0) {
        Ref<ItemBase> pack = ItemBase::loadById(packId);
        const String productId = pack ? pack->productId() : String();
        if (!productId.isEmpty() && !store.isProductValid(productId)) return false;
    }
    return baseReadyToShow();
}

String AnnouncementNotice::text() const {
    const String stored = AnnouncementNoticeBase::text();
    if (stored.isEmpty() || stored.view().find("$localizedPrice") == std::string_view::npos) return stored;
    const int64_t packId = packItemId();
    Ref<ItemBase> pack = packId != 0 ? ItemBase::loadById(packId) : Ref<ItemBase>();
    const String productId = pack ? pack->productId() : String();
    if (productId.isEmpty()) return stored;
    const String price = StoreServices::instance().localizedPrice(productId);
    if (price.isNil()) return stored;
    return stored.stringByReplacingOccurrencesOfString("$localizedPrice", price.view());
}

void StageEventPromoAnnouncementNotice::wasViewed() { StageEventLogManager::logStageEventPromoAction("View", true); }

void StageEventPromoAnnouncementNotice::wasAccepted() { StageEventLogManager::logStageEventPromoAction("Click", false); }
