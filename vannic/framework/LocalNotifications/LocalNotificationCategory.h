#pragma once
// What the manager asks of a platform local notification: its factory, and whether one
// may be scheduled beside those the application has scheduled already.

#include <cstdint>

#include "base/platform/app/LocalNotification.h"

namespace LocalNotificationCategory {
// Fires the seconds from now in the local zone. Fire hours up to 08 o'clock are silent;
// later ones take the sound, or the desktop's own when none is given.
Ref<LocalNotification> localNotificationWithTimeInterval(int32_t seconds, const String& alertBody, const String& alertAction,
                                                         const String& sound, int32_t badgeNumber, const Ref<Dictionary>& userInfo);
// Within the server's least distance (whole seconds, inclusive) of the other's fire date.
bool isCloseToFireDate(const LocalNotification& notification, const LocalNotification& other);
// Both carry the same user-info "name"; one without a name matches nothing.
bool hasSameNameAs(const LocalNotification& notification, const LocalNotification& other);
// Less than one whole second ahead.
bool isExpired(const LocalNotification& notification);
// Not equal, close to or same-named as any notification the application has scheduled.
bool isSchedulable(const LocalNotification& notification);
// The name its server fire time is kept under: user-info "name", else the alert body.
String trackingName(const LocalNotification& notification);
}  // namespace LocalNotificationCategory
