#include "base/PAL/MutableStringPal.h"

#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Utf8.h"

namespace {

// The byte offset of a UTF-16 position; false when it lies past the end or inside a
// surrogate pair.
bool byteOffsetOfUnit(std::string_view text, size_t unit, size_t& offset) {
    size_t units = 0;
    size_t i = 0;
    while (units < unit && i < text.size()) units += utf8Decode(text, i) >= 0x10000 ? 2 : 1;
    offset = i;
    return units == unit;
}

}  // namespace

Ref<MutableStringPal> MutableStringPal::stringWithCapacity(int capacity) {
    auto s = make<MutableStringPal>();
    if (capacity > 0) s->text_.reserve(static_cast<size_t>(capacity));
    return s;
}

void MutableStringPal::replaceOccurrencesOfString(std::string_view target, std::string_view replacement) {
    text_ = mutableString().stringByReplacingOccurrencesOfString(target, replacement).str();
}

void MutableStringPal::replaceCharactersInRangeFrom(int start, int length, std::string_view replacement) {
    size_t from = 0, to = 0;
    if (start < 0 || length < 0 || !byteOffsetOfUnit(text_, static_cast<size_t>(start), from) ||
        !byteOffsetOfUnit(text_, static_cast<size_t>(start) + static_cast<size_t>(length), to)) {
        LOG_DIAG("MutableStringPal: range %d+%d is not inside a text of %lld units", start, length, this->length());
        return;
    }
    text_.replace(from, to - from, replacement);
}
