#include "vannic/framework/Notices/Notices.h"

#include "vannic/framework/Notices/DynamicDialogs.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Notices/NoticeServices.h"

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
    // The views, so interface files and notice queues can name them.
    registerClass<NoticeServices>();
    registerClass<MandatoryDialogView>();
    registerClass<AnnouncementDialogView>();
    registerClass<ActiveNoticeItemView>();
    registerClass<DailyBonusView>();
    registerClass<DynamicDialogViewBase>();
    registerClass<DynamicItemDialogViewBase>();
    registerClass<CreatureDynamicItemDialogView>();
    registerClass<DynamicItemDialogView>();
    registerClass<CongratsDialogView>();
    registerClass<NewPromoDialogView>();
    registerClass<CreatureSaleDialogView>();
    registerClass<CreatureDynamicDialogView>();
    registerClass<DynamicDialogView>();
}
