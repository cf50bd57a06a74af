#include "base/platform/foundation/Date.h"

#include <cmath>
#include <ctime>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Format.h"

DEFINE_CLASS_NAMED(Date, "NSDate")

Ref<Date> Date::date() { return make<Date>(Clock::current()->now()); }

Ref<Date> Date::dateWithTimeIntervalSinceNow(double dt) { return make<Date>(Clock::current()->now() + dt); }

double Date::timeIntervalSinceNow() const { return t_ - Clock::current()->now(); }

bool Date::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const Date*>(other);
    return o && o->t_ == t_;
}

size_t Date::hash() const { return static_cast<size_t>(static_cast<long long>(t_)); }

String Date::description() const {
    time_t seconds = static_cast<time_t>(std::floor(timeIntervalSince1970()));
    tm parts;
    gmtime_r(&seconds, &parts);
    return format("%04d-%02d-%02d %02d:%02d:%02d +0000", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec);
}
