#pragma once
// A holder of one growing text. Lengths and ranges count UTF-16 units, as the platform
// counts characters.

#include <string>
#include <string_view>

#include "base/platform/foundation/Format.h"

class MutableStringPal : public Object {
public:
    MutableStringPal() = default;
    explicit MutableStringPal(std::string_view text) : text_(text) {}

    static Ref<MutableStringPal> string() { return make<MutableStringPal>(); }
    static Ref<MutableStringPal> stringWithString(const String& text) { return make<MutableStringPal>(text.view()); }
    static Ref<MutableStringPal> stringWithCapacity(int capacity);
    template <class... Args>
    static Ref<MutableStringPal> stringWithFormat(const char* fmt, const Args&... args) {
        return make<MutableStringPal>(format(fmt, args...).view());
    }

    void appendString(std::string_view text) { text_.append(text); }
    template <class... Args>
    void appendFormat(const char* fmt, const Args&... args) {
        text_.append(format(fmt, args...).view());
    }
    // Literal, over the whole text; an empty target changes nothing.
    void replaceOccurrencesOfString(std::string_view target, std::string_view replacement);
    // A range that does not lie inside the text, or cuts a character in two, is logged
    // and changes nothing.
    void replaceCharactersInRangeFrom(int start, int length, std::string_view replacement);

    long long length() const { return static_cast<long long>(mutableString().length()); }
    String mutableString() const { return String(text_); }
    void setMutableString(const String& text) { text_ = text.str(); }
    String debugString() const { return mutableString(); }

private:
    std::string text_;
};
