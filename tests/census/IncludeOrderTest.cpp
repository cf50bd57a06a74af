// No include runs back up the library order. The configuration checks the libraries each
// library links; this checks every #include "..." of the production sources (base/, vannic/,
// apps/; comments skipped): a file may include the headers of its own folder of the order and
// of earlier steps, not those of a later step, nor of another folder of its own step (the
// folders of one step link none of one another), nor a file that lies in no folder of the order.
//
// The order is the configuration's own reading of vannic/README.md: lumora_check_library_order
// writes it to generated/library-order.txt, so the line is parsed in one place. A header found
// neither beside the including file nor from the repository root is generated in the build
// folder (the message classes, the sandboxed Duktape) or comes from outside the project, and is
// not checked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support/SourceText.h"

// A named namespace: test files build in batches, beside others' file-local names.
namespace include_order {
namespace {

namespace fs = std::filesystem;

// Each folder of the order, from the repository root, and its step.
using Order = std::map<std::string, int>;

Order configuredOrder() {
    Order order;
    std::ifstream in(fs::path(LUMORA_BINARY_DIR) / "generated/library-order.txt");
    int step = 0;
    std::string folder;
    while (in >> step >> folder) order[folder] = step;
    return order;
}

// The folder of the order a path lies in: the longest that holds it; empty when none does.
std::string folderOf(const Order& order, const std::string& path) {
    std::string best;
    for (const auto& [folder, step] : order)
        if ((path == folder || path.starts_with(folder + "/")) && folder.size() > best.size()) best = folder;
    return best;
}

struct Source {
    std::string path;  // from the repository root
    std::string text;
};

// Every include of the sources that the order refuses, and every source outside the order.
// isSourceFile tells whether a path from the root is a file of the repository.
std::vector<std::string> includesAgainstOrder(const Order& order, const std::vector<Source>& sources,
                                              const std::function<bool(const std::string&)>& isSourceFile) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> findings;
    for (const Source& source : sources) {
        const std::string own = folderOf(order, source.path);
        if (own.empty()) {
            findings.push_back(source.path + " lies in no folder of the library order");
            continue;
        }
        std::istringstream lines(withoutComments(source.text));
        std::string line;
        for (size_t number = 1; std::getline(lines, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            // Looked for as the compiler does: beside the file first, then from the root.
            const fs::path named = match[1].str();
            std::string header = (fs::path(source.path).parent_path() / named).lexically_normal().generic_string();
            if (!isSourceFile(header)) header = named.lexically_normal().generic_string();
            if (!isSourceFile(header)) continue;
            const std::string where = source.path + ":" + std::to_string(number) + " includes " + header;
            const std::string theirs = folderOf(order, header);
            if (theirs.empty())
                findings.push_back(where + ", which lies in no folder of the library order");
            else if (theirs != own && order.at(theirs) >= order.at(own))
                findings.push_back(where + " (" + theirs + "), which does not come before " + own);
        }
    }
    return findings;
}

const fs::path kRoot = LUMORA_SOURCE_DIR;

TEST(IncludeOrder, EveryFolderOfTheOrderIsAFolderOfTheRepository) {
    const Order order = configuredOrder();
    ASSERT_FALSE(order.empty()) << "generated/library-order.txt is missing or empty: configure the build again";
    for (const auto& [folder, step] : order) EXPECT_TRUE(fs::is_directory(kRoot / folder)) << folder;
}

TEST(IncludeOrder, NoIncludeOfTheSourcesRunsBackUp) {
    const Order order = configuredOrder();
    ASSERT_FALSE(order.empty()) << "generated/library-order.txt is missing or empty: configure the build again";
    std::vector<Source> sources;
    for (const char* top : {"base", "vannic", "apps"})
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                sources.push_back({fs::relative(entry.path(), kRoot).generic_string(), readText(entry.path())});
    ASSERT_FALSE(sources.empty());
    const auto inRepository = [](const std::string& path) { return fs::is_regular_file(kRoot / path); };
    for (const std::string& finding : includesAgainstOrder(order, sources, inRepository)) ADD_FAILURE() << finding;
}

// The checker on a small tree of its own.
TEST(IncludeOrder, TheCheckerRefusesWhatRunsBackUpOrOutside) {
    const Order order = {{"base/platform", 0}, {"vannic/framework/Shell", 1}, {"vannic/framework/Audio", 2},
                         {"vannic/framework/Widgets", 2}, {"vannic/framework/Widgets/scene", 3}, {"apps", 4}};
    const std::set<std::string> tree = {"base/platform/Object.h",
                                        "vannic/framework/Shell/Shell.h",
                                        "vannic/framework/Shell/Menu.h",
                                        "vannic/framework/Audio/Sound.h",
                                        "vannic/framework/Widgets/core/View.h",
                                        "vannic/framework/Widgets/views/Label.h",
                                        "vannic/framework/Widgets/scene/SceneView.h",
                                        "tests/test_support/FakeView.h"};
    struct Case {
        const char* what;
        Source source;
        std::vector<std::string> findings;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a header of a later step is refused",
         {"vannic/framework/Shell/Shell.cpp",
          "#include \"vannic/framework/Shell/Shell.h\"\n#include \"vannic/framework/Widgets/core/View.h\"\n"},
         {"vannic/framework/Shell/Shell.cpp:2 includes vannic/framework/Widgets/core/View.h (vannic/framework/Widgets), "
          "which does not come before vannic/framework/Shell"}},
        {"headers of earlier steps are allowed",
         {"apps/client/main.cpp",
          "#include \"base/platform/Object.h\"\n#include \"vannic/framework/Widgets/scene/SceneView.h\"\n"},
         {}},
        {"sideways within the file's own folder is allowed",
         {"vannic/framework/Widgets/core/View.cpp", "#include \"vannic/framework/Widgets/views/Label.h\"\n"},
         {}},
        {"another folder of the same step is refused",
         {"vannic/framework/Widgets/core/View.cpp", "#include \"vannic/framework/Audio/Sound.h\"\n"},
         {"vannic/framework/Widgets/core/View.cpp:1 includes vannic/framework/Audio/Sound.h (vannic/framework/Audio), "
          "which does not come before vannic/framework/Widgets"}},
        {"a folder of a later step inside the file's own folder is refused",
         {"vannic/framework/Widgets/core/View.h", "  #  include \"vannic/framework/Widgets/scene/SceneView.h\"\n"},
         {"vannic/framework/Widgets/core/View.h:1 includes vannic/framework/Widgets/scene/SceneView.h "
          "(vannic/framework/Widgets/scene), which does not come before vannic/framework/Widgets"}},
        {"a header beside the file is found there first",
         {"vannic/framework/Shell/Shell.cpp", "#include \"Menu.h\"\n#include \"../Audio/Sound.h\"\n"},
         {"vannic/framework/Shell/Shell.cpp:2 includes vannic/framework/Audio/Sound.h (vannic/framework/Audio), "
          "which does not come before vannic/framework/Shell"}},
        {"a file outside every folder is reported",
         {"vannic/framework/Shell/Shell.cpp", "#include \"tests/test_support/FakeView.h\"\n"},
         {"vannic/framework/Shell/Shell.cpp:1 includes tests/test_support/FakeView.h, "
          "which lies in no folder of the library order"}},
        {"a source outside every folder is reported",
         {"vannic/Stray.cpp", "#include \"base/platform/Object.h\"\n"},
         {"vannic/Stray.cpp lies in no folder of the library order"}},
        {"a generated header, in no source folder, is not checked",
         {"vannic/framework/Shell/Shell.cpp",
          "#include \"vannic/framework/Widgets/proto/View.pb.h\"\n#include \"duktape.h\"\n"},
         {}},
        {"an include in a comment is not read",
         {"vannic/framework/Shell/Shell.cpp",
          "// #include \"vannic/framework/Widgets/core/View.h\"\n/*\n#include \"vannic/framework/Audio/Sound.h\"\n*/\n"},
         {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto inTree = [&](const std::string& path) { return tree.contains(path) || path == c.source.path; };
        EXPECT_EQ(includesAgainstOrder(order, {c.source}, inTree), c.findings) << c.what;
    }
}

}  // namespace
}  // namespace include_order
