// The awaited lists of the censuses (tests/census/awaited*.txt): every line names the tag of
// the issue it waits on, as a word ("keep") or in brackets ("[art]"), and every run prints
// the lines by tag, so that the lines of an issue that has ended show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
            // The tag: the line's first word in brackets ("screen: NAME KIND [tag] why"), else its second.
            std::string line;
            {
                std::ifstream in(list);
                for (size_t n = 0; n < a.line && std::getline(in, line);) ++n;
            }
            static const std::regex bracketed(R"((?:^|\s)(\[[a-z]+(?:-[a-z0-9]+)*\])(?:\s|$))");
            std::smatch b, m;
            const std::string word = std::regex_search(line, b, bracketed) ? b[1].str() : a.tag;
            if (!std::regex_match(word, m, tag) || (word.front() == '[') != (word.back() == ']')) {
                ADD_FAILURE() << where << ": " << a.name << " names no issue tag (\"" << word << "\")";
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
