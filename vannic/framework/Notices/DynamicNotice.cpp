#include "vannic/framework/Notices/DynamicNotice.h"

#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(DynamicNoticeBase)
BEGIN_METHODS(DynamicItemNotice)
METHOD("item", &DynamicItemNotice::item)
END_METHODS
DEFINE_CLASS(NewPromoNotice)
DEFINE_CLASS(CreatureSaleNotice)
DEFINE_CLASS(CongratsNotice)
DEFINE_CLASS(DynamicAnnouncement)

Ref<ItemBase> DynamicItemNotice::item() const { return ItemBase::loadById(itemId_); }

bool NewPromoNotice::readyToShow() {
    const int32_t now = GameContextBase::instance().now();
    const int32_t end = endTime();
    if (startTime_ > 0 && startTime_ < now && end > 0 && now < end) return true;
    return baseReadyToShow();
}
