#pragma once
// What the client tests read back: files, the server's records and pixels of written frames.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/Color.h"
#include "tests/test_support/PngFile.h"

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// How often the text holds the part, not overlapping.
inline size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

inline size_t countContaining(const std::vector<std::string>& records, const std::string& part) {
    return static_cast<size_t>(
        std::count_if(records.begin(), records.end(), [&](const std::string& r) { return r.find(part) != std::string::npos; }));
}

// Transparent outside the picture.
inline Color pixelAt(const PngPicture& picture, glm::vec2 at) {
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return Color(0, 0, 0, 0);
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
    return Color(p[0], p[1], p[2], p[3]);
}

inline std::string describe(Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// The sample world's camera home (grid units) and its board of 15 x 15 units with both
// expansions.
inline const glm::vec3 kSampleHome(4, 0, 4);
