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
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "base/platform/foundation/Bundle.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = LUMORA_SOURCE_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Comments become blanks; string literals stay.
std::string withoutComments(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size();) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            const size_t end = out.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n') out[i] = ' ';
        } else if (out[i] == '"' || out[i] == '\'') {
            const char quote = out[i++];
            while (i < out.size() && out[i] != quote && out[i] != '\n') i += out[i] == '\\' ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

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
            if (ext == ".cpp" || ext == ".h") collect(file, withoutComments(readFile(file)), literal);
            else if (ext == ".nib") collect(file, readFile(file), layoutText);
            else if (ext == ".json" && file.generic_string().find("/resources/") != std::string::npos)
                collect(file, readFile(file), literal);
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
