// The awaited lists of the censuses (tests/census/awaited*.txt): every line names the tag of
// the issue it waits on, as a word ("keep") or in brackets ("[art]"), and every run prints
// the lines by tag, so that the lines of an issue that has ended show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/census/AwaitedList.h"

namespace {

namespace fs = std::filesystem;

const fs::path kLists = fs::path(LUMORA_SOURCE_DIR) / "tests/census";

TEST(AwaitedLists, EveryLineNamesItsIssuesTagAndTheLinesShowByTag) {
    static const std::regex tag(R"(\[?([a-z]+(?:-[a-z0-9]+)*)\]?)");
    std::vector<fs::path> lists;
    for (const auto& entry : fs::directory_iterator(kLists)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("awaited") && entry.path().extension() == ".txt") lists.push_back(entry.path());
    }
    std::sort(lists.begin(), lists.end());
    ASSERT_FALSE(lists.empty()) << kLists;
    std::map<std::string, std::vector<std::string>> byTag;
    for (const fs::path& list : lists)
        for (const Awaited& a : readAwaited(list)) {
            const std::string where = list.filename().string() + ":" + std::to_string(a.line);
            std::smatch m;
            if (!std::regex_match(a.tag, m, tag) || (a.tag.front() == '[') != (a.tag.back() == ']')) {
                ADD_FAILURE() << where << ": " << a.name << " names no issue tag (\"" << a.tag << "\")";
                continue;
            }
            byTag[m[1]].push_back(where + " " + a.name);
        }
    std::cout << "Awaited lines by issue tag (the lines of an issue that has ended are stale):\n";
    for (const auto& [name, lines] : byTag) {
        std::cout << "  [" << name << "] " << lines.size() << (lines.size() == 1 ? " line\n" : " lines\n");
        for (const std::string& line : lines) std::cout << "    " << line << '\n';
    }
}

}  // namespace
