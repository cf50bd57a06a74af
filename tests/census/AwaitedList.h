#pragma once
// A census's awaited list: a finding a line, named as the census names it, then the tag of
// the issue that mends it and why; blank lines and lines starting "#" are comments.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct Awaited {
    std::string name, tag;
    size_t line;  // from 1, for messages
};

inline std::vector<Awaited> readAwaited(const std::filesystem::path& file) {
    std::vector<Awaited> out;
    std::ifstream in(file);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line);
        Awaited a{{}, {}, number};
        if (!(words >> a.name) || a.name[0] == '#') continue;
        words >> a.tag;
        out.push_back(a);
    }
    return out;
}
