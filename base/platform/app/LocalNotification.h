#pragma once
// A local notification: what the application leaves to be shown at a moment while it is
// not in front. Answers its fields by key ("alertBody", "userInfo", ...), and archives
// with every field, so a scheduled or queued one survives a restart.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/KeyedArchiver.h"

#define LOCAL_NOTIFICATION_FIELDS(F)                                  \
    F(double, fireDate, setFireDate) /* client time */                \
    F(String, timeZone, setTimeZone)                                  \
    F(String, alertBody, setAlertBody)                                \
    F(String, alertAction, setAlertAction)                            \
    F(String, soundName, setSoundName) /* empty: silent */            \
    F(int64_t, applicationIconBadgeNumber, setApplicationIconBadgeNumber) \
    F(Ref<Dictionary>, userInfo, setUserInfo)

class LocalNotification : public Object, public Coding {
    DECLARE_MODEL(LocalNotification, Object, LOCAL_NOTIFICATION_FIELDS)
public:
    // The sound name that asks for the desktop's own notification sound.
    static constexpr const char* kDefaultSoundName = "UILocalNotificationDefaultSoundName";

    bool isEqual(const Object* other) const override;
    size_t hash() const override;
    String description() const override;

    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(KeyedUnarchiver& coder) override;
};
