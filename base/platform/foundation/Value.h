#pragma once
// Value is the C++ form of "id": nil, the null marker, a number that keeps its type
// code (BOOL, int, long long, float, double), a string, or an object reference.

#include <cstdint>
#include <type_traits>

#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/String.h"

class Value {
public:
    enum class Kind : uint8_t { Nil, Null, Number, String, Object };  // from String on: a payload with a reference
    // Type codes of numbers, as the platform reports them ("c" is how BOOL numbers report).
    enum class NumberType : char { None = 0, Bool = 'c', Int = 'i', LongLong = 'q', Float = 'f', Double = 'd' };

    Value() noexcept : kind_(Kind::Nil) { u_.ll = 0; }
    static Value null() noexcept { Value v; v.kind_ = Kind::Null; return v; }

    Value(bool b) noexcept : kind_(Kind::Number), type_(NumberType::Bool) { u_.ll = b ? 1 : 0; }
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>, int> = 0>
    Value(I i) noexcept : kind_(Kind::Number) {
        if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>)) {
            type_ = NumberType::Int;
            u_.ll = static_cast<int32_t>(i);
        } else {
            type_ = NumberType::LongLong;
            u_.ll = static_cast<int64_t>(i);
        }
    }
    Value(float f) noexcept : kind_(Kind::Number), type_(NumberType::Float) { u_.ll = 0; u_.f = f; }
    Value(double d) noexcept : kind_(Kind::Number), type_(NumberType::Double) { u_.d = d; }
    static Value number(NumberType type, int64_t integral, double floating) noexcept;

    Value(const ::String& s) noexcept;
    Value(::String&& s) noexcept;
    Value(const char* s) : Value(::String(s)) {}
    Value(std::string_view s) : Value(::String(s)) {}
    Value(const std::string& s) : Value(::String(s)) {}

    // Like "id", a value does not carry constness: a const object may be stored.
    template <class T, std::enable_if_t<std::is_base_of_v<::Object, T>, int> = 0>
    Value(T* o) noexcept : kind_(o ? Kind::Object : Kind::Nil) {
        u_.o = const_cast<::Object*>(static_cast<const ::Object*>(o));
        if (o) o->retain();
    }
    template <class T, std::enable_if_t<std::is_base_of_v<::Object, T>, int> = 0>
    Value(const Ref<T>& o) noexcept : Value(o.get()) {}
    // Takes over the handle's reference: no count traffic for a value made from a fresh object.
    template <class T, std::enable_if_t<std::is_base_of_v<::Object, T>, int> = 0>
    Value(Ref<T>&& o) noexcept : kind_(o ? Kind::Object : Kind::Nil) {
        u_.o = const_cast<::Object*>(static_cast<const ::Object*>(o.detach()));
    }
    Value(const void*) = delete;  // pointers other than objects have no meaning as a value

    // Only strings and objects hold a reference; the others copy and die without a call.
    Value(const Value& o) noexcept : kind_(o.kind_), type_(o.type_), u_(o.u_) {
        if (kind_ >= Kind::String) retainPayload();
    }
    Value(Value&& o) noexcept : kind_(o.kind_), type_(o.type_), u_(o.u_) { o.kind_ = Kind::Nil; }
    ~Value() {
        if (kind_ >= Kind::String) releasePayload();
    }
    Value& operator=(const Value& o) noexcept { Value(o).swap(*this); return *this; }
    Value& operator=(Value&& o) noexcept { Value(std::move(o)).swap(*this); return *this; }
    void swap(Value& o) noexcept { std::swap(kind_, o.kind_); std::swap(type_, o.type_); std::swap(u_, o.u_); }

    Kind kind() const noexcept { return kind_; }
    bool isNil() const noexcept { return kind_ == Kind::Nil; }
    bool isNull() const noexcept { return kind_ == Kind::Null; }
    bool isNilOrNull() const noexcept { return kind_ <= Kind::Null; }
    bool isNumber() const noexcept { return kind_ == Kind::Number; }
    bool isString() const noexcept { return kind_ == Kind::String; }
    bool isObject() const noexcept { return kind_ == Kind::Object; }
    explicit operator bool() const noexcept { return kind_ != Kind::Nil; }

    // Numbers: the type code, "c", "i", "q", "f" or "d"; 0 for anything else.
    char objCType() const noexcept { return kind_ == Kind::Number ? static_cast<char>(type_) : 0; }
    NumberType numberType() const noexcept { return kind_ == Kind::Number ? type_ : NumberType::None; }
    bool isIntegral() const noexcept { return isNumber() && type_ != NumberType::Float && type_ != NumberType::Double; }

    // Numeric reads: a number converts (floating values truncate and saturate), a
    // string is read as the platform reads text, anything else is 0.
    bool boolValue() const noexcept;
    int intValue() const noexcept;
    long integerValue() const noexcept { return static_cast<long>(longLongValue()); }
    long long longLongValue() const noexcept;
    unsigned long long unsignedLongLongValue() const noexcept;
    float floatValue() const noexcept { return static_cast<float>(doubleValue()); }
    double doubleValue() const noexcept;

    // A copy of a string that no other thread can reach yet (one the caller made and has
    // not handed out, as a parser its names): the count moves without an atomic step.
    // Any other value copies as usual.
    Value copyUnshared() const noexcept;

    // The string itself; nil when this is not a string.
    ::String string() const noexcept;
    const ::String* stringPtr() const noexcept { return kind_ == Kind::String ? reinterpret_cast<const ::String*>(&u_.s) : nullptr; }
    // The string, or a number's description; nil otherwise.
    ::String stringValue() const;

    ::Object* object() const noexcept { return kind_ == Kind::Object ? u_.o : nullptr; }
    template <class T> T* ptr() const noexcept { return dynamic_cast<T*>(object()); }
    template <class T> Ref<T> as() const noexcept { return Ref<T>(ptr<T>()); }

    // Numbers compare by value across kinds; strings by text; objects by isEqual.
    bool isEqual(const Value& o) const noexcept;
    bool operator==(const Value& o) const noexcept { return isEqual(o); }
    uint64_t hash() const noexcept;
    // "(null)" for nil, "<null>" for the null marker, numbers as the platform prints them.
    ::String description() const;

private:
    void retainPayload() const noexcept;
    void releasePayload() noexcept;

    Kind kind_;
    NumberType type_ = NumberType::None;
    union Payload {
        int64_t ll;
        float f;
        double d;
        void* s;  // String's representation, owned
        ::Object* o;
    } u_;
};

template <>
struct std::hash<Value> {
    size_t operator()(const Value& v) const noexcept { return v.hash(); }
};
