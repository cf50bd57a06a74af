#pragma once
// One candidate local notification, made by a provider for one scheduling run.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"

class LocalNotificationProviderProtocol;

class LocalNotificationConfig : public Object {
    DECLARE_CLASS(LocalNotificationConfig, Object)
public:
    LocalNotificationConfig() = default;
    explicit LocalNotificationConfig(LocalNotificationProviderProtocol* maker) : provider(maker) {}

    int32_t timeInSeconds = 0;  // from the moment of scheduling to the fire date
    float priority = 200.0f;    // the lower value wins its hour
    String name;                // the manager's queue key
    String alertBody;
    String alertAction;
    String sound;  // empty: the desktop's own sound
    Ref<Dictionary> userInfo;
    int32_t badgeNumber = 0;
    bool shouldSync = false;  // YES: into the manager's kept queue; NO: scheduled at once
    LocalNotificationProviderProtocol* provider = nullptr;  // not owned; breaks priority ties
};
