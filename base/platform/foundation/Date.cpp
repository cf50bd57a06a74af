#include "base/platform/foundation/Date.h"

#include <cmath>
#include <cstdint>
#include <cstring>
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

// The time's bits: any double (a NaN or 1e300 from an archive included) hashes without
// a conversion to an integer; equal times hash alike, 0 and -0 too.
size_t Date::hash() const {
    double t = t_ == 0 ? 0.0 : t_;
    uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    return static_cast<size_t>(bits * 0x9E3779B97F4A7C15ull);
}

String Date::description() const {
    // Beyond the years a calendar date can show (or not a number): the seconds themselves.
    constexpr double kCalendarLimit = 1e15;
    double since1970 = std::floor(timeIntervalSince1970());
    tm parts;
    time_t seconds = std::fabs(since1970) < kCalendarLimit ? static_cast<time_t>(since1970) : 0;
    if (!(std::fabs(since1970) < kCalendarLimit) || !gmtime_r(&seconds, &parts))
        return format("%g seconds since 2001-01-01 00:00:00 +0000", t_);
    return format("%04d-%02d-%02d %02d:%02d:%02d +0000", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec);
}
