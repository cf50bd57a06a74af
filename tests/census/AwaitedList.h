#pragma once
// A census's awaited list: a finding a line, named as the census names it, then the tag of
// the issue that mends it and why; blank lines and lines starting "#" are comments.

#include <cstddef>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// How a line of awaited-screens.txt begins that awaits a finding of the journeys' screen
// check rather than one of the census.
inline constexpr const char* kScreenCheckLine = "screen:";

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

// A census's findings by kind, each named as its awaited list names it, with what was found.
struct Findings {
    std::map<std::string, std::map<std::string, std::string>> byKind;
    void add(const std::string& kind, const std::string& name, const std::string& what) { byKind[kind][name] = what; }
    bool has(const std::string& name) const {
        return std::any_of(byKind.begin(), byKind.end(), [&](const auto& kind) { return kind.second.count(name) > 0; });
    }
    // The findings no line of `awaited` names, under each kind's description (`kinds`), into
    // `report`; answers how many.
    size_t unawaited(const std::vector<Awaited>& awaited, const std::map<std::string, std::string>& kinds, std::ostringstream& report) const {
        std::set<std::string> names;
        for (const Awaited& a : awaited) names.insert(a.name);
        size_t count = 0;
        for (const auto& [kind, found] : byKind) {
            std::ostringstream lines;
            size_t here = 0;
            for (const auto& [name, what] : found)
                if (!names.count(name)) {
                    lines << "  " << name << ": " << what << '\n';
                    ++here;
                }
            if (here) report << here << ' ' << kinds.at(kind) << ":\n" << lines.str();
            count += here;
        }
        return count;
    }
};
