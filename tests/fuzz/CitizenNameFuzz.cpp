// Arbitrary bytes as a creature's name, an edit's range and replacement, and a longest
// length: the rename dialog's typing rule and its cut. Every answer is well-formed UTF-8
// without control characters where it must be, an edit that is allowed lands exactly on
// character boundaries, and a cut name is never longer than asked nor split inside a
// character. Nothing may crash or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/platform/foundation/Utf8.h"
#include "vannic/lumora/Citizens/ChangeCitizenNameDialogView.h"

namespace {
bool hasControl(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const char32_t c = utf8Decode(text, i);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return true;
    }
    return false;
}
void check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const size_t location = data[0] | (data[1] << 8), length = data[2], longest = data[3];
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    // The text, then after the first zero byte the replacement.
    const size_t cut = rest.find('\0');
    const String text(rest.substr(0, cut));
    const String replacement(cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1));

    const String clean = ChangeCitizenNameDialogView::withoutControlCharacters(text);
    check(utf8IsValid(clean.view()) && !hasControl(clean.view()));
    const String shortened = ChangeCitizenNameDialogView::cutToUnits(clean, longest);
    check(utf8IsValid(shortened.view()) && shortened.length() <= longest);
    check(clean.view().substr(0, shortened.size()) == shortened.view());
    check(shortened.length() == clean.length() || shortened.length() + 2 > longest);

    String edited;
    if (ChangeCitizenNameDialogView::replaceUnits(text, location, length, replacement, edited)) {
        check(location + length <= text.length());
        check(utf8IsValid(edited.view()));
        check(ChangeCitizenNameDialogView::withoutControlCharacters(edited).length() <= edited.length());
    }
    return 0;
}
