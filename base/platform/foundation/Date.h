#pragma once
// A point in time: seconds since 2001-01-01 00:00:00 UTC, the platform's reference date.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Clock.h"

inline constexpr double kAbsoluteTimeIntervalSince1970 = 978307200.0;

class Date : public Object {
    DECLARE_CLASS(Date, Object)
public:
    explicit Date(double sinceReferenceDate = 0) : t_(sinceReferenceDate) {}
    static Ref<Date> date();  // now, by the current clock
    static Ref<Date> dateWithTimeIntervalSinceReferenceDate(double t) { return make<Date>(t); }
    static Ref<Date> dateWithTimeIntervalSince1970(double t) { return make<Date>(t - kAbsoluteTimeIntervalSince1970); }
    static Ref<Date> dateWithTimeIntervalSinceNow(double dt);

    double timeIntervalSinceReferenceDate() const { return t_; }
    double timeIntervalSince1970() const { return t_ + kAbsoluteTimeIntervalSince1970; }
    double timeIntervalSinceDate(const Date& other) const { return t_ - other.t_; }
    double timeIntervalSinceNow() const;
    int compare(const Date& other) const { return t_ < other.t_ ? -1 : (t_ > other.t_ ? 1 : 0); }

    bool isEqual(const Object* other) const override;
    size_t hash() const override;
    String description() const override;  // "2001-01-01 00:00:00 +0000"
    Ref<Object> copyWithZone() const override { return Ref<Object>(const_cast<Date*>(this)); }

private:
    double t_;
};
