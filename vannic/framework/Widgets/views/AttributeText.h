#pragma once
// Reading the numbers and lists of layout attribute texts the way the C library's scanf
// family reads them, without its overflows.

#include <string>

#include "vannic/framework/Widgets/core/Archivable.h"
#include "vannic/framework/Widgets/views/View.h"

namespace Views {

// The leading decimal integer after blanks, held to the int range; 0 when there is none.
// `end` gets the first character not read.
int leadingInt(const std::string& text, size_t from = 0, size_t* end = nullptr);
double leadingDouble(const std::string& text, size_t from = 0, size_t* end = nullptr);
// Toward zero, held to the int range; 0 for what is not a number.
int truncated(double value);

// Numbers separated by a comma and optional blanks, as "%d, %d, ..." reads them: reading
// stops at the first number that is missing or not followed by a comma. `read` reads one
// number from a position and answers where it stopped.
template <class Read>
void readList(const std::string& text, size_t count, Read read) {
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t end = read(i, at);
        if (end == at || end >= text.size() || text[end] != ',') return;
        at = end + 1;
    }
}

// "%d, %d, %d, %d" as left, top, right, bottom; missing numbers are 0.
Margin parseMargin(const std::string& text);
// "%f, %f", each truncated toward zero; missing numbers are 0.
Point parseOffset(const std::string& text);

const std::string* find(const Core::AttributeMap& attributes, const char* key);
const std::string* find(const Core::AttributeMap& attributes, const std::string& key);

}  // namespace Views
