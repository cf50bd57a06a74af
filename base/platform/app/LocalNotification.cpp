#include "base/platform/app/LocalNotification.h"

#include "base/platform/foundation/Format.h"

DEFINE_CLASS(LocalNotification)

bool LocalNotification::isEqual(const Object* other) const {
    const auto* n = dynamic_cast<const LocalNotification*>(other);
    if (!n) return false;
    if (n == this) return true;
    const bool sameInfo = (!userInfo_ && !n->userInfo_) ||
                          (userInfo_ && n->userInfo_ && Value(userInfo_).isEqual(Value(n->userInfo_)));
    return fireDate_ == n->fireDate_ && timeZone_ == n->timeZone_ && alertBody_ == n->alertBody_ &&
           alertAction_ == n->alertAction_ && soundName_ == n->soundName_ &&
           applicationIconBadgeNumber_ == n->applicationIconBadgeNumber_ && sameInfo;
}

size_t LocalNotification::hash() const { return std::hash<double>()(fireDate_) ^ Value(alertBody_).hash(); }

String LocalNotification::description() const {
    return format("<LocalNotification fire %.3f body \"%@\" info %@>", fireDate_, Value(alertBody_), Value(userInfo_));
}

void LocalNotification::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeDouble(fireDate_, "fireDate");
    coder.encodeString(timeZone_, "timeZone");
    coder.encodeString(alertBody_, "alertBody");
    coder.encodeString(alertAction_, "alertAction");
    coder.encodeString(soundName_, "soundName");
    coder.encodeInt64(applicationIconBadgeNumber_, "applicationIconBadgeNumber");
    coder.encodeObject(Value(userInfo_), "userInfo");
}

bool LocalNotification::initWithCoder(KeyedUnarchiver& coder) {
    const Value info = coder.decodeObject("userInfo");
    // Only a dictionary or nothing: anything else is not a notification we wrote.
    if (!info.isNil() && !info.ptr<Dictionary>()) return false;
    fireDate_ = coder.decodeDouble("fireDate");
    timeZone_ = coder.decodeString("timeZone");
    alertBody_ = coder.decodeString("alertBody");
    alertAction_ = coder.decodeString("alertAction");
    soundName_ = coder.decodeString("soundName");
    applicationIconBadgeNumber_ = coder.decodeInt64("applicationIconBadgeNumber");
    userInfo_ = info.as<Dictionary>();
    return true;
}
