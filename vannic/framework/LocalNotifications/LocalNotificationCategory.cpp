#include "vannic/framework/LocalNotifications/LocalNotificationCategory.h"

#include <cmath>
#include <ctime>

#include "base/platform/app/LocalNotificationCenter.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Date.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace LocalNotificationCategory {
namespace {
// The fire date's hour in the local zone; 24 when there is none.
int localHour(double fireDate) {
    const time_t t = static_cast<time_t>(std::floor(fireDate + kAbsoluteTimeIntervalSince1970));
    std::tm parts{};
    if (!localtime_r(&t, &parts)) return 24;
    return parts.tm_hour;
}

String localZoneName() {
    tzset();
    return String(tzname[0] ? tzname[0] : "");
}

String nameOf(const LocalNotification& n) {
    const Ref<Dictionary> info = n.userInfo();
    return info ? info->objectForKey("name").string() : String();
}
}  // namespace

Ref<LocalNotification> localNotificationWithTimeInterval(int32_t seconds, const String& alertBody, const String& alertAction,
                                                         const String& sound, int32_t badgeNumber, const Ref<Dictionary>& userInfo) {
    Ref<LocalNotification> n = make<LocalNotification>();
    n->setFireDate(Clock::current()->now() + seconds);
    n->setTimeZone(localZoneName());
    n->setAlertBody(alertBody);
    n->setAlertAction(alertAction);
    n->setUserInfo(userInfo);
    n->setApplicationIconBadgeNumber(badgeNumber);
    const int hour = localHour(n->fireDate());
    if (hour > 8 && hour <= 23) n->setSoundName(sound.isEmpty() ? String(LocalNotification::kDefaultSoundName) : sound);
    return n;
}

bool isCloseToFireDate(const LocalNotification& notification, const LocalNotification& other) {
    const Value least = GameContextBase::instance().appConstantForKey("localNotificationFireDateIntervalInSeconds");
    const long long apart = static_cast<long long>(notification.fireDate() - other.fireDate());
    return std::llabs(apart) <= least.longLongValue();
}

bool hasSameNameAs(const LocalNotification& notification, const LocalNotification& other) {
    const String name = nameOf(notification);
    // An empty name is no name: two unnamed notifications are not the same one.
    return !name.isEmpty() && name == nameOf(other);
}

bool isExpired(const LocalNotification& notification) {
    return static_cast<long long>(notification.fireDate() - Clock::current()->now()) < 1;
}

bool isSchedulable(const LocalNotification& notification) {
    const Ref<Array> scheduled = LocalNotificationCenter::instance().scheduledLocalNotifications();
    for (const Value& entry : *scheduled) {
        const LocalNotification* other = entry.ptr<LocalNotification>();
        if (!other) continue;
        if (other->isEqual(&notification) || isCloseToFireDate(notification, *other) || hasSameNameAs(notification, *other))
            return false;
    }
    return true;
}

String trackingName(const LocalNotification& notification) {
    const String name = nameOf(notification);
    return name.isEmpty() ? notification.alertBody() : name;
}
}  // namespace LocalNotificationCategory
