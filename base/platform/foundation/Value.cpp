#include "base/platform/foundation/Value.h"

#include <cmath>
#include <climits>
#include <cstring>

#include "base/platform/foundation/Format.h"

static_assert(sizeof(String) == sizeof(void*), "Value stores a String's representation pointer");

namespace {
template <class I>
I saturate(double d) noexcept {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    return static_cast<I>(d);
}
}  // namespace

Value Value::number(NumberType type, int64_t integral, double floating) noexcept {
    switch (type) {
    case NumberType::Bool: return Value(integral != 0);
    case NumberType::Int: return Value(static_cast<int32_t>(integral));
    case NumberType::LongLong: return Value(static_cast<long long>(integral));
    case NumberType::Float: return Value(static_cast<float>(floating));
    case NumberType::Double: return Value(floating);
    case NumberType::None: break;
    }
    return Value();
}

Value::Value(const ::String& s) noexcept : kind_(s.isNil() ? Kind::Nil : Kind::String) {
    u_.s = nullptr;
    if (!s.isNil()) new (&u_.s) ::String(s);
}

Value::Value(::String&& s) noexcept : kind_(s.isNil() ? Kind::Nil : Kind::String) {
    u_.s = nullptr;
    if (!s.isNil()) new (&u_.s) ::String(std::move(s));
}

void Value::retainPayload() const noexcept {
    if (kind_ == Kind::String) {
        stringPtr()->retainRep();
    } else if (kind_ == Kind::Object) {
        u_.o->retain();
    }
}

void Value::releasePayload() noexcept {
    if (kind_ == Kind::String) reinterpret_cast<::String*>(&u_.s)->~String();
    else if (kind_ == Kind::Object) u_.o->release();
    kind_ = Kind::Nil;
}

Value Value::copyUnshared() const noexcept {
    if (kind_ != Kind::String) return *this;
    Value v;
    v.kind_ = Kind::String;
    v.u_ = u_;
    stringPtr()->retainUnsharedRep();
    return v;
}

bool Value::boolValue() const noexcept {
    if (kind_ == Kind::Number) return (type_ == NumberType::Float || type_ == NumberType::Double) ? doubleValue() != 0.0 : u_.ll != 0;
    if (kind_ == Kind::String) return stringPtr()->boolValue();
    return false;
}

int Value::intValue() const noexcept {
    if (kind_ == Kind::Number) {
        if (type_ == NumberType::Float) return saturate<int>(u_.f);
        if (type_ == NumberType::Double) return saturate<int>(u_.d);
        return static_cast<int>(u_.ll);  // wraps like the platform's narrowing
    }
    if (kind_ == Kind::String) return stringPtr()->intValue();
    return 0;
}

long long Value::longLongValue() const noexcept {
    if (kind_ == Kind::Number) {
        if (type_ == NumberType::Float) return saturate<long long>(u_.f);
        if (type_ == NumberType::Double) return saturate<long long>(u_.d);
        return u_.ll;
    }
    if (kind_ == Kind::String) return stringPtr()->longLongValue();
    return 0;
}

unsigned long long Value::unsignedLongLongValue() const noexcept {
    if (kind_ == Kind::Number && (type_ == NumberType::Float || type_ == NumberType::Double)) {
        double d = doubleValue();
        return d <= 0 || std::isnan(d) ? 0 : saturate<unsigned long long>(d);
    }
    return static_cast<unsigned long long>(longLongValue());
}

double Value::doubleValue() const noexcept {
    if (kind_ == Kind::Number) {
        if (type_ == NumberType::Float) return u_.f;
        if (type_ == NumberType::Double) return u_.d;
        return static_cast<double>(u_.ll);
    }
    if (kind_ == Kind::String) return stringPtr()->doubleValue();
    return 0.0;
}

::String Value::string() const noexcept { return kind_ == Kind::String ? *stringPtr() : ::String(); }

::String Value::stringValue() const {
    if (kind_ == Kind::String) return *stringPtr();
    if (kind_ == Kind::Number) return description();
    return {};
}

bool Value::isEqual(const Value& o) const noexcept {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
    case Kind::Nil:
    case Kind::Null: return true;
    case Kind::String: return *stringPtr() == *o.stringPtr();
    case Kind::Object: return u_.o == o.u_.o || u_.o->isEqual(o.u_.o);
    case Kind::Number:
        if (isIntegral() && o.isIntegral()) return u_.ll == o.u_.ll;
        if (!isIntegral() && !o.isIntegral()) return doubleValue() == o.doubleValue();
        // One integral, one floating: compare exactly, without rounding the integer.
        return static_cast<long double>(isIntegral() ? u_.ll : o.u_.ll) ==
               static_cast<long double>(isIntegral() ? o.doubleValue() : doubleValue());
    }
    return false;
}

uint64_t Value::hash() const noexcept {
    switch (kind_) {
    case Kind::Nil: return 0;
    case Kind::Null: return 0x6e756c6cULL;
    case Kind::String: return stringPtr()->hash();
    case Kind::Object: return u_.o->hash();
    case Kind::Number: {
        // Equal numbers of different kinds must hash alike: integral values hash as integers.
        int64_t i;
        if (isIntegral()) i = u_.ll;
        else {
            double d = doubleValue();
            if (d == std::trunc(d) && d >= -9.2e18 && d <= 9.2e18) i = static_cast<int64_t>(d);
            else {
                uint64_t bits;
                std::memcpy(&bits, &d, sizeof bits);
                return bits * 0x9E3779B97F4A7C15ull;
            }
        }
        return static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    }
    }
    return 0;
}

::String Value::description() const {
    switch (kind_) {
    case Kind::Nil: return "(null)";
    case Kind::Null: return "<null>";
    case Kind::String: return *stringPtr();
    case Kind::Object: return u_.o->description();
    case Kind::Number:
        switch (type_) {
        case NumberType::Float: return format("%0.7g", static_cast<double>(u_.f));
        case NumberType::Double: return format("%0.16g", u_.d);
        case NumberType::Int: return format("%d", static_cast<int>(u_.ll));
        default: return format("%lld", static_cast<long long>(u_.ll));
        }
    }
    return {};
}
