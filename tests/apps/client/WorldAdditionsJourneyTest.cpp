// Every addition of the sample world over the base world, and every set of them the client
// tests serve together, loads in the local game server and lets the real client log in to the
// board, with no call by name unanswered and no picture missing: additions change entries,
// so they combine.

#include "tests/apps/client/Journey.h"

#include <algorithm>
#include <regex>

namespace journeys {

namespace {

namespace fs = std::filesystem;

const fs::path kWorld = LUMORA_SOURCE_DIR "/apps/devserver/world";

std::string textOf(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each addition alone, then each list of two or more that a client test names literally.
std::vector<std::vector<std::string>> additionSets() {
    std::vector<std::vector<std::string>> sets;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kWorld / "additions", ec))
        if (entry.path().extension() == ".json") sets.push_back({"additions/" + entry.path().filename().string()});
    std::sort(sets.begin(), sets.end());
    const std::regex list(R"((?:startServer\(|gameDataAdditions_ = )\{([^}]*)\})"), name(R"re("(additions/[A-Za-z]+\.json)")re");
    std::vector<std::vector<std::string>> combined;
    for (const auto& entry : fs::directory_iterator(LUMORA_SOURCE_DIR "/tests/apps/client", ec)) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string source = textOf(entry.path());
        for (std::sregex_iterator it(source.begin(), source.end(), list), end; it != end; ++it) {
            const std::string inner = (*it)[1].str();
            std::vector<std::string> names;
            for (std::sregex_iterator n(inner.begin(), inner.end(), name); n != end; ++n) names.push_back((*n)[1].str());
            // A file a test writes into its own copy of the world is not the world's.
            const bool served = std::all_of(names.begin(), names.end(), [](const std::string& n) { return fs::is_regular_file(kWorld / n); });
            if (names.size() > 1 && served && std::find(combined.begin(), combined.end(), names) == combined.end()) combined.push_back(names);
        }
    }
    std::sort(combined.begin(), combined.end());
    sets.insert(sets.end(), combined.begin(), combined.end());
    return sets;
}

std::string setName(const ::testing::TestParamInfo<std::vector<std::string>>& info) {
    std::string out;
    for (const std::string& file : info.param) out += (out.empty() ? "" : "_") + fs::path(file).stem().string();
    return out;
}

class AdditionSets : public Journeys, public ::testing::WithParamInterface<std::vector<std::string>> {};

}  // namespace

TEST_P(AdditionSets, LoadOverTheBaseWorldAndTheClientLogsInToTheBoard) {
    startServer(GetParam());
    Journey j;
    j.script = "at 5 await page: GameViewController\nat 6 quit\n";
    j.logLines = {"page: GameViewController"};
    play(j, "login");
}

INSTANTIATE_TEST_SUITE_P(SampleWorld, AdditionSets, ::testing::ValuesIn(additionSets()), setName);

}  // namespace journeys
