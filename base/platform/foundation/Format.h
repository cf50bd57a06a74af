#pragma once
// printf-style formatting with the platform's %@ (an object's or value's description).
// Arguments are converted to a small tagged form first, so a conversion that does not
// match its argument is converted, never undefined behaviour.

#include <string>
#include <string_view>
#include <type_traits>

#include "base/platform/foundation/Value.h"

struct FormatArg {
    enum class Kind { Signed, Unsigned, Floating, Text, Value, Pointer };
    Kind kind;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    std::string_view text;
    bool nilText = false;
    const ::Value* value = nullptr;
    const void* pointer = nullptr;

    FormatArg(bool b) : kind(Kind::Signed), i(b) {}
    FormatArg(char c) : kind(Kind::Signed), i(c) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>, int> = 0>
    FormatArg(I v) : kind(std::is_signed_v<I> ? Kind::Signed : Kind::Unsigned), i(static_cast<long long>(v)), u(static_cast<unsigned long long>(v)) {}
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    FormatArg(E e) : FormatArg(static_cast<std::underlying_type_t<E>>(e)) {}
    FormatArg(double v) : kind(Kind::Floating), d(v) {}
    FormatArg(const char* s) : kind(Kind::Text), text(s ? std::string_view(s) : std::string_view()), nilText(!s) {}
    FormatArg(std::string_view s) : kind(Kind::Text), text(s) {}
    FormatArg(const std::string& s) : kind(Kind::Text), text(s) {}
    FormatArg(const ::String& s) : kind(Kind::Text), text(s.view()), nilText(s.isNil()) {}
    FormatArg(const ::Value& v) : kind(Kind::Value), value(&v) {}
    FormatArg(const ::Object* o) : kind(Kind::Pointer), pointer(o) {}
    template <class T>
    FormatArg(const Ref<T>& r) : kind(Kind::Pointer), pointer(static_cast<const ::Object*>(r.get())) {}
    FormatArg(const void* p) : kind(Kind::Pointer), pointer(p) {}
};

std::string formatToStd(const char* fmt, const FormatArg* args, size_t count);

template <class... Args>
String format(const char* fmt, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return String(formatToStd(fmt, list, sizeof...(Args)));
}
