#include "vannic/framework/Notices/Notices.h"

void registerNoticeClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<MandatoryNotice>();
    models.registerClass<OptionalNotice>();
    models.registerClass<SaleNotice>();
    models.registerClass<GiftSaleNotice>();
    models.registerClass<AnnouncementNotice>();
    models.registerClass<LimitedTimeItemNoticeBase>();
    models.registerClass<ActiveNotice>();
    models.registerClass<GachaEventNotice>();
    models.registerClass<DynamicItemNotice>();
    models.registerClass<CongratsNotice>();
    models.registerClass<NewPromoNotice>();
    models.registerClass<CreatureSaleNotice>();
    // Known by name for kind tests, never made from a "type".
    registerClass<DisplayNotice>();
    registerClass<AnnouncementNoticeBase>();
    registerClass<DynamicNoticeBase>();
    registerClass<StageEventPromoAnnouncementNotice>();
    registerClass<WorldEventNotice>();
    registerClass<StageEventBoostNotice>();
    registerClass<DynamicAnnouncement>();
    registerClass<LimitedTimeItemNotice>();
}
