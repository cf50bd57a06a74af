#include <clocale>
#include <cwctype>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/String.h"
#include "base/platform/foundation/Utf8.h"

namespace {

// Unicode's simple upper-case mapping, from the C library's UTF-8 locale; ASCII only
// when that locale is missing. The process locale is never touched.
char32_t upperCodePoint(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return utf8 ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8)) : c;
}

// White space and line breaks as the platform's trimming set has them: the Z categories,
// tab to carriage return, and next line.
bool isTrimmedSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

String String::capFirstLetter() const {
    if (isEmpty()) return *this;
    std::string_view s = view();
    size_t rest = 0;
    const char32_t first = utf8Decode(s, rest);
    const char32_t upper = upperCodePoint(first);
    if (upper == first) return *this;
    std::string out;
    utf8Append(out, upper);
    out.append(s.substr(rest));
    return String(out);
}

int String::compareAsInteger(const String& other) const {
    const int a = intValue(), b = other.intValue();
    return a < b ? -1 : (a > b ? 1 : 0);
}

String String::trim() const {
    if (isNil()) return {};
    std::string_view s = view();
    size_t begin = 0;
    while (begin < s.size()) {
        size_t next = begin;
        if (!isTrimmedSpace(utf8Decode(s, next))) break;
        begin = next;
    }
    size_t end = s.size();
    while (end > begin) {
        size_t start = end - 1;  // back to the lead byte of the last code point
        while (start > begin && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
        size_t after = start;
        const char32_t c = utf8Decode(s, after);
        if (after != end || !isTrimmedSpace(c)) break;
        end = start;
    }
    return begin == 0 && end == s.size() ? *this : String(s.substr(begin, end - begin));
}

long String::indexOf(std::string_view needle) const {
    if (needle.empty()) return 0;
    size_t at = view().find(needle);
    if (at == std::string_view::npos) return -1;
    return static_cast<long>(String(view().substr(0, at)).length());
}

String String::constructString(const String& templateText, const Dictionary* map) {
    if (templateText.isNil() || !map) return templateText;
    String out = templateText;
    for (const auto& e : *map) {
        // Numbers stand in as their text; anything else has no text to put in.
        String key = e.key.stringValue();
        String value = e.value.stringValue();
        if (key.isNil() || value.isNil()) {
            LOG_DIAG("constructString: %@ = %@ is not text; left out", e.key, e.value);
            continue;
        }
        out = out.stringByReplacingOccurrencesOfString(key, value);
    }
    return out;
}

String String::valueOf(long value) { return format("%ld", value); }

Ref<Data> String::utf8Data() const { return isNil() ? Ref<Data>() : Data::withString(view()); }

String String::secondaryJsonDecode() const {
    if (isNil()) return {};
    std::string text =
        stringByReplacingOccurrencesOfString("\\u003B", ";").stringByReplacingOccurrencesOfString("/u003B", "u003B").str();
    // A quote written as slash, backslash, quote stays a quote; every other one was a double quote.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\'' && !(i >= 2 && text[i - 2] == '/' && text[i - 1] == '\\')) text[i] = '"';
    return String(text).stringByReplacingOccurrencesOfString("/\\'", "'");
}

String String::stringByCamelCaseAppendingString(const String& other) const {
    if (isNil() || other.isEmpty()) return *this;
    return stringByAppendingString(other.capFirstLetter());
}
