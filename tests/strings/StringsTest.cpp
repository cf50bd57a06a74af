// Every localisation key that the client's sources, interface files and shipped data name
// has a text in the shipped strings file (base/PAL/resources/en.lproj/Localizable.strings),
// read by the bundle as the game reads it. A key is a whole literal "S_" followed by capitals,
// digits and underscores; comments are skipped, and keys built at run time from a prefix
// ("S_" and a picture name) are out of reach here.
//
// Where keys are looked for: .cpp and .h of base/, vannic/ and apps/client/ (string
// literals); .nib of the same folders (texts and attribute values); .json shipped in a
// resources folder of the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "base/platform/foundation/Bundle.h"
#include "tests/test_support/SourceText.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = LUMORA_SOURCE_DIR;

// Each key and the first place that names it.
std::map<std::string, std::string> keysNamed() {
    static const std::regex literal(R"re("(S_[A-Z0-9_]*[A-Z0-9])")re");
    static const std::regex layoutText(R"re([>"](S_[A-Z0-9_]*[A-Z0-9])[<"])re");
    std::map<std::string, std::string> keys;
    auto collect = [&](const fs::path& file, const std::string& text, const std::regex& pattern) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
            const size_t line = 1 + std::count(text.begin(), text.begin() + it->position(), '\n');
            keys.emplace((*it)[1].str(), fs::relative(file, kRoot).generic_string() + ":" + std::to_string(line));
        }
    };
    for (const char* top : {"base", "vannic", "apps/client"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            if (!entry.is_regular_file()) continue;
            const fs::path& file = entry.path();
            const std::string ext = file.extension().string();
            if (ext == ".cpp" || ext == ".h") collect(file, withoutComments(readText(file)), literal);
            else if (ext == ".nib") collect(file, readText(file), layoutText);
            else if (ext == ".json" && file.generic_string().find("/resources/") != std::string::npos)
                collect(file, readText(file), literal);
        }
    }
    return keys;
}

TEST(ShippedStrings, EveryKeyTheClientNamesHasAText) {
    const std::map<std::string, std::string> keys = keysNamed();
    ASSERT_GT(keys.size(), 100u) << "the sources were not found under " << kRoot;
    Ref<Bundle> bundle = Bundle::bundleWithPath(String((kRoot / "base/PAL/resources").string()));
    ASSERT_TRUE(bundle);
    const String missing("\x01missing");
    for (const auto& [key, where] : keys)
        EXPECT_NE(bundle->localizedStringForKey(String(key), missing, String()), missing) << key << " (named at " << where << ")";
}

}  // namespace
