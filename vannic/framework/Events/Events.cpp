#include "vannic/framework/Events/Events.h"

void registerEventClasses() {
    registerStageEventRecordClasses();
    registerWorldEventRecordClasses();
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<StageEventNotice>();
    models.registerClass<StageEventCompletionNotice>();
    models.registerClass<StageEventAutoStartMandatoryNotice>();
    registerClass<StageEventManager>();
    registerClass<WorldEventManagerBase>();
    registerWorldEventDialogClasses();
    registerContestClasses();
    registerSpinWheelClasses();
    registerClass<WheelOfFortuneDialogView>();
    registerClass<StageEventBoostController>();
    registerClass<StageEventLocalNotificationProvider>();
    registerClass<StageEventPrizeView>();
    registerClass<StageEventProgressBarView>();
    registerClass<StageEventStartDialogView>();
    registerClass<StageEventProgressDialogView>();
    registerClass<StageEventCompleteDialogView>();
}
