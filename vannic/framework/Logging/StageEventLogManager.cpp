#include "vannic/framework/Logging/StageEventLogManager.h"

#include "base/Q7Log/Q7LogCore.h"
#include "base/Q7Log/Q7LogTrackers.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(StageEventLogManager)

namespace {
Ref<Object> stageEventService() { return ClassFactory::instance().objectWithName("StageEventProtocol"); }

// What the object answers to the operation; nil when there is no object or no such
// operation.
Value ask(const Ref<Object>& object, std::string_view selector, std::initializer_list<Value> args = {}) {
    if (!object || !respondsToSelector(object.get(), selector)) return Value();
    return performSelector(object.get(), selector, args);
}

Ref<Object> activeStageEvent() { return ask(stageEventService(), "getActiveStageEvent").as<Object>(); }
Ref<Object> playersStageEvent() { return ask(stageEventService(), "getUserStageEventActivated").as<Object>(); }
}  // namespace

void StageEventLogManager::setupQ7LogStageEventTrackers() {
    Q7LogCore::registerTracker(make<Q7LogStageEventTracker>(), kEventCategory);
    Q7LogCore::registerTracker(make<Q7LogStageEventTracker>(), kFunnelCategory);
}

void StageEventLogManager::logStageEventCat(const String& category, const String& feature, const String& location,
                                            const String& focus, const String& action, int64_t targetId, int64_t amount,
                                            bool isFunnelStart) {
    Ref<Q7LogStageEventTrackData> record = Q7LogCore::trackDatawithCategory<Q7LogStageEventTrackData>(category);
    if (!record) return;
    record->setFeature(feature);
    record->setLocation(location);
    record->setFocus(focus);
    record->setAction(action);
    record->setTargetId(targetId);
    record->setAmount(amount);
    record->setIsFunnelStart(isFunnelStart);
    record->setSource(getSource());
    record->setEventId(getStageEventEventId());
    record->setStageId(getStageEventStageId());
    record->setDaysRemaining(getStageEventDaysRemaining());
    record->setAutoActivated(getStageEventAutoActivated());
    record->send();
}

int64_t StageEventLogManager::getStageEventEventId() { return ask(activeStageEvent(), "id").intValue(); }

int64_t StageEventLogManager::getStageEventStageId() {
    const int32_t dayIndex = ask(playersStageEvent(), "dayIndex").intValue();
    return ask(activeStageEvent(), "dayId:", {Value(dayIndex)}).intValue();
}

// Whole days left, counting the present one: truncated toward zero, plus one.
int64_t StageEventLogManager::getStageEventDaysRemaining() {
    const int32_t endTime = ask(stageEventService(), "eventEndTime").intValue();
    const int32_t left = static_cast<int32_t>(static_cast<uint32_t>(endTime) - static_cast<uint32_t>(GameContextBase::instance().now()));
    return left / kSecondsPerDay + 1;
}

bool StageEventLogManager::getStageEventAutoActivated() { return ask(playersStageEvent(), "isAutoActivated").boolValue(); }

// ---- shortcuts ----

void StageEventLogManager::logStageEventLocation(const String& location, const String& focus, const String& action,
                                                 int64_t targetId, int64_t amount) {
    logStageEventCat(kEventCategory, "stage", location, focus, action, targetId, amount, false);
}

void StageEventLogManager::logStageEventFunnelLocation(const String& location, const String& focus, const String& action,
                                                       int64_t targetId, int64_t amount, bool isFunnelStart) {
    logStageEventCat(kFunnelCategory, "stage", location, focus, action, targetId, amount, isFunnelStart);
}

void StageEventLogManager::logStageEventPromoAction(const String& action, bool isFunnelStart) {
    logStageEventFunnelLocation("event_promo", "", action, 0, 0, isFunnelStart);
}

void StageEventLogManager::logStageEventActivationAction(const String& action, bool isFunnelStart) {
    logStageEventFunnelLocation("start_dialog", "", action, 0, 0, isFunnelStart);
}

void StageEventLogManager::logStageEventAutoStartView() { logStageEventLocation("auto_start_dialog", "", "View", 0, 0); }

void StageEventLogManager::logStageEventMiniTutorialView() { logStageEventLocation("mini_tutorial", "", "View", 0, 0); }

void StageEventLogManager::logStageEventMainMenuFocus(const String& focus, const String& action, int64_t itemId, int64_t cost) {
    logStageEventLocation("main_menu", focus, action, itemId, cost);
}

void StageEventLogManager::logStageEventMainMenuView() { logStageEventLocation("main_menu", "", "View", 0, 0); }

void StageEventLogManager::logStageEventMainMenuFocus(const String& focus, const String& action) {
    logStageEventLocation("main_menu", focus, action, 0, 0);
}

void StageEventLogManager::logStageEventMainMenuFocusCost(const String& focus, int64_t cost) {
    logStageEventLocation("main_menu", focus, "Confirm", 0, cost);
}

void StageEventLogManager::logStageEventMainMenuAction(const String& action, int64_t itemId) {
    logStageEventLocation("main_menu", "", action, itemId, 0);
}

void StageEventLogManager::logStageEventBoostAction(const String& action) { logStageEventLocation("boost", "", action, 0, 0); }

void StageEventLogManager::logStageEventBoostAction(const String& action, int64_t amount) {
    logStageEventLocation("boost", "", action, 0, amount);
}

void StageEventLogManager::logStageEventFinalOfferAction(const String& action) {
    logStageEventLocation("final_offer", "", action, 0, 0);
}

void StageEventLogManager::logStageEventFinalOfferAction(const String& action, int64_t cost) {
    logStageEventLocation("final_offer", "", action, 0, cost);
}
