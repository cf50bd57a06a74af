#include "vannic/framework/Scene/TextureAtlasCoordinates.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

std::vector<std::string_view> nonBlankLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Up to four finite numbers separated by blanks; fewer when a field is not a number.
int readNumbers(std::string_view line, double (&out)[4]) {
    int n = 0;
    size_t i = 0;
    while (n < 4) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string_view::npos) break;
        size_t end = line.find_first_of(" \t", i);
        if (end == std::string_view::npos) end = line.size();
        const std::string field(line.substr(i, end - i));
        char* stop = nullptr;
        const double value = std::strtod(field.c_str(), &stop);
        if (stop == field.c_str() || *stop != '\0' || !std::isfinite(value)) break;
        out[n++] = value;
        i = end;
    }
    return n;
}

}  // namespace

TextureAtlasCoordinates parseTextureAtlasCoordinates(std::string_view text) {
    TextureAtlasCoordinates entries;
    const std::vector<std::string_view> lines = nonBlankLines(text);
    if (lines.empty()) return entries;
    const long count = std::strtol(std::string(lines[0]).c_str(), nullptr, 10);
    for (long i = 0; i < count; ++i) {
        const size_t nameLine = 1 + 2 * static_cast<size_t>(i);
        if (nameLine + 1 >= lines.size()) break;
        double v[4];
        if (readNumbers(lines[nameLine + 1], v) < 4) break;
        // The file measures y from the top; the table from the bottom.
        entries.push_back({String(lines[nameLine]), makeRect(v[0], 1 - (v[1] + v[3]), v[2], v[3])});
    }
    return entries;
}
