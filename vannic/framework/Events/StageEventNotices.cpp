#include "vannic/framework/Events/StageEventNotices.h"

#include "vannic/framework/Events/StageEventManager.h"
#include "vannic/framework/Logging/StageEventLogManager.h"
#include "vannic/framework/Shell/ClassFactory.h"

DEFINE_CLASS(StageEventNotice)
DEFINE_CLASS(StageEventCompletionNotice)
DEFINE_CLASS(StageEventAutoStartMandatoryNotice)

bool StageEventNotice::readyToShow() {
    if (auto* service = dynamic_cast<StageEventManager*>(ClassFactory::instance().objectWithName("StageEventProtocol").get())) {
        const Ref<StageEvent> event = service->getActiveStageEvent();
        if (!event) return false;
        const Ref<StageEventUser> run = service->getUserStageEventActivated();
        if (run && run->eventId() == event->id() && run->isComplete()) return false;
    }
    return ActiveNotice::readyToShow();
}

Ref<StageEventCompletionNotice> StageEventCompletionNotice::initWithDictionary(const Ref<Dictionary>& params) {
    Ref<StageEventCompletionNotice> notice = make<StageEventCompletionNotice>();
    notice->setParams(params);
    return notice;
}

void StageEventAutoStartMandatoryNotice::wasViewed() { StageEventLogManager::logStageEventAutoStartView(); }
