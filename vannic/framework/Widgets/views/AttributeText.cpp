#include "vannic/framework/Widgets/views/AttributeText.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace Views {

int leadingInt(const std::string& text, size_t from, size_t* end) {
    const char* start = text.c_str() + from;
    char* stop = nullptr;
    const long value = std::strtol(start, &stop, 10);
    if (end) *end = from + static_cast<size_t>(stop - start);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double leadingDouble(const std::string& text, size_t from, size_t* end) {
    const char* start = text.c_str() + from;
    char* stop = nullptr;
    const double value = std::strtod(start, &stop);
    if (end) *end = from + static_cast<size_t>(stop - start);
    return value;
}

int truncated(double value) {
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

Margin parseMargin(const std::string& text) {
    int values[4] = {};
    readList(text, 4, [&](size_t i, size_t at) {
        size_t end = at;
        values[i] = leadingInt(text, at, &end);
        return end;
    });
    return {values[0], values[1], values[2], values[3]};
}

Point parseOffset(const std::string& text) {
    double values[2] = {};
    readList(text, 2, [&](size_t i, size_t at) {
        size_t end = at;
        values[i] = static_cast<float>(leadingDouble(text, at, &end));
        return end;
    });
    return {truncated(values[0]), truncated(values[1])};
}

const std::string* find(const Core::AttributeMap& attributes, const char* key) {
    auto it = attributes.find(key);
    return it == attributes.end() ? nullptr : &it->second;
}

const std::string* find(const Core::AttributeMap& attributes, const std::string& key) { return find(attributes, key.c_str()); }

}  // namespace Views
