#pragma once
// What the dialog manager's actions ask of the quests and the promotions, which stand above
// the toolkit. The game installs its own objects at start-up (SingletonSlot<...>::install);
// until then nothing happens, as when the receiver is missing.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class QuestServices : public Object {
    DECLARE_CLASS(QuestServices, Object)
    DECLARE_SINGLETON(QuestServices)
public:
    QuestServices() = default;
    // Pays coins toward a spend-cash task of a quest.
    virtual void spendCash(int32_t amount, int32_t questId, int32_t taskIndex) {}
    // Hands stored items in to a task; the item is nil when the id names none.
    virtual void spendItem(const Ref<Object>& item, int32_t questId, int32_t taskIndex) {}
    // Completes the push-notification tasks.
    virtual void enabledPushNotification() {}
};

class PromotionServices : public Object {
    DECLARE_CLASS(PromotionServices, Object)
    DECLARE_SINGLETON(PromotionServices)
public:
    PromotionServices() = default;
    // The product page of another application, or its install URL; either URL may be nil.
    virtual void goToAppleAppId(int32_t appId, const String& installUrl, const String& fallbackInstallUrl) {}
};
